// Hostile texts against an unreadable page: every text handed to the XML library, and the
// caller's own bytes, end right before a page that crashes the test when read. The XML library
// is not built with the sanitizers, so a read past the end of its text would otherwise go
// unnoticed. The texts end inside a multi-byte character, whose lead byte announces more
// bytes than are left: a reading that steps over the announced length runs past the end.
#include "Tavro/Serialization/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <tuple>

using namespace Tavro::Serialization;

namespace {

// size bytes at the very end of readable pages, followed by one unreadable page.
class CGuardedBytes
{
public:
    CGuardedBytes(const char* bytes, size_t size)
    {
        const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        const size_t readable = (size + page - 1) / page * page + page;
        m_length = readable + page;
        void* map = mmap(nullptr, m_length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (map == MAP_FAILED)
            return;
        m_map = static_cast<char*>(map);
        if (mprotect(m_map + readable, page, PROT_NONE) != 0)
        {
            munmap(m_map, m_length);
            m_map = nullptr;
            return;
        }
        m_bytes = m_map + readable - size;
        std::memcpy(m_bytes, bytes, size);
    }
    ~CGuardedBytes()
    {
        if (m_map != nullptr)
            munmap(m_map, m_length);
    }
    CGuardedBytes(const CGuardedBytes&) = delete;
    CGuardedBytes& operator=(const CGuardedBytes&) = delete;

    // Null when the pages could not be set up.
    const char* Bytes() const { return m_bytes; }

private:
    char* m_map = nullptr;
    char* m_bytes = nullptr;
    size_t m_length = 0;
};

// The data object's text placement: each text the XML library parses goes against the guard.
CGuardedBytes* g_placed = nullptr;
int g_placements = 0;

const char* PlaceAgainstGuardPage(const char* bytes, size_t size)
{
    delete g_placed;
    g_placed = new CGuardedBytes(bytes, size);
    ++g_placements;
    return g_placed->Bytes();
}

class CGuardPagePlacement
{
public:
    CGuardPagePlacement()
    {
        g_placements = 0;
        CXmlDataObject::SetTextPlacementForTesting(&PlaceAgainstGuardPage);
    }
    ~CGuardPagePlacement()
    {
        CXmlDataObject::SetTextPlacementForTesting(nullptr);
        delete g_placed;
        g_placed = nullptr;
    }
};

// Every declared encoding the loader tells apart: UTF-8 (named, misnamed, implied by a byte
// order mark, or undeclared), ISO-8859-1, and the others read as ASCII.
struct CDeclaration
{
    const char* name;
    const char* text;
};

const CDeclaration kDeclarations[] = {
    {"Undeclared", ""},
    {"Utf8", "<?xml version=\"1.0\" encoding=\"utf-8\"?>"},
    {"Utf8NoDash", "<?xml version=\"1.0\" encoding=\"UTF8\"?>"},
    {"NoEncoding", "<?xml version=\"1.0\"?>"},
    {"ByteOrderMark", "\xEF\xBB\xBF<?xml version=\"1.0\"?>"},
    {"Latin1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"},
    {"Ascii", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>"},
    {"CodePage", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>"},
};

// Where the text ends: the cut character is appended to each.
struct CPlace
{
    const char* name;
    const char* text;
};

const CPlace kPlaces[] = {
    {"ElementName", "<a"},
    {"NestedElementName", "<a><b"},
    {"FirstAttributeName", "<a b"},
    {"LaterAttributeName", "<a b=\"1\" c"},
    {"AttributeValue", "<a b=\""},
    {"SingleQuotedValue", "<a b='"},
    {"Text", "<a>x"},
    {"EndTagName", "<a>x</a"},
    {"Comment", "<a><!--"},
};

// Lead bytes announcing 2, 3 and 4 bytes, with fewer behind them.
struct CCut
{
    const char* name;
    const char* text;
};

const CCut kCuts[] = {
    {"TwoOfTwoAnnounced", "\xC4"}, {"OneOfThree", "\xE2"},          {"TwoOfThree", "\xE2\x82"},
    {"OneOfFour", "\xF0"},         {"ThreeOfFour", "\xF0\x9F\x8E"},
};

using TCutCase = std::tuple<CDeclaration, CPlace, CCut>;

class XmlDataObjectCutCharacter : public ::testing::TestWithParam<TCutCase>
{
protected:
    std::string Text() const
    {
        return std::string(std::get<0>(GetParam()).text) + std::get<1>(GetParam()).text + std::get<2>(GetParam()).text;
    }
};

// The reproducer kind: `<?xml version="1.0"?><a b="\xC4` made the XML library read past the
// end of the text. Every such text fails to load (it is truncated whatever its encoding), and
// nothing reads past its end: not the loader in the caller's bytes, not the XML library in
// the text handed to it.
TEST_P(XmlDataObjectCutCharacter, FailsToLoadWithoutReadingPastTheText)
{
    const std::string text = Text();
    const CGuardPagePlacement placement;

    const CGuardedBytes input(text.data(), text.size());
    ASSERT_NE(nullptr, input.Bytes());
    CXmlDataObject fromMemory("Preset", 0);
    EXPECT_FALSE(fromMemory.LoadFromMemory(input.Bytes(), static_cast<int>(text.size())));
    if (g_placed != nullptr)
    {
        ASSERT_NE(nullptr, g_placed->Bytes()) << "the guard page could not be set up";
    }

    char path[] = "/tmp/tavro-xml-guard-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_NE(-1, fd);
    ASSERT_EQ(static_cast<ssize_t>(text.size()), write(fd, text.data(), text.size()));
    close(fd);
    CXmlDataObject fromFile("Preset", 0);
    EXPECT_FALSE(fromFile.LoadFile(path));
    std::remove(path);
}

INSTANTIATE_TEST_SUITE_P(EveryEncodingPlaceAndCut, XmlDataObjectCutCharacter,
                         ::testing::Combine(::testing::ValuesIn(kDeclarations), ::testing::ValuesIn(kPlaces),
                                            ::testing::ValuesIn(kCuts)),
                         [](const ::testing::TestParamInfo<TCutCase>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name +
                                    "_" + std::get<2>(info.param).name;
                         });

// Sound texts that end right before the guard load as before: the padding the loader adds is
// not taken for content, and multi-byte characters up to the last byte are read whole.
TEST(XmlDataObjectGuardPage, CompleteTextsEndingAtTheGuardLoad)
{
    const CGuardPagePlacement placement;
    const struct
    {
        const char* text;
        const char* expected; // the UTF-8 text of the element "s"
    } cases[] = {
        {"<a><s>\xF0\x9F\x8E\xB8</s></a>", "\xF0\x9F\x8E\xB8"},
        {"<?xml version=\"1.0\"?><a><s b=\"\xC4\x80\">\xE2\x82\xAC</s></a>", "\xE2\x82\xAC"},
        {"\xEF\xBB\xBF<a><s>\xC3\xA9</s></a>", "\xC3\xA9"},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a><s>\xE9</s></a>", "\xC3\xA9"},
        {"<?xml version=\"1.0\" encoding=\"US-ASCII\"?><a><s>&#233;</s></a>", "\xC3\xA9"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const size_t size = std::strlen(c.text);
        const CGuardedBytes input(c.text, size);
        ASSERT_NE(nullptr, input.Bytes());
        CXmlDataObject xml("a", 0);
        ASSERT_TRUE(xml.LoadFromMemory(input.Bytes(), static_cast<int>(size)));
        char* value = nullptr;
        ASSERT_TRUE(xml.ReadString("s", value));
        EXPECT_STREQ(c.expected, value);
        delete[] value;
        EXPECT_GT(g_placements, 0) << "the text never reached the guarded placement";
        g_placements = 0;
    }
}

} // namespace
