/*
 * Checks how polymorphic and list-shaped values are stored in and read from a CMemDataObject. A
 * CTypeSerializer writes an object as "isNull", its type GUID under "type" and its own values
 * under "content". A TRuntimeDeSerializer reads that back by creating the class through the
 * process registry for its interface, then handing "content" to the new object. Vector and
 * standard-container serializers store a "<prefix>Count" int and elements "<prefix>0", "<prefix>1"
 * and so on. Their readers fill a caller-sized vector, resize a dynamic vector to the stored
 * count, or append to a list. CCircle counts live instances, and the fixture checks that each test
 * leaves that count as it found it.
 */
#include "Tavro/Serialization/CTypeSerializer.h"

#include "Tavro/Core/CStepGrowthStrategy.h"
#include "Tavro/Core/TDynamicVector.h"
#include "Tavro/Core/TEqualOperatorCopier.h"
#include "Tavro/Core/TMemoryCopier.h"
#include "Tavro/Runtime/CObjectsFactory.h"
#include "Tavro/Runtime/TObjectFactory.h"
#include "Tavro/Serialization/CMemDataObject.h"
#include "Tavro/Serialization/ITypeSerializable.h"
#include "Tavro/Serialization/TDynamicVectorDeSerializer.h"
#include "Tavro/Serialization/TRuntimeDeSerializer.h"
#include "Tavro/Serialization/TSerializableNamedPointer.h"
#include "Tavro/Serialization/TSerializableNamedTypedPointer.h"
#include "Tavro/Serialization/TSerializableNamedValue.h"
#include "Tavro/Serialization/TStdContainerDeSerializer.h"
#include "Tavro/Serialization/TStdContainerSerializer.h"
#include "Tavro/Serialization/TVectorDeSerializer.h"
#include "Tavro/Serialization/TVectorSerializer.h"

#include "Support/CTestSerializable.h"

#include <climits>
#include <functional>
#include <list>
#include <string>

#include <gtest/gtest.h>

using namespace Tavro::Serialization;
using Tavro::Tests::CTestSerializable;

namespace {

// ----- A polymorphic test class, registered as real classes are --------------------------------

// The interface through which stored shapes are read back.
class IShape : public virtual ITypeSerializable
{
public:
    static constexpr const char* GUID = "{0B7D3F5A-4C21-4d8e-9A6F-1E2D3C4B5A60}";
    ~IShape() override {}
    virtual float GetSize() const = 0;
};

// An interface that no class is registered for.
class IOther : public virtual ITypeSerializable
{
public:
    // Used as the interface of a read to show that a known class GUID is not enough: the class
    // must also be registered for this interface.
    static constexpr const char* GUID = "{0B7D3F5A-4C21-4d8e-9A6F-1E2D3C4B5A61}";
};

// Stores "size"; a negative stored size is refused, which makes a failing "content".
class CCircle : public virtual IShape, public virtual IOther
{
public:
    static constexpr const char* GUID = "{0B7D3F5A-4C21-4d8e-9A6F-1E2D3C4B5A62}";
    static int s_alive;

    // s_alive counts constructions minus destructions, so the fixture can catch a reader that
    // leaks or double-deletes what it creates.
    explicit CCircle(float size = 1.0f) : m_size(size) { ++s_alive; }
    ~CCircle() override { --s_alive; }

    // The id written under "type" is the class GUID, which the reader later hands to the registry
    // as the class to create.
    const char* GetTypeId() const override { return GUID; }
    float GetSize() const override { return m_size; }
    bool Serialize(IWriteDataStream& stream) const override { return stream.WriteFloat("size", m_size); }
    bool DeSerialize(const IReadDataStream& stream) override
    {
        float size = 0.0f;
        // A missing float or a negative size leaves m_size unchanged and fails. The tests use this
        // to make an otherwise well-formed member unreadable.
        if (!stream.ReadFloat("size", size) || size < 0.0f)
            return false;
        m_size = size;
        return true;
    }

private:
    float m_size;
};
int CCircle::s_alive = 0;

// Registered only as itself and as IShape, not as IOther.
Tavro::Runtime::TObjectFactory<CCircle, CCircle> s_circleFactory;
Tavro::Runtime::TObjectFactory<CCircle, IShape> s_circleAsShapeFactory;
// && stops at the first failure, so the bool is true only if both pairs were registered; SetUp
// asserts it.
const bool s_circleRegistered = Tavro::Runtime::RegisterFactory(CCircle::GUID, CCircle::GUID, &s_circleFactory) &&
                                Tavro::Runtime::RegisterFactory(CCircle::GUID, IShape::GUID, &s_circleAsShapeFactory);

// A persistent object that reports no type.
class CUntyped : public virtual ITypeSerializable
{
public:
    // With no type id to store, CTypeSerializer writes only "isNull" false, and the "x" value
    // below is never written.
    const char* GetTypeId() const override { return nullptr; }
    bool Serialize(IWriteDataStream& stream) const override { return stream.WriteInt("x", 1); }
    bool DeSerialize(const IReadDataStream&) override { return true; }
};

// Every test checks that no shape was leaked or destroyed twice.
class TypeSerializationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_circleRegistered);
        // TearDown compares against this, so any circle made during the test and not deleted, or
        // deleted twice, fails it.
        m_aliveBefore = CCircle::s_alive;
    }
    void TearDown() override { EXPECT_EQ(CCircle::s_alive, m_aliveBefore) << "shapes leaked or lost"; }

private:
    int m_aliveBefore = 0;
};

// A polymorphic member as written by hand, for damaged variants.
CMemDataObject& WriteMember(CMemDataObject& member, const char* type, float size)
{
    // Follows the layout CTypeSerializer writes, with a CTestSerializable as content so that the
    // type text and size can be any value, including ones no real circle writes. The member is
    // returned so callers can chain a removal or an overwrite.
    member.WriteBool("isNull", false);
    member.WriteString("type", type);
    CTestSerializable content;
    content.Set("size", size);
    member.WriteObject("content", content);
    return member;
}

// ----- Polymorphic members -------------------------------------------------------------------

TEST_F(TypeSerializationTest, MemberStoresIsNullTypeAndContent)
{
    CCircle circle(2.5f);
    CMemDataObject stream;
    ASSERT_TRUE(stream.WriteObject("shape", CTypeSerializer(&circle)));

    CTestSerializable expected;
    expected.Set("isNull", false)
        .Set("type", CCircle::GUID)
        .SetObject("content", CTestSerializable().Set("size", 2.5f));
    // stored starts from expected.WithOtherValues(), so the equality afterwards depends on what
    // ReadObject wrote into it.
    CTestSerializable stored = expected.WithOtherValues();
    EXPECT_TRUE(stream.ReadObject("shape", stored));
    EXPECT_EQ(stored, expected);

    // The reader creates the circle through the registry as IShape, so the caller deletes the
    // returned pointer.
    TRuntimeDeSerializer<IShape> reader;
    ASSERT_TRUE(stream.ReadObject("shape", reader));
    IShape* shape = reader.GetObject();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetSize(), 2.5f);
    EXPECT_STREQ(shape->GetTypeId(), CCircle::GUID);
    delete shape;
}

TEST_F(TypeSerializationTest, NullMemberStoresOnlyIsNullAndReadsAsNullWithSuccess)
{
    CMemDataObject member;
    // A null object writes "isNull" true and nothing else, and reading that back succeeds with no
    // object.
    ASSERT_TRUE(CTypeSerializer(nullptr).Serialize(member));
    EXPECT_EQ(member.GetCount(), 1);
    bool isNull = false;
    EXPECT_TRUE(member.ReadBool("isNull", isNull));
    EXPECT_TRUE(isNull);

    TRuntimeDeSerializer<IShape> reader;
    EXPECT_TRUE(reader.DeSerialize(member));
    EXPECT_EQ(reader.GetObject(), nullptr);
}

TEST_F(TypeSerializationTest, ObjectWithoutTypeIdStoresOnlyIsNullFalse)
{
    CUntyped untyped;
    CMemDataObject member;
    EXPECT_TRUE(CTypeSerializer(&untyped).Serialize(member));
    EXPECT_EQ(member.GetCount(), 1);
    bool isNull = true;
    EXPECT_TRUE(member.ReadBool("isNull", isNull));
    EXPECT_FALSE(isNull);
}

TEST_F(TypeSerializationTest, UnreadableMembersGiveNoObjectAndFalse)
{
    struct CCase
    {
        const char* label;
        std::function<void(CMemDataObject&)> build;
    };
    // Each case damages one part of a member that would otherwise read: the type (unregistered,
    // wrong case, or an interface rather than a class), the content (failing or missing), the type
    // entry (missing or null), or the isNull entry (missing or stored as an int).
    const CCase cases[] = {
        {"unknown class GUID",
         [](CMemDataObject& m) { WriteMember(m, "{00000000-0000-0000-0000-000000000001}", 1.0f); }},
        {"GUID in lower case",
         [](CMemDataObject& m) { WriteMember(m, "{0b7d3f5a-4c21-4d8e-9a6f-1e2d3c4b5a62}", 1.0f); }},
        {"interface GUID as class", [](CMemDataObject& m) { WriteMember(m, IShape::GUID, 1.0f); }},
        {"content fails", [](CMemDataObject& m) { WriteMember(m, CCircle::GUID, -1.0f); }},
        {"content missing", [](CMemDataObject& m) { WriteMember(m, CCircle::GUID, 1.0f).RemoveValue("content"); }},
        {"type missing", [](CMemDataObject& m) { WriteMember(m, CCircle::GUID, 1.0f).RemoveValue("type"); }},
        {"type null", [](CMemDataObject& m) { WriteMember(m, CCircle::GUID, 1.0f).WriteString("type", nullptr); }},
        {"isNull missing", [](CMemDataObject& m) { WriteMember(m, CCircle::GUID, 1.0f).RemoveValue("isNull"); }},
        {"isNull not a bool", [](CMemDataObject& m) { WriteMember(m, CCircle::GUID, 1.0f).WriteInt("isNull", 0); }},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        CMemDataObject member;
        c.build(member);
        TRuntimeDeSerializer<IShape> reader;
        EXPECT_FALSE(reader.DeSerialize(member));
        EXPECT_EQ(reader.GetObject(), nullptr);
        // No case may leave a circle alive, whether or not one was created before the failure.
        EXPECT_EQ(CCircle::s_alive, 0);
    }
}

TEST_F(TypeSerializationTest, ClassNotRegisteredForTheInterfaceReadsAsNull)
{
    CCircle circle(3.0f);
    CMemDataObject member;
    ASSERT_TRUE(CTypeSerializer(&circle).Serialize(member));
    // CCircle is registered as itself and as IShape but not as IOther, so the reader finds no
    // factory for the pair and fails with no object.
    TRuntimeDeSerializer<IOther> reader;
    EXPECT_FALSE(reader.DeSerialize(member));
    EXPECT_EQ(reader.GetObject(), nullptr);
}

TEST_F(TypeSerializationTest, UnreadableMemberDoesNotStopTheFollowingValues)
{
    CMemDataObject state;
    CMemDataObject broken;
    WriteMember(broken, "{00000000-0000-0000-0000-000000000001}", 1.0f);
    state.WriteObject("first", broken);
    CCircle circle(4.0f);
    state.WriteObject("second", CTypeSerializer(&circle));
    state.WriteInt("after", 9);

    TRuntimeDeSerializer<IShape> first;
    TRuntimeDeSerializer<IShape> second;
    // A failed member read affects only that key; the next member and the plain int after it still
    // read from the same state object.
    EXPECT_FALSE(state.ReadObject("first", first));
    EXPECT_TRUE(state.ReadObject("second", second));
    int after = 0;
    EXPECT_TRUE(state.ReadInt("after", after));
    EXPECT_EQ(after, 9);
    ASSERT_NE(second.GetObject(), nullptr);
    EXPECT_EQ(second.GetObject()->GetSize(), 4.0f);
    // Only the second reader made a circle, and deleting it here is what keeps TearDown's count
    // balanced.
    delete second.GetObject();
}

// ----- Vectors -------------------------------------------------------------------------------

using CFloatVector =
    Tavro::Core::TDynamicVector<float, Tavro::Core::CStepGrowthStrategy, Tavro::Core::TMemoryCopier<float>>;
using CObjectVector = Tavro::Core::TDynamicVector<CTestSerializable, Tavro::Core::CStepGrowthStrategy,
                                                  Tavro::Core::TEqualOperatorCopier<CTestSerializable>>;

CFloatVector& Fill(CFloatVector& vector, std::initializer_list<float> values)
{
    // Sets the count to the list's length before writing, so every index written is in range.
    vector.SetCount(static_cast<int>(values.size()));
    int i = 0;
    for (float v : values)
        vector[i++] = v;
    return vector;
}

TEST_F(TypeSerializationTest, VectorListsUseTheCountAndIndexedNames)
{
    CFloatVector floats(Tavro::Core::CStepGrowthStrategy(1));
    Fill(floats, {0.5f, -1.0f, 2.0f});
    CMemDataObject stream;
    ASSERT_TRUE(TVectorSerializer<CFloatVector>(&floats, "value").Serialize(stream));
    CTestSerializable expected;
    expected.Set("valueCount", 3).Set("value0", 0.5f).Set("value1", -1.0f).Set("value2", 2.0f);
    CTestSerializable stored = expected.WithOtherValues();
    EXPECT_TRUE(stored.DeSerialize(stream));
    EXPECT_EQ(stored, expected);
    // Three floats make four entries: the count plus value0 to value2.
    EXPECT_EQ(stream.GetCount(), 4);

    CObjectVector objects(Tavro::Core::CStepGrowthStrategy(1));
    objects.SetCount(2);
    objects[0].Set("a", 1);
    objects[1].Set("a", 2);
    CMemDataObject objectStream;
    ASSERT_TRUE(TVectorSerializer<CObjectVector>(&objects, "item").Serialize(objectStream));
    CTestSerializable expectedObjects;
    expectedObjects.Set("itemCount", 2).SetObject("item0", objects[0]).SetObject("item1", objects[1]);
    CTestSerializable storedObjects = expectedObjects.WithOtherValues();
    EXPECT_TRUE(storedObjects.DeSerialize(objectStream));
    EXPECT_EQ(storedObjects, expectedObjects);

    // Read back into a vector the caller sized: the stored count is not consulted.
    CObjectVector readObjects(Tavro::Core::CStepGrowthStrategy(1));
    // The fixed-size reader writes into slots 0 and 1, which already exist.
    readObjects.SetCount(2);
    readObjects[0].Set("a", 0);
    readObjects[1].Set("a", 0);
    EXPECT_TRUE(TVectorDeSerializer<CObjectVector>(&readObjects, "item").DeSerialize(objectStream));
    EXPECT_EQ(readObjects[1], objects[1]);

    CObjectVector empty(Tavro::Core::CStepGrowthStrategy(1));
    // With no slots to fill, nothing is read, so the call succeeds even against an empty stream.
    EXPECT_TRUE(TVectorDeSerializer<CObjectVector>(&empty, "item").DeSerialize(CMemDataObject()));
}

TEST_F(TypeSerializationTest, VectorReadGoesOnAfterAFailedElement)
{
    CMemDataObject stream;
    stream.WriteFloat("v0", 1.0f);
    stream.WriteInt("v1", 2); // not a float
    stream.WriteFloat("v2", 3.0f);
    CFloatVector floats(Tavro::Core::CStepGrowthStrategy(1));
    Fill(floats, {0.0f, 0.0f, 0.0f});
    // The int under "v1" fails that element only: v0 and v2 still land, v1 keeps its 0, and the
    // whole read reports false.
    EXPECT_FALSE(TVectorDeSerializer<CFloatVector>(&floats, "v").DeSerialize(stream));
    EXPECT_EQ(floats[0], 1.0f);
    EXPECT_EQ(floats[1], 0.0f);
    EXPECT_EQ(floats[2], 3.0f);
}

TEST_F(TypeSerializationTest, DynamicVectorTakesTheStoredCount)
{
    CFloatVector source(Tavro::Core::CStepGrowthStrategy(1));
    Fill(source, {1.0f, 2.0f, 3.0f});
    CMemDataObject stream;
    TVectorSerializer<CFloatVector>(&source, "value").Serialize(stream);

    // The dynamic reader sets the count from "valueCount", cutting 5 slots to 3 here and growing 1
    // to 3 below, then fills them from value0 to value2.
    CFloatVector shrinking(Tavro::Core::CStepGrowthStrategy(1));
    Fill(shrinking, {9.0f, 9.0f, 9.0f, 9.0f, 9.0f});
    EXPECT_TRUE(TDynamicVectorDeSerializer<CFloatVector>(&shrinking, "value").DeSerialize(stream));
    ASSERT_EQ(shrinking.GetCount(), 3);
    EXPECT_EQ(shrinking[2], 3.0f);

    CFloatVector growing(Tavro::Core::CStepGrowthStrategy(1));
    Fill(growing, {9.0f});
    EXPECT_TRUE(TDynamicVectorDeSerializer<CFloatVector>(&growing, "value").DeSerialize(stream));
    ASSERT_EQ(growing.GetCount(), 3);
    EXPECT_EQ(growing[0], 1.0f);
}

// Negative and huge counts: see StoredCountTest.cpp.
TEST_F(TypeSerializationTest, DynamicVectorRefusesAMissingCount)
{
    struct CCase
    {
        const char* label;
        std::function<void(CMemDataObject&)> build;
    };
    // Without a readable int count the read fails before touching the vector, which keeps its 2
    // elements 7 and 8 even though "value0" is present.
    const CCase cases[] = {
        {"missing", [](CMemDataObject&) {}},
        {"not an int", [](CMemDataObject& s) { s.WriteFloat("valueCount", 2.0f); }},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        CMemDataObject stream;
        stream.WriteFloat("value0", 5.0f);
        c.build(stream);
        CFloatVector vector(Tavro::Core::CStepGrowthStrategy(1));
        Fill(vector, {7.0f, 8.0f});
        EXPECT_FALSE(TDynamicVectorDeSerializer<CFloatVector>(&vector, "value").DeSerialize(stream));
        ASSERT_EQ(vector.GetCount(), 2);
        EXPECT_EQ(vector[0], 7.0f);
        EXPECT_EQ(vector[1], 8.0f);
    }
}

TEST_F(TypeSerializationTest, VectorsOfMembersRecreateEachObject)
{
    using CSerializers = Tavro::Core::TDynamicVector<CTypeSerializer, Tavro::Core::CStepGrowthStrategy,
                                                     Tavro::Core::TEqualOperatorCopier<CTypeSerializer>>;
    using CReaders = Tavro::Core::TDynamicVector<TRuntimeDeSerializer<IShape>, Tavro::Core::CStepGrowthStrategy,
                                                 Tavro::Core::TEqualOperatorCopier<TRuntimeDeSerializer<IShape>>>;
    CCircle small(1.0f);
    CCircle large(8.0f);
    CSerializers serializers(Tavro::Core::CStepGrowthStrategy(1));
    // Slot 1 keeps a default-constructed serializer, which reads back as no object without failing
    // the whole read.
    serializers.SetCount(3);
    serializers[0] = CTypeSerializer(&small);
    serializers[2] = CTypeSerializer(&large);
    CMemDataObject stream;
    ASSERT_TRUE(TVectorSerializer<CSerializers>(&serializers, "item").Serialize(stream));

    CReaders readers(Tavro::Core::CStepGrowthStrategy(1));
    // readers starts empty and takes its count of 3 from "itemCount". Each element is a
    // TRuntimeDeSerializer that creates its own circle.
    ASSERT_TRUE(TDynamicVectorDeSerializer<CReaders>(&readers, "item").DeSerialize(stream));
    ASSERT_EQ(readers.GetCount(), 3);
    ASSERT_NE(readers[0].GetObject(), nullptr);
    EXPECT_EQ(readers[0].GetObject()->GetSize(), 1.0f);
    EXPECT_EQ(readers[1].GetObject(), nullptr);
    ASSERT_NE(readers[2].GetObject(), nullptr);
    EXPECT_EQ(readers[2].GetObject()->GetSize(), 8.0f);
    // The circles the readers created are deleted here, so the live count returns to where SetUp
    // found it.
    delete readers[0].GetObject();
    delete readers[2].GetObject();
}

// ----- Standard lists and named wrappers --------------------------------------------------------

template <class T>
using CNamedList = std::list<TSerializableNamedValue<T>>;

TEST_F(TypeSerializationTest, EmptyListStoresOnlyItsCount)
{
    CNamedList<float> empty;
    CMemDataObject stream;
    ASSERT_TRUE(TStdContainerSerializer<CNamedList<float>>(&empty, "param").Serialize(stream));
    // An empty list writes only "paramCount" = 0, and reading that back adds nothing.
    EXPECT_EQ(stream.GetCount(), 1);
    int count = -1;
    EXPECT_TRUE(stream.ReadInt("paramCount", count));
    EXPECT_EQ(count, 0);

    CNamedList<float> read;
    EXPECT_TRUE((TStdContainerDeSerializer<TSerializableNamedValue<float>, CNamedList<float>>(&read, "param")
                     .DeSerialize(stream)));
    EXPECT_TRUE(read.empty());
}

TEST_F(TypeSerializationTest, NamedValueListsRoundTripAndAppend)
{
    CNamedList<float> floats = {{"gain", 0.5f}, {"mix", 1.0f}};
    CNamedList<int> ints = {{"mode", -3}};
    // The empty text must come back as an empty string, not as a missing value.
    CNamedList<char*> texts = {{"title", "Deep"}, {"empty", ""}};
    CMemDataObject stream;
    ASSERT_TRUE(stream.WriteObject("floats", TStdContainerSerializer<CNamedList<float>>(&floats, "param")));
    ASSERT_TRUE(stream.WriteObject("ints", TStdContainerSerializer<CNamedList<int>>(&ints, "param")));
    ASSERT_TRUE(stream.WriteObject("texts", TStdContainerSerializer<CNamedList<char*>>(&texts, "item")));

    // The stored form of one element: "name" and "value".
    CTestSerializable element = CTestSerializable().Set("name", "").Set("value", 0.0f);
    // list starts with only "param1" and a count of 0. After the read these hold the count 2 and
    // the second element, which is "param1" because indexes start at 0.
    CTestSerializable list = CTestSerializable().Set("paramCount", 0).SetObject("param1", element);
    ASSERT_TRUE(stream.ReadObject("floats", list));
    EXPECT_EQ(list, CTestSerializable()
                        .Set("paramCount", 2)
                        .SetObject("param1", CTestSerializable().Set("name", "mix").Set("value", 1.0f)));

    // The reader appends after the existing "kept" entry: 1 old plus 2 stored gives 3.
    CNamedList<float> readFloats = {{"kept", 9.0f}};
    TStdContainerDeSerializer<TSerializableNamedValue<float>, CNamedList<float>> floatsReader(&readFloats, "param");
    EXPECT_TRUE(stream.ReadObject("floats", floatsReader));
    ASSERT_EQ(readFloats.size(), 3u);
    auto f = readFloats.begin();
    EXPECT_STREQ(f->GetName(), "kept");
    ++f;
    EXPECT_STREQ(f->GetName(), "gain");
    EXPECT_EQ(f->GetValue(), 0.5f);
    ++f;
    EXPECT_STREQ(f->GetName(), "mix");

    CNamedList<int> readInts;
    TStdContainerDeSerializer<TSerializableNamedValue<int>, CNamedList<int>> intsReader(&readInts, "param");
    EXPECT_TRUE(stream.ReadObject("ints", intsReader));
    ASSERT_EQ(readInts.size(), 1u);
    EXPECT_EQ(readInts.front().GetValue(), -3);

    CNamedList<char*> readTexts;
    TStdContainerDeSerializer<TSerializableNamedValue<char*>, CNamedList<char*>> textsReader(&readTexts, "item");
    EXPECT_TRUE(stream.ReadObject("texts", textsReader));
    ASSERT_EQ(readTexts.size(), 2u);
    EXPECT_STREQ(readTexts.front().GetName(), "title");
    EXPECT_STREQ(readTexts.front().GetValue(), "Deep");
    EXPECT_STREQ(readTexts.back().GetValue(), "");
}

TEST_F(TypeSerializationTest, NamedTextKeepsItsValueWithoutAName)
{
    TSerializableNamedValue<char*> text("old", "value");
    CMemDataObject noName;
    noName.WriteString("value", "new");
    // Without "name" the read fails and leaves both name and value untouched.
    EXPECT_FALSE(text.DeSerialize(noName));
    EXPECT_STREQ(text.GetName(), "old");
    EXPECT_STREQ(text.GetValue(), "value");

    CMemDataObject noValue;
    noValue.WriteString("name", "renamed");
    // Without "value" the read still fails, but it takes the new name and empties a text value.
    EXPECT_FALSE(text.DeSerialize(noValue));
    EXPECT_STREQ(text.GetName(), "renamed");
    EXPECT_STREQ(text.GetValue(), "");

    TSerializableNamedValue<float> number("old", 2.0f);
    // A number without a name is likewise left unchanged.
    EXPECT_FALSE(number.DeSerialize(noName));
    EXPECT_STREQ(number.GetName(), "old");
    EXPECT_EQ(number.GetValue(), 2.0f);
}

TEST_F(TypeSerializationTest, NamedPointerStoresTheObjectUnderValue)
{
    CTestSerializable settings = CTestSerializable().Set("depth", 0.25f);
    CMemDataObject stream;
    ASSERT_TRUE(TSerializableNamedPointer<CTestSerializable>("lfo", &settings).Serialize(stream));

    CTestSerializable read = settings.WithOtherValues();
    // The reader starts with an empty name and takes "lfo" from the stream, filling the object
    // behind the pointer in place.
    TSerializableNamedPointer<CTestSerializable> reader("", &read);
    EXPECT_TRUE(reader.DeSerialize(stream));
    EXPECT_STREQ(reader.GetName(), "lfo");
    EXPECT_EQ(read, settings);

    TSerializableNamedPointer<CTestSerializable> withoutObject;
    // Without an object to point at, both reading and writing fail.
    EXPECT_FALSE(withoutObject.DeSerialize(stream));
    EXPECT_FALSE(withoutObject.Serialize(stream));
}

using CShapeList = std::list<TSerializableNamedTypedPointer<IShape>>;
using CShapeListReader = TStdContainerDeSerializer<TSerializableNamedTypedPointer<IShape>, CShapeList>;

// Elements read from a stream hold circles that must be released through DestroyObject before the
// list goes away.
void DestroyAll(CShapeList& list)
{
    for (auto& element : list)
        element.DestroyObject();
}

TEST_F(TypeSerializationTest, NamedTypedPointersRoundTripAsPolymorphicMembers)
{
    CCircle a(1.0f);
    CCircle b(2.0f);
    // The null entry is written as a null member under "item1", between the two circles.
    CShapeList shapes = {{"a", &a}, {"none", nullptr}, {"b", &b}};
    CMemDataObject stream;
    ASSERT_TRUE(TStdContainerSerializer<CShapeList>(&shapes, "item").Serialize(stream));

    TSerializableNamedTypedPointer<IShape> single;
    // "item2" holds b, because element names follow list order starting from 0.
    EXPECT_TRUE(stream.ReadObject("item2", single));
    EXPECT_STREQ(single.GetName(), "b");
    ASSERT_NE(single.GetObject(), nullptr);
    EXPECT_EQ(single.GetObject()->GetSize(), 2.0f);
    const int alive = CCircle::s_alive;
    // A second read destroys the first object before making the next one.
    EXPECT_TRUE(stream.ReadObject("item0", single));
    EXPECT_EQ(CCircle::s_alive, alive);
    EXPECT_EQ(single.GetObject()->GetSize(), 1.0f);
    // A null member is read, but makes no object: false.
    EXPECT_FALSE(stream.ReadObject("item1", single));
    EXPECT_STREQ(single.GetName(), "none");
    EXPECT_EQ(single.GetObject(), nullptr);
    // Reading the null member released the previous circle, so one fewer is alive than after the
    // first read.
    EXPECT_EQ(CCircle::s_alive, alive - 1);
}

TEST_F(TypeSerializationTest, ListKeepsOnlyTheElementsBeforeTheFirstFailure)
{
    // Element 1 of 3 fails in different ways; element 2 is still read (and its object
    // released, as it is not kept).
    struct CCase
    {
        const char* label;
        std::function<void(CMemDataObject&)> damage;
    };
    // Each case breaks only element 1 of three: removed, an unregistered class, failing content,
    // or a circle without a name.
    const CCase cases[] = {
        {"element missing", [](CMemDataObject& s) { s.RemoveValue("item1"); }},
        {"unknown class",
         [](CMemDataObject& s) {
             CMemDataObject member;
             WriteMember(member, "{00000000-0000-0000-0000-000000000001}", 1.0f);
             CMemDataObject element;
             element.WriteString("name", "x");
             element.WriteObject("value", member);
             s.WriteObject("item1", element);
         }},
        {"content fails",
         [](CMemDataObject& s) {
             CMemDataObject member;
             WriteMember(member, CCircle::GUID, -5.0f);
             CMemDataObject element;
             element.WriteString("name", "x");
             element.WriteObject("value", member);
             s.WriteObject("item1", element);
         }},
        {"name missing but object made",
         [](CMemDataObject& s) {
             CCircle circle(3.0f);
             CMemDataObject element;
             element.WriteObject("value", CTypeSerializer(&circle));
             s.WriteObject("item1", element);
         }},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        CCircle a(1.0f), b(2.0f), d(4.0f);
        CShapeList shapes = {{"a", &a}, {"b", &b}, {"d", &d}};
        CMemDataObject stream;
        TStdContainerSerializer<CShapeList>(&shapes, "item").Serialize(stream);
        c.damage(stream);

        // The count before reading; afterwards exactly one more circle is alive, the one element 0
        // holds.
        const int alive = CCircle::s_alive;
        CShapeList read;
        EXPECT_FALSE(CShapeListReader(&read, "item").DeSerialize(stream));
        ASSERT_EQ(read.size(), 1u);
        EXPECT_STREQ(read.front().GetName(), "a");
        EXPECT_EQ(read.front().GetObject()->GetSize(), 1.0f);
        EXPECT_EQ(CCircle::s_alive, alive + 1);
        DestroyAll(read);
    }
}

// Negative and huge counts: see StoredCountTest.cpp.
TEST_F(TypeSerializationTest, ListRefusesAMissingCount)
{
    // The stream has no "itemCount", so the read fails and the list stays empty.
    CNamedList<int> list;
    EXPECT_FALSE((TStdContainerDeSerializer<TSerializableNamedValue<int>, CNamedList<int>>(&list, "item")
                      .DeSerialize(CMemDataObject())));
    EXPECT_TRUE(list.empty());
}

} // namespace
