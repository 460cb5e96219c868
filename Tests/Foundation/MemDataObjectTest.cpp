/*
 * Tests CMemDataObject, a store of named, typed values that is both a write and a read stream, and
 * CDataBuffer, a single typed value. Values are written directly or through CTestSerializable and
 * read back. The tests check that reads are kind-strict, that buffers are copied on write and on
 * read, and that failed reads leave outputs untouched. A memory object can itself be serialised as
 * named items: an ItemsCount plus ItemName<i> and Item<i> pairs, each item carrying a type and a
 * value. Tests rebuild objects from that layout, including hand-built and damaged ones, and then
 * cover creation through the object factory and locale-independent IntToText.
 */
#include "Tavro/Serialization/CMemDataObject.h"

#include "Tavro/Core/CCharString.h"
#include "Tavro/Runtime/CObjectsFactory.h"
#include "Tavro/Serialization/CDataBuffer.h"
#include "Tavro/Serialization/IntToText.h"

#include "Support/CTestSerializable.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <locale>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using Tavro::Core::CCharString;
using Tavro::Serialization::CDataBuffer;
using Tavro::Serialization::CMemDataObject;
using Tavro::Tests::CTestSerializable;

namespace {

// Reads every kind from one name and reports which reads succeeded, each output starting
// from a sentinel so that "untouched" can be checked.
struct CReadAll
{
    // Runs all seven reads on one name, so a test can tell which outputs each read changed.
    explicit CReadAll(const CMemDataObject& stream, const char* name)
    {
        boolOk = stream.ReadBool(name, b);
        intOk = stream.ReadInt(name, i);
        floatOk = stream.ReadFloat(name, f);
        doubleOk = stream.ReadDouble(name, d);
        stringOk = stream.ReadString(name, text);
        dataOk = stream.ReadData(name, data, size);
        CTestSerializable reader;
        objectOk = stream.ReadObject(name, reader);
    }
    // Frees only buffers a read put in place; the sentinels point into static storage and must not
    // be deleted.
    ~CReadAll()
    {
        if (text != kSentinelText)
            delete[] text;
        if (data != kSentinelData)
            delete[] static_cast<char*>(data);
    }

    static char* const kSentinelText;
    static void* const kSentinelData;

    bool b = true;
    int i = -777;
    float f = -7.5f;
    double d = -7.25;
    char* text = kSentinelText;
    void* data = kSentinelData;
    int size = -777;
    bool boolOk, intOk, floatOk, doubleOk, stringOk, dataOk, objectOk;
};

// Two distinct addresses in one static array, so neither sentinel equals null or the other, and a
// newly allocated read result differs from both.
char kSentinelStorage[2] = "x";
char* const CReadAll::kSentinelText = kSentinelStorage;
void* const CReadAll::kSentinelData = kSentinelStorage + 1;

// ----- Every kind through memory --------------------------------------------------------------

struct CKindCase
{
    const char* label;
    std::function<void(CTestSerializable&)> set;
};

// child and grandChild are built once and captured by value, so each lambda carries its own copy.
std::vector<CKindCase> KindCases()
{
    CTestSerializable child;
    child.Set("x", 3).Set("label", "inner");
    CTestSerializable grandChild;
    grandChild.SetObject("child", child).Set("depth", 2.0);
    // Each case writes one value under "v" into a fresh CTestSerializable; the last case writes
    // several names.
    return {
        {"BoolTrue", [](CTestSerializable& o) { o.Set("v", true); }},
        {"BoolFalse", [](CTestSerializable& o) { o.Set("v", false); }},
        {"IntNegative", [](CTestSerializable& o) { o.Set("v", -42); }},
        {"IntMin", [](CTestSerializable& o) { o.Set("v", INT_MIN); }},
        {"IntMax", [](CTestSerializable& o) { o.Set("v", INT_MAX); }},
        {"Float", [](CTestSerializable& o) { o.Set("v", 0.1f); }},
        {"FloatNegativeZero", [](CTestSerializable& o) { o.Set("v", -0.0f); }},
        {"FloatInfinity", [](CTestSerializable& o) { o.Set("v", std::numeric_limits<float>::infinity()); }},
        {"Double", [](CTestSerializable& o) { o.Set("v", 0.1); }},
        {"DoubleTiny", [](CTestSerializable& o) { o.Set("v", std::numeric_limits<double>::denorm_min()); }},
        {"String", [](CTestSerializable& o) { o.Set("v", "Stereo Flanger"); }},
        {"EmptyString", [](CTestSerializable& o) { o.Set("v", ""); }},
        {"NullString", [](CTestSerializable& o) { o.Set("v", static_cast<const char*>(nullptr)); }},
        {"Data",
         [](CTestSerializable& o) {
             o.SetData("v", {1, 2, 3, 0, 255});
         }},
        {"EmptyData", [](CTestSerializable& o) { o.SetData("v", {}); }},
        {"Object", [child](CTestSerializable& o) { o.SetObject("v", child); }},
        {"EmptyObject", [](CTestSerializable& o) { o.SetObject("v", CTestSerializable()); }},
        {"NestedObject", [grandChild](CTestSerializable& o) { o.SetObject("v", grandChild); }},
        {"AllKindsTogether",
         [child](CTestSerializable& o) {
             o.Set("b", true).Set("i", 7).Set("f", 1.5f).Set("d", -2.25).Set("s", "text");
             o.SetData("raw", {9, 8, 7}).SetObject("o", child).Set("null", static_cast<const char*>(nullptr));
         }},
    };
}

TEST(MemDataObjectTest, EveryValueKindRoundTripsDirectlyAndThroughTheNamedItems)
{
    for (const CKindCase& c : KindCases())
    {
        SCOPED_TRACE(c.label);
        CTestSerializable written;
        c.set(written);

        CMemDataObject memory;
        ASSERT_TRUE(written.Serialize(memory));
        CTestSerializable direct = written.WithOtherValues();
        EXPECT_TRUE(direct.DeSerialize(memory));
        EXPECT_EQ(direct, written);

        // The memory object itself stored as items, and rebuilt from them.
        CMemDataObject items;
        // memory is stored as named items and rebuilt into a second object, which must then read
        // exactly like memory.
        EXPECT_TRUE(memory.Serialize(items));
        CMemDataObject rebuilt;
        // The stale value shows that DeSerialize replaces the whole content rather than merging
        // into it.
        rebuilt.WriteInt("stale", 1);
        EXPECT_TRUE(rebuilt.DeSerialize(items));
        EXPECT_FALSE(rebuilt.HasValue("stale"));
        EXPECT_EQ(rebuilt.GetCount(), memory.GetCount());
        CTestSerializable throughItems = written.WithOtherValues();
        EXPECT_TRUE(throughItems.DeSerialize(rebuilt));
        EXPECT_EQ(throughItems, written);
    }
}

TEST(MemDataObjectTest, WrittenBuffersBelongToTheStreamAndReadsHandOutCopies)
{
    CMemDataObject memory;
    char text[] = "abc";
    unsigned char bytes[] = {1, 2, 3};
    // Changing the caller's text and bytes after writing must not change what is stored, and
    // neither must changing a read copy; each read returns a new[] buffer the caller frees.
    memory.WriteString("s", text);
    memory.WriteData("d", bytes, 3);
    text[0] = 'X';
    bytes[0] = 99;

    char* readText = nullptr;
    ASSERT_TRUE(memory.ReadString("s", readText));
    EXPECT_STREQ(readText, "abc");
    readText[0] = 'Y';
    delete[] readText;

    void* readBytes = nullptr;
    int size = 0;
    ASSERT_TRUE(memory.ReadData("d", readBytes, size));
    ASSERT_EQ(size, 3);
    EXPECT_EQ(static_cast<unsigned char*>(readBytes)[0], 1);
    delete[] static_cast<char*>(readBytes);

    ASSERT_TRUE(memory.ReadString("s", readText));
    EXPECT_STREQ(readText, "abc");
    delete[] readText;
}

TEST(MemDataObjectTest, NullStringAndEmptyDataReadAsNullWithSuccess)
{
    CMemDataObject memory;
    memory.WriteString("s", nullptr);
    memory.WriteData("d", nullptr, 0);
    unsigned char byte = 5;
    // A non-null pointer with size 0 stores the same empty value as null with 0.
    memory.WriteData("zero", &byte, 0);

    char* text = CReadAll::kSentinelText;
    EXPECT_TRUE(memory.ReadString("s", text));
    EXPECT_EQ(text, nullptr);
    for (const char* name : {"d", "zero"})
    {
        void* data = CReadAll::kSentinelData;
        int size = -1;
        EXPECT_TRUE(memory.ReadData(name, data, size)) << name;
        EXPECT_EQ(data, nullptr) << name;
        EXPECT_EQ(size, 0) << name;
    }
}

// ----- Kind mismatch and missing names -----------------------------------------------------

TEST(MemDataObjectTest, OnlyTheWrittenKindReadsAndOtherReadsLeaveTheOutputUntouched)
{
    // One value of each kind; although data and string hold int-like content, neither of them
    // reads as an int.
    CMemDataObject memory;
    memory.WriteBool("bool", true);
    memory.WriteInt("int", 5);
    memory.WriteFloat("float", 1.0f);
    memory.WriteDouble("double", 1.0);
    memory.WriteString("string", "1");
    memory.WriteData("data", "\1\0\0\0", 4); // the bytes of an int 1
    memory.WriteObject("object", CTestSerializable().Set("x", 1));

    struct CCase
    {
        const char* name;
        bool bool_, int_, float_, double_, string_, data_, object_;
    };
    // Each row marks which of the seven reads should succeed for that name; every other read must
    // leave its sentinel in place.
    const CCase cases[] = {
        {"bool", true, false, false, false, false, false, false},
        {"int", false, true, false, false, false, false, false},
        {"float", false, false, true, false, false, false, false},
        {"double", false, false, false, true, false, false, false},
        {"string", false, false, false, false, true, false, false},
        {"data", false, false, false, false, false, true, false},
        {"object", false, false, false, false, false, false, true},
        {"missing", false, false, false, false, false, false, false},
        {"Int", false, false, false, false, false, false, false}, // names keep their case
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CReadAll r(memory, c.name);
        EXPECT_EQ(r.boolOk, c.bool_);
        EXPECT_EQ(r.intOk, c.int_);
        EXPECT_EQ(r.floatOk, c.float_);
        EXPECT_EQ(r.doubleOk, c.double_);
        EXPECT_EQ(r.stringOk, c.string_);
        EXPECT_EQ(r.dataOk, c.data_);
        EXPECT_EQ(r.objectOk, c.object_);
        if (!c.bool_)
        {
            EXPECT_TRUE(r.b);
        }
        if (!c.int_)
        {
            EXPECT_EQ(r.i, -777);
        }
        if (!c.float_)
        {
            EXPECT_EQ(r.f, -7.5f);
        }
        if (!c.double_)
        {
            EXPECT_EQ(r.d, -7.25);
        }
        if (!c.string_)
        {
            EXPECT_EQ(r.text, CReadAll::kSentinelText);
        }
        if (!c.data_)
        {
            EXPECT_EQ(r.data, CReadAll::kSentinelData);
            EXPECT_EQ(r.size, -777);
        }
        // Presence ignores kind: every written name is present, while "missing" and the
        // case-changed "Int" are not.
        EXPECT_EQ(memory.HasValue(c.name), std::strcmp(c.name, "missing") != 0 && std::strcmp(c.name, "Int") != 0);
    }
}

TEST(MemDataObjectTest, RewritingANameReplacesItsValueAndKind)
{
    CMemDataObject memory;
    memory.WriteInt("gain", 3);
    memory.WriteString("gain", "loud");
    // The string replaces the int under the same name, so the count stays at 1 and ReadInt fails
    // without touching i.
    EXPECT_EQ(memory.GetCount(), 1);
    int i = 9;
    EXPECT_FALSE(memory.ReadInt("gain", i));
    EXPECT_EQ(i, 9);
    char* text = nullptr;
    ASSERT_TRUE(memory.ReadString("gain", text));
    EXPECT_STREQ(text, "loud");
    delete[] text;

    EXPECT_TRUE(memory.RemoveValue("gain"));
    EXPECT_TRUE(memory.RemoveValue("gain")); // already gone: still true
    EXPECT_FALSE(memory.HasValue("gain"));
    EXPECT_EQ(memory.GetCount(), 0);

    memory.WriteInt("a", 1);
    memory.WriteInt("b", 2);
    memory.Clear();
    EXPECT_EQ(memory.GetCount(), 0);
    EXPECT_FALSE(memory.ReadInt("a", i));
}

TEST(MemDataObjectTest, ObjectResultsAreTheObjectsOwn)
{
    CMemDataObject memory;
    // A failed Serialize is not reported by the memory object, and what was written is kept.
    EXPECT_TRUE(memory.WriteObject("bad", CTestSerializable().Set("x", 1).FailSerialize()));
    CTestSerializable reader = CTestSerializable().Set("x", 0);
    EXPECT_TRUE(memory.ReadObject("bad", reader));
    EXPECT_EQ(reader, CTestSerializable().Set("x", 1));

    CTestSerializable failing = CTestSerializable().Set("x", 0).FailDeSerialize();
    // ReadObject passes on the object's own DeSerialize failure.
    EXPECT_FALSE(memory.ReadObject("bad", failing));
}

// ----- The named-items layout ------------------------------------------------------------------

std::string ReadText(const CMemDataObject& stream, const char* name)
{
    char* text = nullptr;
    if (!stream.ReadString(name, text) || text == nullptr)
        return "<none>";
    std::string result(text);
    delete[] text;
    return result;
}

// The values of one stored item: "type" and "value" (raw bytes, or a nested object).
struct CStoredItem : public virtual Tavro::Serialization::IDeSerialize
{
    // Reads value both as bytes and as a nested object, so a test sees which of the two was
    // stored; only the type decides the result.
    bool DeSerialize(const Tavro::Serialization::IReadDataStream& stream) override
    {
        typeOk = stream.ReadInt("type", type);
        void* data = nullptr;
        int size = 0;
        valueIsData = stream.ReadData("value", data, size);
        if (valueIsData && data != nullptr)
            bytes.assign(static_cast<char*>(data), static_cast<char*>(data) + size);
        delete[] static_cast<char*>(data);
        valueIsObject = stream.ReadObject("value", nested);
        return typeOk;
    }

    bool typeOk = false;
    // Starts at 99 rather than 0, since 0 is the code expected for an object item in the layout
    // test.
    int type = 99;
    bool valueIsData = false;
    bool valueIsObject = false;
    std::string bytes;
    CMemDataObject nested;
};

TEST(MemDataObjectTest, SerialisesAsItemsCountItemNamesAndTypedItems)
{
    CMemDataObject memory;
    memory.WriteBool("enabled", true);
    memory.WriteInt("version", 3);
    memory.WriteFloat("gain", 0.5f);
    memory.WriteDouble("rate", 2.0);
    memory.WriteString("title", "ab");
    memory.WriteData("blob", "\1\2", 2);
    memory.WriteObject("state", CTestSerializable().Set("x", 4));

    CMemDataObject items;
    // Seven values give ItemsCount plus a name and an item for each: 1 + 2 * 7 = 15 entries.
    ASSERT_TRUE(memory.Serialize(items));
    int count = -1;
    ASSERT_TRUE(items.ReadInt("ItemsCount", count));
    ASSERT_EQ(count, 7);
    EXPECT_EQ(items.GetCount(), 1 + 2 * 7);

    struct CExpected
    {
        int type;
        std::string bytes;
    };
    // Expected type code and raw value bytes for each name: codes 1 to 6 go with bool, int, float,
    // double, string and data, and 0 with the object, whose value is a nested object rather than
    // bytes; the title's three bytes include its terminating NUL.
    std::map<std::string, CExpected> expected = {
        {"enabled", {1, std::string("\1", 1)}},
        {"version", {2, std::string("\3\0\0\0", 4)}},
        {"gain", {3, std::string("\0\0\0\77", 4)}},
        {"rate", {4, std::string("\0\0\0\0\0\0\0\100", 8)}},
        {"title", {5, std::string("ab\0", 3)}},
        {"blob", {6, std::string("\1\2", 2)}},
        {"state", {0, ""}},
    };
    std::set<std::string> seen;
    // Indices become text through IntToText, and each name is looked up in the map, so the order
    // the items were stored in does not matter; seen confirms all seven names came up.
    for (int i = 0; i < count; ++i)
    {
        CCharString index;
        Tavro::Serialization::IntToText(i, index);
        const std::string name = ReadText(items, ("ItemName" + std::string(index.GetString())).c_str());
        SCOPED_TRACE(name);
        ASSERT_EQ(expected.count(name), 1u);
        seen.insert(name);
        CStoredItem item;
        ASSERT_TRUE(items.ReadObject(("Item" + std::string(index.GetString())).c_str(), item));
        EXPECT_EQ(item.type, expected[name].type);
        if (item.type == 0)
        {
            EXPECT_TRUE(item.valueIsObject);
            int x = 0;
            EXPECT_TRUE(item.nested.ReadInt("x", x));
            EXPECT_EQ(x, 4);
        }
        else
        {
            EXPECT_TRUE(item.valueIsData);
            EXPECT_EQ(item.bytes, expected[name].bytes);
        }
    }
    EXPECT_EQ(seen.size(), expected.size());
}

TEST(MemDataObjectTest, EmptyObjectStoresOnlyAZeroItemsCount)
{
    CMemDataObject empty;
    CMemDataObject items;
    // An empty object writes just ItemsCount = 0, and reading that back clears an object that held
    // a value.
    EXPECT_TRUE(empty.Serialize(items));
    EXPECT_EQ(items.GetCount(), 1);
    int count = -1;
    EXPECT_TRUE(items.ReadInt("ItemsCount", count));
    EXPECT_EQ(count, 0);

    CMemDataObject rebuilt;
    rebuilt.WriteInt("old", 1);
    EXPECT_TRUE(rebuilt.DeSerialize(items));
    EXPECT_EQ(rebuilt.GetCount(), 0);
}

TEST(MemDataObjectTest, ItemsAreFoundByTheirIndexWhateverOrderTheyAreStoredIn)
{
    // Hand-built items, written in reverse order of their indices.
    CMemDataObject items;
    CMemDataObject one;
    one.WriteInt("x", 0);
    CDataBuffer second;
    second.SetString("two");
    CDataBuffer first;
    first.SetInt(1);
    // Item1 and its name are stored before Item0, yet lookup by index still gives a = 1 and b =
    // "two".
    items.WriteObject("Item1", second);
    items.WriteString("ItemName1", "b");
    items.WriteObject("Item0", first);
    items.WriteString("ItemName0", "a");
    items.WriteInt("ItemsCount", 2);

    CMemDataObject rebuilt;
    ASSERT_TRUE(rebuilt.DeSerialize(items));
    int a = 0;
    EXPECT_TRUE(rebuilt.ReadInt("a", a));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(ReadText(rebuilt, "b"), "two");
}

TEST(MemDataObjectTest, UnreadableItemsAreDroppedAndTheOthersKept)
{
    CDataBuffer value;
    value.SetInt(5);
    struct CCase
    {
        const char* label;
        std::function<void(CMemDataObject&)> damage;
        bool keepsItem1;
    };
    // Each case damages item 1 or the count in an otherwise valid three-item layout, and
    // DeSerialize must fail yet keep every readable item. An item with a value but no type is
    // unreadable. With a count of 4, the absent index 3 is the only failure, so all three items
    // are kept.
    const CCase cases[] = {
        {"ItemMissing", [](CMemDataObject& s) { s.RemoveValue("Item1"); }, false},
        {"NameMissing", [](CMemDataObject& s) { s.RemoveValue("ItemName1"); }, false},
        {"NameIsNull", [](CMemDataObject& s) { s.WriteString("ItemName1", nullptr); }, false},
        {"NameNotAString", [](CMemDataObject& s) { s.WriteInt("ItemName1", 1); }, false},
        {"ItemWithoutType", [](CMemDataObject& s) { s.WriteObject("Item1", CTestSerializable().SetData("value", {})); },
         false},
        {"CountTooHigh", [](CMemDataObject& s) { s.WriteInt("ItemsCount", 4); }, true},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        CMemDataObject items;
        // Three items named v0 to v2, each holding the same int buffer.
        items.WriteInt("ItemsCount", 3);
        for (const char* index : {"0", "1", "2"})
        {
            items.WriteString((std::string("ItemName") + index).c_str(), (std::string("v") + index).c_str());
            items.WriteObject((std::string("Item") + index).c_str(), value);
        }
        c.damage(items);

        CMemDataObject rebuilt;
        EXPECT_FALSE(rebuilt.DeSerialize(items));
        EXPECT_TRUE(rebuilt.HasValue("v0"));
        EXPECT_EQ(rebuilt.HasValue("v1"), c.keepsItem1);
        EXPECT_TRUE(rebuilt.HasValue("v2"));
    }
}

TEST(MemDataObjectTest, MissingItemsCountFailsAndLeavesTheObjectEmpty)
{
    CMemDataObject items;
    items.WriteString("ItemName0", "a");
    CMemDataObject rebuilt;
    rebuilt.WriteInt("old", 1);
    // Without ItemsCount nothing can be read: the result is false, and the earlier value is gone
    // too.
    EXPECT_FALSE(rebuilt.DeSerialize(items));
    EXPECT_EQ(rebuilt.GetCount(), 0);
}

// ----- CDataBuffer ---------------------------------------------------------------------------

TEST(DataBufferTest, EmptyBufferStoresTypeMinusOneAndAnEmptyValue)
{
    CDataBuffer empty;
    // A fresh buffer has type -1 and serialises as that type with an empty byte value.
    EXPECT_EQ(empty.GetType(), -1);
    CMemDataObject stored;
    EXPECT_TRUE(empty.Serialize(stored));
    CStoredItem item;
    item.DeSerialize(stored);
    EXPECT_EQ(item.type, -1);
    EXPECT_TRUE(item.valueIsData);
    EXPECT_TRUE(item.bytes.empty());

    // Reading that back into an int buffer resets it to type -1 and length 0, so GetInt fails.
    CDataBuffer read;
    read.SetInt(4);
    EXPECT_TRUE(read.DeSerialize(stored));
    EXPECT_EQ(read.GetType(), -1);
    EXPECT_EQ(read.GetLength(), 0);
    int i = 0;
    EXPECT_FALSE(read.GetInt(i));
}

TEST(DataBufferTest, DeSerializeWithoutTypeFailsKeepsTheKindAndDropsTheValue)
{
    CMemDataObject stored;
    // A value with no type: the read fails, but the buffer keeps the int kind and GetInt yields 7
    // from the stored bytes.
    stored.WriteData("value", "\7\0\0\0", 4);
    CDataBuffer buffer;
    buffer.SetInt(1);
    EXPECT_FALSE(buffer.DeSerialize(stored));
    EXPECT_EQ(buffer.GetType(), CDataBuffer::TypeInt);
    int i = 0;
    ASSERT_TRUE(buffer.GetInt(i)); // the value was read under the kept kind
    EXPECT_EQ(i, 7);

    CMemDataObject noValue;
    // A type with no value: GetObject then fails, while Serialize still succeeds.
    noValue.WriteInt("type", CDataBuffer::TypeObject);
    EXPECT_FALSE(buffer.DeSerialize(noValue));
    CTestSerializable reader;
    EXPECT_FALSE(buffer.GetObject(reader));
    // Storing it again does not trip over the missing object.
    CMemDataObject again;
    EXPECT_TRUE(buffer.Serialize(again));
}

TEST(DataBufferTest, DamagedBytesNeverReadPastTheValue)
{
    // Values as a damaged or hand-made file may hold them: a string without its NUL, a bool
    // byte that is neither 0 nor 1, an int of the wrong size.
    CMemDataObject stored;
    stored.WriteInt("type", CDataBuffer::TypeString);
    stored.WriteData("value", "abc", 3);
    CDataBuffer text;
    // Three bytes with no NUL still give "abc", which equals "abc" but not the longer "abcd".
    ASSERT_TRUE(text.DeSerialize(stored));
    char* out = nullptr;
    ASSERT_TRUE(text.GetString(out));
    EXPECT_STREQ(out, "abc");
    delete[] out;
    EXPECT_TRUE(text.IsEqual("abc"));
    EXPECT_FALSE(text.IsEqual("abcd"));

    stored.WriteInt("type", CDataBuffer::TypeBool);
    // A bool byte of 2 reads as true.
    stored.WriteData("value", "\2", 1);
    CDataBuffer flag;
    ASSERT_TRUE(flag.DeSerialize(stored));
    bool b = false;
    EXPECT_TRUE(flag.GetBool(b));
    EXPECT_TRUE(b);

    stored.WriteInt("type", CDataBuffer::TypeInt);
    stored.WriteData("value", "\1\2\3", 3);
    CDataBuffer shortInt;
    ASSERT_TRUE(shortInt.DeSerialize(stored));
    int i = 5;
    // Three bytes are too few for an int, so GetInt fails and leaves i at 5, and IsEqual is false.
    EXPECT_FALSE(shortInt.GetInt(i));
    EXPECT_EQ(i, 5);
    EXPECT_FALSE(shortInt.IsEqual(i));
}

TEST(DataBufferTest, IsEqualComparesOnlyValuesOfTheSameKind)
{
    CDataBuffer b;
    b.SetBool(true);
    EXPECT_TRUE(b.IsEqual(true));
    EXPECT_FALSE(b.IsEqual(false));
    // A bool does not equal the int 1: IsEqual needs the same kind as well as the same value.
    EXPECT_FALSE(b.IsEqual(1));

    CDataBuffer i;
    i.SetInt(7);
    EXPECT_TRUE(i.IsEqual(7));
    EXPECT_FALSE(i.IsEqual(7.0f));
    EXPECT_FALSE(i.IsEqual(7.0));

    CDataBuffer f;
    f.SetFloat(0.5f);
    EXPECT_TRUE(f.IsEqual(0.5f));
    EXPECT_FALSE(f.IsEqual(0.5));

    CDataBuffer d;
    d.SetDouble(0.5);
    EXPECT_TRUE(d.IsEqual(0.5));

    CDataBuffer nullText;
    nullText.SetString(nullptr);
    // A null string equals null but not the empty string, and text never equals null.
    EXPECT_TRUE(nullText.IsEqual(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(nullText.IsEqual(""));
    CDataBuffer text;
    text.SetString("ab");
    EXPECT_TRUE(text.IsEqual("ab"));
    EXPECT_FALSE(text.IsEqual("a"));
    EXPECT_FALSE(text.IsEqual(static_cast<const char*>(nullptr)));

    CDataBuffer data;
    data.SetData("\1\2", 2);
    // Data compares length and bytes; the empty block equals (nullptr, 0) but not a one-byte
    // block.
    EXPECT_TRUE(data.IsEqual("\1\2", 2));
    EXPECT_FALSE(data.IsEqual("\1\3", 2));
    EXPECT_FALSE(data.IsEqual("\1", 1));
    CDataBuffer noData;
    noData.SetData(nullptr, 0);
    EXPECT_TRUE(noData.IsEqual(nullptr, 0));
    EXPECT_FALSE(noData.IsEqual("\1", 1));
}

TEST(DataBufferTest, IsCreatableByItsClassGuidOnly)
{
    // Passing the class id as both class and interface yields a new default buffer, which the
    // caller owns and deletes.
    void* made = Tavro::Runtime::CreateObject(CDataBuffer::GUID, CDataBuffer::GUID);
    ASSERT_NE(made, nullptr);
    CDataBuffer* buffer = static_cast<CDataBuffer*>(made);
    EXPECT_EQ(buffer->GetType(), -1);
    EXPECT_STREQ(buffer->GetTypeId(), "{E39EF26D-BED5-40a7-8E3F-F563B4FC5CCE}");
    delete buffer;
    // Not through an interface, not even one that other classes are registered for.
    EXPECT_EQ(Tavro::Runtime::CreateObject(CDataBuffer::GUID, "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}"), nullptr);
    // An id that differs from the GetTypeId text only in letter case is expected to find nothing
    // in CreateByClass.
    EXPECT_EQ(Tavro::Runtime::CObjectsFactory::Instance().CreateByClass("{e39ef26d-bed5-40a7-8e3f-f563b4fc5cce}"),
              nullptr);
}

// ----- IntToText -----------------------------------------------------------------------------

// A numeric punctuation that groups thousands with '.', as several process locales do.
struct CGroupingPunct : std::numpunct<char>
{
    char do_thousands_sep() const override { return '.'; }
    // A single group size of 3 repeats for every group, so a stream using this locale would write
    // 1234567 as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

TEST(IntToTextTest, WritesPlainDecimalWhateverTheProcessLocale)
{
    // The new locale owns the facet and deletes it; the previous global locale is kept and
    // restored at the end.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CGroupingPunct));
    struct CCase
    {
        int value;
        const char* text;
    };
    // Extremes and a seven-digit value must come out with no separators, even under the grouping
    // locale.
    const CCase cases[] = {
        {0, "0"}, {3, "3"}, {-12, "-12"}, {1234567, "1234567"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}};
    for (const CCase& c : cases)
    {
        // out starts with other text, so the check also shows that IntToText replaces its content.
        CCharString out("previous");
        Tavro::Serialization::IntToText(c.value, out);
        EXPECT_STREQ(out.GetString(), c.text);
    }
    CCharString name("old");
    // MakeIndexedName joins the prefix and the plain digits, giving Item1234.
    Tavro::Serialization::MakeIndexedName("Item", 1234, name);
    EXPECT_STREQ(name.GetString(), "Item1234");
    // Runs even when a check fails, since EXPECT checks do not stop the test.
    std::locale::global(previous);
}

} // namespace
