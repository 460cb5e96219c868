// The XML data object: the dialect of every persistent file (presets, preferences, the state
// chunk). Golden texts pin the file and memory layouts of each mode; the rest checks the
// lenient value texts, lookup and order rules, and that damaged input fails cleanly.
#include "Tavro/Serialization/CMemDataObject.h"
#include "Tavro/Serialization/CXmlBaseDataObject.h"
#include "Tavro/Serialization/CXmlDataObject.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/ISerializable.h"
#include "Tavro/Serialization/IWriteDataStream.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

using namespace Tavro::Serialization;

namespace {

// ----- A small record: version, strings, numbers, a nested object, raw data -----------------

struct CState : public ISerializable
{
    // Written as a bool value; in the golden texts it appears as the text 1 for true.
    bool enabled = false;
    // Raw bytes stored through WriteData; the sample's bytes 1, 2, 3 appear as the base64 text
    // AQID in every mode.
    std::vector<unsigned char> value;

    // The && stops after a failed bool write, so the data is then not written. An empty vector
    // passes a null pointer with size 0 rather than the vector's data pointer.
    bool Serialize(IWriteDataStream& stream) const override
    {
        return stream.WriteBool("enabled", enabled) &&
               stream.WriteData("value", value.empty() ? nullptr : value.data(), static_cast<int>(value.size()));
    }
    // The data is read only when the bool read succeeds. On success ReadData hands back a block
    // that this method releases with delete[].
    bool DeSerialize(const IReadDataStream& stream) override
    {
        void* bytes = nullptr;
        // Starts at -1 so a size that the read never set is not taken for a real length.
        int size = -1;
        const bool ok = stream.ReadBool("enabled", enabled) && stream.ReadData("value", bytes, size);
        if (ok)
        {
            const unsigned char* p = static_cast<const unsigned char*>(bytes);
            // A null block yields an empty vector whatever size holds, because after a file round
            // trip empty data comes back as null with size 0.
            value.assign(p, p + (bytes != nullptr ? size : 0));
        }
        // Runs on every path: when a read failed, bytes is still null and delete[] does nothing.
        delete[] static_cast<char*>(bytes);
        return ok;
    }
};

// A record covering every value kind (int, string, float, double and a nested object that itself
// holds a bool and raw data), used for the golden texts and the round trips.
struct CRecord : public ISerializable
{
    int version = 0;
    std::string name;
    float gain = 0.0f;
    double ratio = 0.0;
    CState state;

    // The values behind the golden texts: 0.5 prints exactly as 0.5, while 0.1 as a double prints
    // as 0.10000000000000000555 at twenty significant digits.
    static CRecord Sample()
    {
        CRecord r;
        r.version = 3;
        r.name = "Init";
        r.gain = 0.5f;
        r.ratio = 0.1;
        r.state.enabled = true;
        r.state.value = {1, 2, 3};
        return r;
    }

    // Each write is the left operand of && ok, so every value is attempted even after one fails,
    // and the result is the conjunction of all of them. The call order fixes the element order the
    // golden texts pin.
    bool Serialize(IWriteDataStream& stream) const override
    {
        bool ok = stream.WriteInt("version", version);
        ok = stream.WriteString("name", name.c_str()) && ok;
        ok = stream.WriteFloat("gain", gain) && ok;
        ok = stream.WriteDouble("ratio", ratio) && ok;
        return stream.WriteObject("state", state) && ok;
    }
    // Reads every field the same way, so one missing value does not stop the others from being
    // read. A missing name leaves name as it was and makes the result false.
    bool DeSerialize(const IReadDataStream& stream) override
    {
        bool ok = stream.ReadInt("version", version);
        char* text = nullptr;
        if (stream.ReadString("name", text))
        {
            name = text;
            delete[] text;
        }
        else
        {
            ok = false;
        }
        ok = stream.ReadFloat("gain", gain) && ok;
        ok = stream.ReadDouble("ratio", ratio) && ok;
        return stream.ReadObject("state", state) && ok;
    }

    // Floats and doubles are compared exactly, because the number texts are expected to read back
    // to the very same value.
    bool operator==(const CRecord& o) const
    {
        return version == o.version && name == o.name && gain == o.gain && ratio == o.ratio &&
               state.enabled == o.state.enabled && state.value == o.state.value;
    }
};

// SaveToMemory hands back a new[] block that is copied and released here. A null result gives an
// empty string, after the EXPECT has already recorded the failure.
std::string ToMemoryText(const CXmlDataObject& xml)
{
    char* text = nullptr;
    EXPECT_TRUE(xml.SaveToMemory(text));
    if (text == nullptr)
        return std::string();
    std::string result(text);
    delete[] text;
    return result;
}

// The caller owns the returned object and must delete it. A failed load is recorded with the text
// in the message, but the object is still returned.
CXmlDataObject* NewLoaded(const std::string& text, int mode = 0)
{
    CXmlDataObject* xml = new CXmlDataObject("Root", mode);
    EXPECT_TRUE(xml->LoadFromMemory(text.c_str(), static_cast<int>(text.size()))) << text;
    return xml;
}

// Binary mode keeps the bytes exactly as on disk, so the indented golden texts are compared byte
// for byte, newlines included.
std::string ReadFileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Binary mode writes the bytes unchanged, so the CRLF lines, embedded NULs and invalid UTF-8 in
// the inputs reach the loader as given.
void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

class XmlDataObjectFiles : public ::testing::Test
{
protected:
    // mkdtemp replaces the XXXXXX in place, so the pattern is copied into a writable
    // NUL-terminated buffer first.
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "tavro-xml-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        ASSERT_NE(nullptr, mkdtemp(buffer.data()));
        m_dir = buffer.data();
    }
    // The files go first, then the sub folder that one test creates, then the folder itself,
    // because rmdir only removes empty folders. When sub was never made, its rmdir just fails.
    void TearDown() override
    {
        for (const std::string& file : m_files)
            std::remove(file.c_str());
        rmdir((m_dir + "/sub").c_str());
        rmdir(m_dir.c_str());
    }
    // Every path handed out is recorded for TearDown. A name used more than once is recorded each
    // time, and the later removals of that file simply fail.
    std::string Path(const char* name)
    {
        m_files.push_back(m_dir + "/" + name);
        return m_files.back();
    }

    std::string m_dir;
    std::vector<std::string> m_files;
};

// ----- Golden texts ------------------------------------------------------------------------

struct CGoldenCase
{
    // 0 stores each value as an element named after it; 1 as an element whose tag is the type and
    // whose name attribute holds the name; 2 as an attribute of the current element, with nested
    // objects as child elements.
    int mode;
    // The text from SaveToMemory: the declaration, then every element with no whitespace between
    // them.
    const char* memory;
    // The text from SaveFile: each element on its own line, indented four spaces per level, with a
    // final newline.
    const char* file;
};

const CGoldenCase kGolden[] = {
    {0,
     "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Preset><version>3</version><name>Init</name>"
     "<gain>0.5</gain><ratio>0.10000000000000000555</ratio><state><enabled>1</enabled>"
     "<value>AQID</value></state></Preset>",
     "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
     "<Preset>\n"
     "    <version>3</version>\n"
     "    <name>Init</name>\n"
     "    <gain>0.5</gain>\n"
     "    <ratio>0.10000000000000000555</ratio>\n"
     "    <state>\n"
     "        <enabled>1</enabled>\n"
     "        <value>AQID</value>\n"
     "    </state>\n"
     "</Preset>\n"},
    {1,
     "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Preset><INTEGER name=\"version\">3</INTEGER>"
     "<STRING name=\"name\">Init</STRING><FLOAT name=\"gain\">0.5</FLOAT>"
     "<DOUBLE name=\"ratio\">0.10000000000000000555</DOUBLE><OBJECT name=\"state\">"
     "<BOOL name=\"enabled\">1</BOOL><DATA name=\"value\">AQID</DATA></OBJECT></Preset>",
     "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
     "<Preset>\n"
     "    <INTEGER name=\"version\">3</INTEGER>\n"
     "    <STRING name=\"name\">Init</STRING>\n"
     "    <FLOAT name=\"gain\">0.5</FLOAT>\n"
     "    <DOUBLE name=\"ratio\">0.10000000000000000555</DOUBLE>\n"
     "    <OBJECT name=\"state\">\n"
     "        <BOOL name=\"enabled\">1</BOOL>\n"
     "        <DATA name=\"value\">AQID</DATA>\n"
     "    </OBJECT>\n"
     "</Preset>\n"},
    {2,
     "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Preset version=\"3\" name=\"Init\" gain=\"0.5\" "
     "ratio=\"0.10000000000000000555\"><state enabled=\"1\" value=\"AQID\" /></Preset>",
     "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
     "<Preset version=\"3\" name=\"Init\" gain=\"0.5\" ratio=\"0.10000000000000000555\">\n"
     "    <state enabled=\"1\" value=\"AQID\" />\n"
     "</Preset>\n"},
};

TEST(XmlDataObject, SaveToMemoryGivesTheCompactGoldenTextOfEachMode)
{
    for (const CGoldenCase& c : kGolden)
    {
        SCOPED_TRACE(c.mode);
        CXmlDataObject xml("Preset", c.mode);
        // Serializing straight into the data object writes the values under its root element named
        // Preset.
        ASSERT_TRUE(CRecord::Sample().Serialize(xml));
        char* text = nullptr;
        ASSERT_TRUE(xml.SaveToMemory(text));
        EXPECT_STREQ(c.memory, text);
        // Exactly one NUL ends the buffer: the text is the whole of it.
        EXPECT_EQ(std::strlen(c.memory), std::strlen(text));
        delete[] text;
    }
}

TEST_F(XmlDataObjectFiles, SaveFileGivesTheIndentedGoldenTextOfEachMode)
{
    for (const CGoldenCase& c : kGolden)
    {
        SCOPED_TRACE(c.mode);
        CXmlDataObject xml("Preset", c.mode);
        ASSERT_TRUE(CRecord::Sample().Serialize(xml));
        // One file per mode, so a failing case leaves its own file for inspection until TearDown.
        const std::string path = Path(c.mode == 0 ? "m0.xml" : c.mode == 1 ? "m1.xml" : "m2.xml");
        ASSERT_TRUE(xml.SaveFile(path.c_str()));
        EXPECT_EQ(c.file, ReadFileText(path));
    }
}

TEST_F(XmlDataObjectFiles, RecordsSurviveFileAndMemoryRoundTripsInEveryMode)
{
    CRecord sample = CRecord::Sample();
    // The markup characters and both quote kinds check escaping in element text and also in
    // attribute values, which mode 2 uses.
    sample.name = "Lead & <Pad> \"quoted\" 'single'";
    sample.gain = 0.1f;
    // A double near the bottom of the normal range; the twenty significant digits must still read
    // back exactly.
    sample.ratio = -1.0e-300;
    sample.state.value.clear();
    // The bytes run from 255 down to 0, covering every byte value in the base64 text.
    for (int i = 0; i < 256; ++i)
        sample.state.value.push_back(static_cast<unsigned char>(255 - i));

    for (int mode = 0; mode <= 2; ++mode)
    {
        SCOPED_TRACE(mode);
        CXmlDataObject writer("Preset", mode);
        ASSERT_TRUE(sample.Serialize(writer));

        // The same file name is reused for each mode, and every save overwrites the previous one.
        const std::string path = Path("round.xml");
        ASSERT_TRUE(writer.SaveFile(path.c_str()));
        CXmlDataObject fromFile("Anything", mode);
        ASSERT_TRUE(fromFile.LoadFile(path.c_str()));
        CRecord a;
        EXPECT_TRUE(a.DeSerialize(fromFile));
        EXPECT_TRUE(a == sample);

        char* text = nullptr;
        ASSERT_TRUE(writer.SaveToMemory(text));
        const int length = static_cast<int>(std::strlen(text));
        // The given lengths are the text without its NUL, the text with its NUL, and 0, which
        // makes the loader take the text up to its NUL (as ContentAfterTheRootOrItsNulIsIgnored
        // also relies on).
        for (int given : {length, length + 1, 0})
        {
            SCOPED_TRACE(given);
            CXmlDataObject fromMemory("Anything", mode);
            ASSERT_TRUE(fromMemory.LoadFromMemory(text, given));
            CRecord b;
            EXPECT_TRUE(b.DeSerialize(fromMemory));
            EXPECT_TRUE(b == sample);
        }
        delete[] text;
    }
}

// ----- Value texts -------------------------------------------------------------------------

TEST(XmlDataObject, NumbersUseElevenAndTwentySignificantDigitsAndReadBackExactly)
{
    CXmlDataObject xml("Root", 0);
    // A float is written with eleven significant digits: 0.1f is 0.100000001490116..., which
    // prints as 0.10000000149.
    xml.WriteFloat("f", 0.1f);
    xml.WriteDouble("d", 0.1);
    // Written as an expression, because the literal 2147483648 does not fit in an int; the value
    // is INT_MIN and prints as -2147483648.
    xml.WriteInt("i", -2147483647 - 1);
    xml.WriteBool("b", false);
    // 1e20f is 100000002004087734272. At eleven digits that is 1.0000000200e+20, and %g-style
    // trimming of the trailing zeros gives 1.00000002e+20.
    xml.WriteFloat("big", 1.0e20f);
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"utf-8\" ?><Root><f>0.10000000149</f>"
              "<d>0.10000000000000000555</d><i>-2147483648</i><b>0</b><big>1.00000002e+20</big></Root>",
              ToMemoryText(xml));

    float f = 0.0f;
    double d = 0.0;
    int i = 0;
    bool b = true;
    EXPECT_TRUE(xml.ReadFloat("f", f));
    EXPECT_EQ(0.1f, f);
    EXPECT_TRUE(xml.ReadDouble("d", d));
    EXPECT_EQ(0.1, d);
    EXPECT_TRUE(xml.ReadInt("i", i));
    EXPECT_EQ(-2147483647 - 1, i);
    EXPECT_TRUE(xml.ReadBool("b", b));
    EXPECT_FALSE(b);
    EXPECT_TRUE(xml.ReadFloat("big", f));
    EXPECT_EQ(1.0e20f, f);
}

// A host may set a global locale with a decimal comma and digit grouping; the files must not
// change with it.
TEST(XmlDataObject, NumberTextsIgnoreTheProcessLocale)
{
    // A numpunct facet with a decimal comma and dots grouping every three digits. Under it, stream
    // output would give 1.234.567 and 0,5.
    struct CCommaPunct : std::numpunct<char>
    {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // Installing the locale globally hands the facet to the locale's reference count. The call
    // returns the old global locale so it can be restored.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CCommaPunct));
    CXmlDataObject xml("Root", 0);
    xml.WriteInt("i", 1234567);
    xml.WriteDouble("d", 0.5);
    int i = 0;
    double d = 0.0;
    const bool readI = xml.ReadInt("i", i);
    const bool readD = xml.ReadDouble("d", d);
    // Every result is captured before the old locale is restored, and all checks come after that,
    // so no assertion leaves the comma locale in place for later tests.
    const std::string text = ToMemoryText(xml);
    std::locale::global(previous);

    EXPECT_NE(std::string::npos, text.find("<i>1234567</i><d>0.5</d>")) << text;
    EXPECT_TRUE(readI);
    EXPECT_EQ(1234567, i);
    EXPECT_TRUE(readD);
    EXPECT_EQ(0.5, d);
}

struct CLenientNumberCase
{
    const char* element;
    bool found;   // what the read returns
    // 77 is a sentinel: any other result shows that the read wrote to the output.
    int expected; // the output afterwards (it starts at 77)
};

// Stored files depend on these readings: a present value with a non-numeric text is "read"
// and leaves the output as it was.
TEST(XmlDataObject, NumericReadsOfOddTextsFollowTheStreamExtraction)
{
    // 12px reads 12 because extraction stops at the p. abc and an int overflow report success but
    // keep 77. A leading space is skipped. An empty element, an element holding only a child, and
    // a missing name all report failure.
    const CLenientNumberCase cases[] = {
        {"<v>12px</v>", true, 12},        {"<v>abc</v>", true, 77}, {"<v> -5</v>", true, -5},
        {"<v>99999999999</v>", true, 77}, {"<v></v>", false, 77},   {"<v><x>1</x></v>", false, 77},
        {"<w>1</w>", false, 77},
    };
    for (const CLenientNumberCase& c : cases)
    {
        SCOPED_TRACE(c.element);
        CXmlDataObject* xml = NewLoaded(std::string("<Root>") + c.element + "</Root>");
        int value = 77;
        EXPECT_EQ(c.found, xml->ReadInt("v", value));
        EXPECT_EQ(c.expected, value);
        delete xml;
    }

    // Bool texts: among these, only 1 gives true. The word true and the text 2 are still "read",
    // but leave false.
    CXmlDataObject* xml = NewLoaded("<Root><t>true</t><one>1</one><two>2</two></Root>");
    bool flag = false;
    EXPECT_TRUE(xml->ReadBool("t", flag));
    EXPECT_FALSE(flag) << "the word true is not a bool text";
    EXPECT_TRUE(xml->ReadBool("one", flag));
    EXPECT_TRUE(flag);
    flag = false;
    EXPECT_TRUE(xml->ReadBool("two", flag));
    EXPECT_FALSE(flag);
    delete xml;
}

TEST_F(XmlDataObjectFiles, StringsKeepMarkupAndEmptyTextsThroughAFile)
{
    const char* texts[] = {"", "a<b>&c\"d'e", "caf\xC3\xA9 \xE2\x82\xAC"};
    for (int mode = 0; mode <= 2; ++mode)
    {
        SCOPED_TRACE(mode);
        CXmlDataObject writer("Root", mode);
        writer.WriteString("s0", texts[0]);
        writer.WriteString("s1", texts[1]);
        writer.WriteString("s2", texts[2]);
        // A null string is written as an empty text and reads back as "".
        writer.WriteString("null", nullptr);
        const std::string path = Path("strings.xml");
        ASSERT_TRUE(writer.SaveFile(path.c_str()));

        CXmlDataObject reader("Root", mode);
        ASSERT_TRUE(reader.LoadFile(path.c_str()));
        for (int i = 0; i < 4; ++i)
        {
            // Maps i to s0, s1, s2 and null; i == 3 expects the empty text that the null write
            // produced.
            const char* name = i == 3 ? "null" : i == 0 ? "s0" : i == 1 ? "s1" : "s2";
            SCOPED_TRACE(name);
            char* text = nullptr;
            ASSERT_TRUE(reader.ReadString(name, text));
            ASSERT_NE(nullptr, text);
            EXPECT_STREQ(i == 3 ? "" : texts[i], text);
            delete[] text;
        }
        // The object's own address is used only as a distinct non-null sentinel, to show that a
        // failed read neither allocates nor resets the output pointer.
        char* untouched = reinterpret_cast<char*>(this);
        EXPECT_FALSE(reader.ReadString("missing", untouched));
        EXPECT_EQ(reinterpret_cast<char*>(this), untouched);
    }
}

TEST_F(XmlDataObjectFiles, EmptyRawDataReadsAsEmptyWithSizeZeroBeforeAndAfterAFile)
{
    CXmlDataObject xml("Root", 0);
    // Empty data: a null pointer with size 0 is accepted.
    ASSERT_TRUE(xml.WriteData("none", nullptr, 0));

    void* bytes = nullptr;
    int size = 99;
    ASSERT_TRUE(xml.ReadData("none", bytes, size));
    EXPECT_NE(nullptr, bytes) << "in memory the element holds an empty text: an empty block";
    EXPECT_EQ(0, size);
    delete[] static_cast<char*>(bytes);

    const std::string path = Path("empty-data.xml");
    ASSERT_TRUE(xml.SaveFile(path.c_str()));
    CXmlDataObject loaded("Root", 0);
    ASSERT_TRUE(loaded.LoadFile(path.c_str()));
    // A non-null sentinel, so that a read setting bytes to null is visible.
    bytes = &size;
    size = 99;
    ASSERT_TRUE(loaded.ReadData("none", bytes, size));
    EXPECT_EQ(nullptr, bytes);
    EXPECT_EQ(0, size) << "a null block must come with size 0";
}

TEST(XmlDataObject, RawDataThatIsNotBase64FailsAndTouchesNothing)
{
    // AQI is three characters, not a whole base64 group, so it fails. AQ*= has one character
    // outside the alphabet. The empty element x holds no data at all.
    CXmlDataObject* xml = NewLoaded("<Root><v>AQI</v><w>AQ*=</w><x/></Root>");
    char marker = 0;
    void* bytes = &marker;
    int size = 99;
    EXPECT_FALSE(xml->ReadData("v", bytes, size));
    EXPECT_EQ(&marker, bytes);
    EXPECT_EQ(99, size);
    // A missing name also fails and leaves size at 99.
    EXPECT_FALSE(xml->ReadData("missing", bytes, size));
    EXPECT_EQ(99, size);

    // Characters outside the alphabet are decoded leniently.
    ASSERT_TRUE(xml->ReadData("w", bytes, size));
    ASSERT_EQ(2, size);
    EXPECT_EQ(0x01, static_cast<unsigned char*>(bytes)[0]);
    EXPECT_EQ(0x0F, static_cast<unsigned char*>(bytes)[1]);
    delete[] static_cast<char*>(bytes);

    bytes = &marker;
    size = 99;
    // An empty element reads as success with a null block and size 0, as after a file round trip.
    ASSERT_TRUE(xml->ReadData("x", bytes, size));
    EXPECT_EQ(nullptr, bytes);
    EXPECT_EQ(0, size);
    delete xml;
}

// ----- Lookup, order, modes ----------------------------------------------------------------

TEST(XmlDataObject, RewritingAValueMovesItToTheEnd)
{
    for (int mode = 0; mode <= 2; ++mode)
    {
        SCOPED_TRACE(mode);
        CXmlDataObject xml("R", mode);
        xml.WriteInt("a", 1);
        xml.WriteInt("b", 2);
        // Writing an existing name removes the old value and appends the new one, so the order
        // becomes b then a. In mode 2 the attributes reorder the same way.
        xml.WriteInt("a", 3);
        const char* expected[] = {
            "<R><b>2</b><a>3</a></R>",
            "<R><INTEGER name=\"b\">2</INTEGER><INTEGER name=\"a\">3</INTEGER></R>",
            "<R b=\"2\" a=\"3\" />",
        };
        // Searched for rather than compared whole, because the memory text also begins with the
        // declaration.
        EXPECT_NE(std::string::npos, ToMemoryText(xml).find(expected[mode])) << ToMemoryText(xml);
    }
}

TEST(XmlDataObject, DuplicateNamesReadAndRemoveTheFirst)
{
    // Reads and removals both act on the first element with the name: the first read gives 1, and
    // the one after the first removal gives 2.
    CXmlDataObject* xml = NewLoaded("<Root><x>1</x><x>2</x></Root>");
    int value = 0;
    EXPECT_TRUE(xml->ReadInt("x", value));
    EXPECT_EQ(1, value);
    EXPECT_TRUE(xml->RemoveValue("x"));
    EXPECT_TRUE(xml->ReadInt("x", value));
    EXPECT_EQ(2, value);
    EXPECT_TRUE(xml->RemoveValue("x"));
    EXPECT_FALSE(xml->HasValue("x"));
    EXPECT_TRUE(xml->RemoveValue("x")) << "removing a missing value still succeeds";
    delete xml;
}

TEST(XmlDataObject, NamesAreCaseSensitive)
{
    CXmlDataObject xml("Root", 1);
    xml.WriteInt("Gain", 1);
    int value = 0;
    EXPECT_FALSE(xml.ReadInt("gain", value));
    EXPECT_FALSE(xml.HasValue("GAIN"));
    EXPECT_TRUE(xml.HasValue("Gain"));
}

// In mode 1 the tag only records the writer's type: an INTEGER written as 7 reads back through
// ReadFloat as 7.0f.
TEST(XmlDataObject, TypedModeFindsValuesByTheirNameAttributeWhateverTheTag)
{
    CXmlDataObject xml("Root", 1);
    xml.WriteInt("x", 7);
    float f = 0.0f;
    EXPECT_TRUE(xml.ReadFloat("x", f));
    EXPECT_EQ(7.0f, f);

    // Elements without the attribute are skipped, and a tag alone does not name a value.
    CXmlDataObject* loaded = NewLoaded("<Root><y>1</y><INTEGER>2</INTEGER><BOOL name=\"y\">1</BOOL></Root>", 1);
    bool b = false;
    EXPECT_TRUE(loaded->ReadBool("y", b));
    EXPECT_TRUE(b);
    int i = 0;
    EXPECT_FALSE(loaded->ReadInt("INTEGER", i));
    delete loaded;
}

TEST(XmlDataObject, AttributeModeSeesAttributesAndChildElements)
{
    // In mode 2, HasValue matches both the attribute a and the child element named child.
    CXmlDataObject* xml = NewLoaded("<Root a=\"5\"><child>9</child></Root>", 2);
    EXPECT_TRUE(xml->HasValue("a"));
    EXPECT_TRUE(xml->HasValue("child"));
    EXPECT_FALSE(xml->HasValue("other"));

    char* text = nullptr;
    ASSERT_TRUE(xml->ReadString("child", text));
    EXPECT_STREQ("", text) << "a child element has no attribute text";
    delete[] text;

    int value = 0;
    // The child is found but has no attribute text, and an empty text fails a numeric read.
    EXPECT_FALSE(xml->ReadInt("child", value));
    EXPECT_TRUE(xml->ReadInt("a", value));
    EXPECT_EQ(5, value);

    // A write replaces both the attribute and an element of the same name.
    EXPECT_TRUE(xml->WriteInt("child", 4));
    // The loaded text had no declaration, and the saved text has none either. The child element is
    // gone and child is now an attribute after a.
    EXPECT_EQ("<Root a=\"5\" child=\"4\" />", ToMemoryText(*xml));
    xml->Clear();
    EXPECT_EQ("<Root />", ToMemoryText(*xml));
    delete xml;
}

TEST(XmlDataObject, ClearEmptiesTheCurrentElementOnly)
{
    CXmlDataObject xml("Root", 0);
    xml.WriteInt("a", 1);
    // Writes the nested state's values into the root, so the Clear below has more than one value
    // to remove.
    CRecord::Sample().state.Serialize(xml);
    xml.Clear();
    // Only the root element remains, written as an empty element after the declaration.
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"utf-8\" ?><Root />", ToMemoryText(xml));
    EXPECT_TRUE(xml.WriteInt("b", 2));
    EXPECT_TRUE(xml.HasValue("b"));
}

TEST(XmlDataObject, NestedObjectsAreReadThroughTheirOwnElement)
{
    struct CNested : public ISerializable
    {
        int depth = 0;
        int leafValue = 0;
        // Builds a chain of objects named inner that is depth deep, with leaf=42 in the innermost
        // one.
        bool Serialize(IWriteDataStream& stream) const override
        {
            if (depth == 0)
                return stream.WriteInt("leaf", 42);
            CNested inner;
            inner.depth = depth - 1;
            return stream.WriteObject("inner", inner);
        }
        // Tries leaf first; otherwise it descends into inner and counts one level on the way back
        // up, so depth is rebuilt from the nesting.
        bool DeSerialize(const IReadDataStream& stream) override
        {
            if (stream.ReadInt("leaf", leafValue))
                return true;
            CNested inner;
            const bool ok = stream.ReadObject("inner", inner);
            leafValue = inner.leafValue;
            depth = inner.depth + 1;
            return ok;
        }
    };
    for (int mode = 0; mode <= 2; ++mode)
    {
        CXmlDataObject xml("Root", mode);
        CNested outer;
        outer.depth = 5;
        ASSERT_TRUE(xml.WriteObject("top", outer));
        const std::string text = ToMemoryText(xml);
        CXmlDataObject* loaded = NewLoaded(text, mode);
        CNested back;
        EXPECT_TRUE(loaded->ReadObject("top", back));
        EXPECT_EQ(42, back.leafValue);
        EXPECT_EQ(5, back.depth);
        CNested none;
        // At the root only top exists; leaf lies six levels down, so reading it as an object
        // fails.
        EXPECT_FALSE(loaded->ReadObject("leaf", none));
        delete loaded;
    }
}

// ----- Loads that fail -----------------------------------------------------------------------

std::string Nested(int depth)
{
    // depth opening a tags followed by as many closing tags, for example <a><a></a></a> for depth
    // 2.
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text;
}

std::string Repeated(const char* piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

struct CBadInput
{
    const char* what;
    std::string bytes;
};

std::vector<CBadInput> BadInputs()
{
    // The inputs built with an explicit length keep their embedded NULs: the UTF-16 sample is 10
    // bytes, <a>\0</a> is 8, and <Preset><v>1\0</v></Preset> is 26.
    return {
        {"empty", ""},
        {"declaration only", "<?xml version=\"1.0\" encoding=\"utf-8\" ?>"},
        {"truncated", "<?xml version=\"1.0\" ?><Preset><version>3</version><state><enabled>1"},
        {"mismatched end tag", "<Preset><version>3</vers></Preset>"},
        {"bad attribute", "<Preset a=\"1><b/></Preset>"},
        {"text only", "just some words"},
        {"invalid element name", "<Preset><0>1</0></Preset>"},
        {"utf-16", std::string("\xFF\xFE<\0P\0/\0>\0", 10)},
        // Bytes that contradict the declared (or, undeclared, the default) encoding.
        {"latin-1 bytes declared utf-8",
         "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Preset><version>3</version><name>caf\xE9</name></Preset>"},
        {"latin-1 bytes undeclared", "<Preset><version>3</version><name>caf\xE9</name></Preset>"},
        {"8-bit byte declared ascii",
         "<?xml version=\"1.0\" encoding=\"US-ASCII\" ?><Preset><version>3</version><name>caf\xE9</name></Preset>"},
        {"8-bit byte in a code page",
         "<?xml version=\"1.0\" encoding=\"windows-1252\" ?><Preset><version>3</version><name>\x80</name></Preset>"},
        {"overlong utf-8", "<Preset><name>\xC0\xAF</name></Preset>"},
        {"utf-8 surrogate", "<Preset><name>\xED\xA0\x80</name></Preset>"},
        // Found by fuzzing: the XML library's stream reader failed an assertion on these.
        {"end tag running into character data", "<a></b<![CDATA[x>"},
        {"fuzzed typed preset",
         "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Preset><INTEGER name=\"version\">3</INTEGER>"
         "<STRING name=\"name\">Init</STRING><FLs\"><INTEGER name=\"count\">2</INTEGER><OBJECT name=\"0\">"
         "<STRING name=\xEF\xBB\xBF\"name\">x</STRING><STRING name=\"value\">1</STRING></OBJECT></OBJ"
         "<![CDATA[ECT></Preset>\n"},
        {"NUL inside an open element", std::string("<a>\0</a>", 8)},
        {"cut utf-8 sequence", "<Preset><name>x</name></Preset>\xE2\x82"},
        {"embedded NUL", std::string("<Preset><v>1\0</v></Preset>", 26)},
        {"deep nesting", Nested(100000)},
        {"deep unclosed nesting", Repeated("<a>", 100000)},
        {"run of angle brackets", Repeated("<", 300000)},
        {"deep nesting behind quoted slashes", Repeated("<a x=\"/>\">", 100000)},
    };
}

// A damaged preset or state must fail to load, and a target read from the failed stream
// keeps every value it had.
TEST(XmlDataObject, DamagedTextFailsToLoadFromMemoryAndReadsNothing)
{
    for (const CBadInput& bad : BadInputs())
    {
        SCOPED_TRACE(bad.what);
        CXmlDataObject xml("Preset", 0);
        // A value written before the load shows that a failed load drops the earlier content too:
        // afterwards version can no longer be found.
        xml.WriteInt("version", 1);
        EXPECT_FALSE(xml.LoadFromMemory(bad.bytes.data(), static_cast<int>(bad.bytes.size())));

        // With no document, DeSerialize fails, and no field of the target changes from the sample
        // values.
        CRecord target = CRecord::Sample();
        EXPECT_FALSE(target.DeSerialize(xml));
        EXPECT_TRUE(target == CRecord::Sample());
        EXPECT_FALSE(xml.HasValue("version"));
        // Writes and removals fail as well once a load has failed. Clear must still return
        // normally, and SaveToMemory still succeeds.
        EXPECT_FALSE(xml.WriteInt("version", 2));
        EXPECT_FALSE(xml.RemoveValue("version"));
        xml.Clear();
        char* text = nullptr;
        EXPECT_TRUE(xml.SaveToMemory(text));
        delete[] text;
    }
}

TEST_F(XmlDataObjectFiles, DamagedOrUnreadableFilesFailToLoad)
{
    int index = 0;
    for (const CBadInput& bad : BadInputs())
    {
        SCOPED_TRACE(bad.what);
        // A distinct file per input, so each case is loaded from its own bytes.
        const std::string path = Path(("bad" + std::to_string(index++) + ".xml").c_str());
        WriteFileBytes(path, bad.bytes);
        CXmlDataObject xml("Preset", 0);
        EXPECT_FALSE(xml.LoadFile(path.c_str()));
        int value = 5;
        EXPECT_FALSE(xml.ReadInt("version", value));
        EXPECT_EQ(5, value);
    }

    CXmlDataObject xml("Preset", 0);
    EXPECT_FALSE(xml.LoadFile((m_dir + "/missing.xml").c_str()));
    // Besides damaged texts: a missing file, a null path, a folder, an empty device file, and a
    // save into a folder that does not exist.
    EXPECT_FALSE(xml.LoadFile(nullptr));
    // The folder is removed again in TearDown.
    ASSERT_EQ(0, mkdir((m_dir + "/sub").c_str(), 0700));
    EXPECT_FALSE(xml.LoadFile((m_dir + "/sub").c_str())) << "a folder is not a document";
    EXPECT_FALSE(xml.LoadFile("/dev/null"));
    EXPECT_FALSE(xml.SaveFile((m_dir + "/no/such/folder.xml").c_str()));
}

// A document in ISO-8859-1 is read as the XML library detects it, and every string the
// system gets from it is UTF-8, names included; saved again, it declares UTF-8 and reads back
// the same.
TEST_F(XmlDataObjectFiles, ALatin1DocumentReadsAsUtf8AndRoundTrips)
{
    // Latin-1 bytes (for example 0xE9) appear in text, in an element name, in an attribute name
    // and in an attribute value, together with character references and CRLF line ends.
    const std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n"
                               "<Preset>\r\n"
                               "    <name>\xC9t\xE9 \xE0 Montr\xE9\x61l</name>\r\n"
                               "    <caf\xE9>3</caf\xE9>\r\n"
                               "    <symbols>&#233;&#8364;\xA9</symbols>\r\n"
                               "    <attributes r\xE9glage=\"\xFC\" />\r\n"
                               "</Preset>\r\n";
    // Each Latin-1 byte of 0x80 or above becomes two UTF-8 bytes: 0xC9 becomes C3 89, and 0xE9
    // becomes C3 A9.
    const char* name = "\xC3\x89t\xC3\xA9 \xC3\xA0 Montr\xC3\xA9\x61l";
    // &#233; gives C3 A9, &#8364; gives E2 82 AC, and the raw byte 0xA9 gives C2 A9.
    const char* symbols = "\xC3\xA9\xE2\x82\xAC\xC2\xA9";

    auto expectUtf8 = [&](CXmlDataObject& xml) {
        char* text = nullptr;
        ASSERT_TRUE(xml.ReadString("name", text));
        EXPECT_STREQ(name, text);
        delete[] text;
        int value = 0;
        EXPECT_TRUE(xml.ReadInt("caf\xC3\xA9", value));
        EXPECT_EQ(3, value);
        ASSERT_TRUE(xml.ReadString("symbols", text));
        EXPECT_STREQ(symbols, text);
        delete[] text;
        struct CAttributes : public ISerializable
        {
            std::string value;
            bool Serialize(IWriteDataStream&) const override { return true; }
            bool DeSerialize(const IReadDataStream& stream) override
            {
                char* text = nullptr;
                if (!stream.ReadString("r\xC3\xA9glage", text))
                    return false;
                value = text;
                delete[] text;
                return true;
            }
        };
        // Mode 0 does not see attributes as values, so the document is saved to memory and
        // reloaded in mode 2; a length of 0 reads the text up to its NUL.
        CXmlDataObject attributes("Preset", 2);
        ASSERT_TRUE(attributes.LoadFromMemory(ToMemoryText(xml).c_str(), 0));
        CAttributes read;
        EXPECT_TRUE(attributes.ReadObject("attributes", read));
        EXPECT_EQ("\xC3\xBC", read.value);
    };

    const std::string path = Path("latin1.xml");
    WriteFileBytes(path, latin1);
    CXmlDataObject fromFile("Preset", 0);
    ASSERT_TRUE(fromFile.LoadFile(path.c_str()));
    expectUtf8(fromFile);
    CXmlDataObject fromMemory("Preset", 0);
    ASSERT_TRUE(fromMemory.LoadFromMemory(latin1.c_str(), 0));
    expectUtf8(fromMemory);

    const std::string saved = ToMemoryText(fromFile);
    // find returning 0 means the UTF-8 declaration begins the saved text.
    EXPECT_EQ(0u, saved.find("<?xml version=\"1.0\" encoding=\"utf-8\" ?>")) << saved;
    CXmlDataObject again("Preset", 0);
    ASSERT_TRUE(again.LoadFromMemory(saved.c_str(), 0));
    expectUtf8(again);
    const std::string resavedPath = Path("resaved.xml");
    ASSERT_TRUE(fromFile.SaveFile(resavedPath.c_str()));
    CXmlDataObject fromResaved("Preset", 0);
    ASSERT_TRUE(fromResaved.LoadFile(resavedPath.c_str()));
    expectUtf8(fromResaved);
}

// Character references mean the same character whatever the document's encoding, and an
// ASCII text is the same in every encoding that keeps ASCII.
TEST(XmlDataObject, CharacterReferencesGiveUtf8InEveryAcceptedEncoding)
{
    // Undeclared, UTF-8, ASCII, a code page, and Latin-1 under its alias latin1.
    const char* declarations[] = {
        "", "<?xml version=\"1.0\" encoding=\"utf-8\" ?>", "<?xml version=\"1.0\" encoding=\"US-ASCII\" ?>",
        "<?xml version=\"1.0\" encoding=\"windows-1252\" ?>", "<?xml version=\"1.0\" encoding=\"latin1\" ?>"};
    for (const char* declaration : declarations)
    {
        SCOPED_TRACE(declaration);
        // &#233; is decimal and &#x20AC; is hexadecimal; they should give é and the euro sign as
        // UTF-8.
        const std::string text = std::string(declaration) + "<Preset><name>caf&#233; &#x20AC;</name></Preset>";
        CXmlDataObject xml("Preset", 0);
        ASSERT_TRUE(xml.LoadFromMemory(text.c_str(), 0));
        char* name = nullptr;
        ASSERT_TRUE(xml.ReadString("name", name));
        EXPECT_STREQ("caf\xC3\xA9 \xE2\x82\xAC", name);
        delete[] name;
    }
}

TEST_F(XmlDataObjectFiles, AByteOrderMarkAndFourByteCharactersLoad)
{
    const std::string path = Path("bom.xml");
    WriteFileBytes(path,
                   "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\" ?><Preset><s>\xF0\x9F\x8E\xB8</s></Preset>");
    CXmlDataObject xml("Preset", 0);
    ASSERT_TRUE(xml.LoadFile(path.c_str()));
    char* text = nullptr;
    ASSERT_TRUE(xml.ReadString("s", text));
    EXPECT_STREQ("\xF0\x9F\x8E\xB8", text);
    delete[] text;
}

TEST(XmlDataObject, ContentAfterTheRootOrItsNulIsIgnored)
{
    // The first 15 characters are the whole document; a NUL and further markup follow it.
    const char text[] = "<a><v>1</v></a>\0<b>garbage";
    // The full length (which includes the NUL and the garbage), 0 (up to the NUL), and 16 (the
    // document plus its NUL) must all load the same document.
    for (int length : {static_cast<int>(sizeof text - 1), 0, 16})
    {
        SCOPED_TRACE(length);
        CXmlDataObject xml("a", 0);
        ASSERT_TRUE(xml.LoadFromMemory(text, length));
        int value = 0;
        EXPECT_TRUE(xml.ReadInt("v", value));
        EXPECT_EQ(1, value);
    }
    CXmlDataObject xml("a", 0);
    EXPECT_TRUE(xml.LoadFromMemory("<a/>trailing words", 0));
}

TEST(XmlDataObject, NestingUpToTheLimitLoads)
{
    CXmlDataObject xml("Root", 0);
    // Exactly kMaxDepth levels load, and one level more fails.
    EXPECT_TRUE(xml.LoadFromMemory(Nested(CXmlDataObject::kMaxDepth).c_str(), 0));
    EXPECT_FALSE(xml.LoadFromMemory(Nested(CXmlDataObject::kMaxDepth + 1).c_str(), 0));
    // Comments, character data and quoted attribute values hold no elements.
    std::string text = "<Root><!-- <a><a><a> --><![CDATA[<a><a>]]><b x=\"<a>\" y='<a>'/>";
    for (int i = 0; i < CXmlDataObject::kMaxDepth + 10; ++i)
        text += "<c/><!--<d>--><?pi <e>?>";
    text += "</Root>";
    EXPECT_TRUE(xml.LoadFromMemory(text.c_str(), 0));
}

// A stored count is taken from the file: a huge one must fail rather than loop or allocate.
TEST(XmlDataObject, AHugeStoredCountFailsCleanly)
{
    // 2000000000 is stored under ItemsCount inside the memory element, which is read into a
    // CMemDataObject.
    CXmlDataObject* xml = NewLoaded("<Root><memory><ItemsCount>2000000000</ItemsCount></memory></Root>");
    CMemDataObject memory;
    memory.WriteInt("kept", 1);
    EXPECT_FALSE(xml->ReadObject("memory", memory));
    delete xml;
}

TEST(XmlDataObject, NoLoadedDocumentMeansEveryOperationFails)
{
    // A null root name leaves the object without a document, so every read, write, lookup and
    // removal fails, and Clear must return without effect.
    CXmlDataObject xml(nullptr, 0);
    int value = 1;
    EXPECT_FALSE(xml.ReadInt("a", value));
    EXPECT_FALSE(xml.WriteInt("a", value));
    EXPECT_FALSE(xml.WriteString("a", "x"));
    EXPECT_FALSE(xml.WriteData("a", "x", 1));
    CState state;
    EXPECT_FALSE(xml.WriteObject("a", state));
    EXPECT_FALSE(xml.ReadObject("a", state));
    EXPECT_FALSE(xml.HasValue("a"));
    EXPECT_FALSE(xml.RemoveValue("a"));
    xml.Clear();

    // A detached base object built on a null element: a failed read leaves value at 1.
    CXmlBaseDataObject detached(nullptr, 2);
    EXPECT_FALSE(detached.WriteBool("a", true));
    EXPECT_FALSE(detached.ReadInt("a", value));
    EXPECT_EQ(1, value);
}

TEST(XmlDataObject, ALoadKeepsTheModeAndIgnoresTheRootName)
{
    CXmlDataObject writer("GlobalSettings", 1);
    writer.WriteInt("x", 3);
    const std::string text = ToMemoryText(writer);

    CXmlDataObject typed("Other", 1);
    // Loading keeps the object's own mode and root name; the Other root name is no obstacle.
    ASSERT_TRUE(typed.LoadFromMemory(text.c_str(), 0));
    int value = 0;
    EXPECT_TRUE(typed.ReadInt("x", value));
    EXPECT_EQ(3, value);

    CXmlDataObject plain("Other", 0);
    ASSERT_TRUE(plain.LoadFromMemory(text.c_str(), 0));
    // Mode 0 looks for an element named x, but the mode 1 text stores x only in a name attribute.
    EXPECT_FALSE(plain.ReadInt("x", value)) << "mode 0 looks for an element named x";
}

} // namespace
