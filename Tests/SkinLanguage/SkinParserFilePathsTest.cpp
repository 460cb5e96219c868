/*
 * Checks how the skin parser turns attribute values into file paths under its root folder, and how
 * it caches answers about whether files exist. Each table case writes its listed files into the
 * fixture folder and sets that folder as the parser's root through the serialized public state. It
 * then calls one of three lookup helpers and compares the answer with the expected path made
 * absolute by prepending the root, or with the text "null". CParts turns comma-separated text into
 * the name-part vector those helpers take, and Take copies and frees the string they return.
 */
#include "Tavro/SkinEngine/Language/CSkinParser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/TDynamicVector.h"
#include "Tavro/Core/TMemoryCopier.h"
#include "Tavro/Serialization/CMemDataObject.h"
#include "SkinLanguageTestSupport.h"
#include "SkinParserTestSupport.h"

namespace {

using Tavro::SkinEngine::CSkinParser;
using Tavro::Tests::Attributes;
using Tavro::Tests::CSkinParserFixture;

using TParts =
    Tavro::Core::TDynamicVector<const char*, Tavro::Core::CStepGrowthStrategy, Tavro::Core::TMemoryCopier<const char*>>;

// Name parts from "image,_mouse" ("" gives none).
class CParts
{
public:
    // Splits at every comma, so "image,_mouse" gives two parts. An empty text never enters the
    // loop and gives no parts, and a trailing comma adds no empty part because start then equals
    // the size.
    explicit CParts(const std::string& text)
    {
        size_t start = 0;
        while (start < text.size())
        {
            size_t end = text.find(',', start);
            if (end == std::string::npos)
                end = text.size();
            m_texts.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        // The vector is sized only after every string is stored, so the c_str pointers taken below
        // point into m_texts, which is not changed afterwards.
        m_parts.SetCount(static_cast<int32_t>(m_texts.size()));
        for (size_t i = 0; i < m_texts.size(); ++i)
            m_parts.GetAt(static_cast<int32_t>(i)) = m_texts[i].c_str();
    }
    // The reference is valid only while this object lives. The test calls it on a temporary that
    // lasts to the end of the full expression, which covers the parser call.
    const CSkinParser::TNameParts& Get() const { return m_parts; }

private:
    std::vector<std::string> m_texts;
    TParts m_parts;
};

// Points the parser's root folder at root, as a collection item's parser is given it.
void SetRootFolder(CSkinParser& parser, const std::string& root)
{
    // Both keys are written because DeSerialize reports false when currentFile is missing, as the
    // last test shows. The root must end with a separator, since "skin.xml" is appended to it
    // directly.
    Tavro::Serialization::CMemDataObject state;
    state.WriteString("rootFilePath", root.c_str());
    state.WriteString("currentFile", (root + "skin.xml").c_str());
    // ASSERT_TRUE inside a void helper ends only this helper, not the calling test.
    ASSERT_TRUE(parser.m_publicState.DeSerialize(state));
}

// Takes ownership of a string allocated with new[], copies it and frees it. A null answer becomes
// "null" so it compares with the table's sentinel.
std::string Take(char* path)
{
    if (path == nullptr)
        return "null";
    const std::string text(path);
    delete[] path;
    return text;
}

enum EHelper
{
    eFile,
    eVariant,
    eWithSuffix
};

struct SPathCase
{
    const char* name;
    EHelper helper;
    const char* attributes;
    const char* parts;              // name parts (eWithSuffix: the name)
    const char* suffixes;           // suffix parts (eWithSuffix: attribute suffix, then file suffix)
    std::vector<std::string> files; // existing files, relative to the root folder
    const char* expected;           // relative to the root folder, or "null"
};

// For "MouseVariantOfTheBase", "a.png" with the part "_mouse" gives the candidate "a_mouse.png",
// which exists and wins over "a.png". The five "image,_mouse,_mask" cases each leave out the files
// of the earlier winners, exposing the order m_mask.png, a_mouse_mask.png, m.png, a_mouse.png,
// a.png. In "ADotInAFolderTakesTheSuffix" the suffix goes before the dot of "v1.0".
const SPathCase kPathCases[] = {
    // The whole attribute is returned untested; fallbacks come in the documented order.
    {"WholeAttributeUntested", eFile, "image_mouse=m.png,image=a.png", "image,_mouse", "", {}, "m.png"},
    {"MouseVariantOfTheBase", eFile, "image=a.png", "image,_mouse", "", {"a_mouse.png", "a.png"}, "a_mouse.png"},
    {"BaseWhenNoVariantExists", eFile, "image=a.png", "image,_mouse", "", {"a.png"}, "a.png"},
    {"NullWhenNothingExists", eFile, "image=a.png", "image,_mouse", "", {}, "null"},
    {"MaskOfTheMouseAttributeFirst",
     eFile,
     "image=a.png,image_mouse=m.png",
     "image,_mouse,_mask",
     "",
     {"m_mask.png", "a_mouse_mask.png"},
     "m_mask.png"},
    {"ThenTheBaseWithBothSuffixes",
     eFile,
     "image=a.png,image_mouse=m.png",
     "image,_mouse,_mask",
     "",
     {"a_mouse_mask.png", "m.png"},
     "a_mouse_mask.png"},
    {"ThenTheMouseAttributeItself",
     eFile,
     "image=a.png,image_mouse=m.png",
     "image,_mouse,_mask",
     "",
     {"m.png", "a_mouse.png", "a.png"},
     "m.png"},
    {"ThenTheBaseWithTheMouseSuffix",
     eFile,
     "image=a.png,image_mouse=m.png",
     "image,_mouse,_mask",
     "",
     {"a_mouse.png", "a.png"},
     "a_mouse.png"},
    {"ThenTheBase", eFile, "image=a.png,image_mouse=m.png", "image,_mouse,_mask", "", {"a.png"}, "a.png"},
    {"ADotInAFolderTakesTheSuffix", eFile, "image=v1.0/a", "image,_mouse", "", {"v1_mouse.0/a"}, "v1_mouse.0/a"},
    {"WithoutADotEveryCandidateIsThePath", eFile, "image=a", "image,_mouse", "", {"a"}, "a"},
    {"ParentFoldersStay", eFile, "image=../common/a.png", "image", "", {}, "../common/a.png"},
    {"SeparatorsAreNormalised", eFile, "image=img\\\\\\\\a.png", "image", "", {}, "img/a.png"},
    // Variants never fall back to the bare base file.
    {"VariantMask", eVariant, "image=a.png", "image", "_mask", {"a_mask.png", "a.png"}, "a_mask.png"},
    {"VariantNeverTheBase", eVariant, "image=a.png", "image", "_mask", {"a.png"}, "null"},
    {"VariantWholeAttributeUntested", eVariant, "image_mouse_mask=x.png", "image", "_mouse,_mask", {}, "x.png"},
    {"VariantMouseAttributeWithMask",
     eVariant,
     "image=a.png,image_mouse=m.png",
     "image",
     "_mouse,_mask",
     {"m_mask.png", "a_mouse_mask.png"},
     "m_mask.png"},
    {"VariantBaseWithBothSuffixes",
     eVariant,
     "image=a.png,image_mouse=m.png",
     "image",
     "_mouse,_mask",
     {"a_mouse_mask.png", "a_mask.png"},
     "a_mouse_mask.png"},
    {"VariantMaskAttribute",
     eVariant,
     "image=a.png,image_mask=k.png",
     "image",
     "_mouse,_mask",
     {"k.png", "a_mask.png"},
     "k.png"},
    {"VariantBaseWithTheLastSuffix",
     eVariant,
     "image=a.png",
     "image",
     "_mouse,_mask",
     {"a_mask.png", "a_mouse.png"},
     "a_mask.png"},
    {"VariantWithoutSuffixesIsTheAttribute", eVariant, "image=a.png", "image", "", {}, "a.png"},
    // The suffix helper tests nothing.
    {"SuffixAttribute", eWithSuffix, "cursor_hot=h.png,cursor=c.png", "cursor", "_hot,_h", {}, "h.png"},
    {"SuffixInsertedUntested", eWithSuffix, "cursor=c.png", "cursor", "_hot,_h", {}, "c_h.png"},
    {"SuffixAbsent", eWithSuffix, "other=c.png", "cursor", "_hot,_h", {}, "null"},
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const SPathCase& c, std::ostream* os)
{
    *os << c.name;
}

class FilePathAttributes : public ::testing::TestWithParam<SPathCase>
{
};

TEST_P(FilePathAttributes, FindTheDocumentedCandidate)
{
    const SPathCase& c = GetParam();
    CSkinParserFixture fixture;
    CSkinParser& parser = fixture.Parser();
    const std::string root = fixture.Folder().GetPath();
    SetRootFolder(parser, root);
    // Each listed file is created with the content "x"; only its existence matters to the lookups.
    for (const std::string& file : c.files)
        fixture.Folder().Write(file, "x");

    std::string attributeText = c.attributes;
    const auto attributes = Attributes(attributeText);
    std::string found;
    if (c.helper == eFile)
    {
        found = Take(parser.GetFilePathAttribute(attributes, CParts(c.parts).Get()));
    }
    else if (c.helper == eVariant)
    {
        found = Take(parser.GetVariantFilePathAttribute(attributes, CParts(c.parts).Get(), CParts(c.suffixes).Get()));
    }
    else
    {
        // The suffixes are split at the first comma, so "_hot,_h" gives "_hot" for the attribute
        // name and "_h" for the file name. Without a comma both substrings would be the whole
        // text, since npos + 1 wraps to 0.
        const std::string suffixes = c.suffixes;
        const size_t comma = suffixes.find(',');
        found = Take(parser.GetFilePathAttributeWithSuffix(attributes, c.parts, suffixes.substr(0, comma).c_str(),
                                                           suffixes.substr(comma + 1).c_str()));
    }
    // Expected paths are stored relative, so the root is prepended except for the "null" sentinel.
    EXPECT_EQ(c.expected == std::string("null") ? "null" : root + c.expected, found);
}

INSTANTIATE_TEST_SUITE_P(Table, FilePathAttributes, ::testing::ValuesIn(kPathCases),
                         [](const ::testing::TestParamInfo<SPathCase>& info) { return info.param.name; });

TEST(FilePathAttributes, ExistenceAnswersAreCachedUntilCleared)
{
    CSkinParserFixture fixture;
    CSkinParser& parser = fixture.Parser();
    const std::string path = fixture.Folder().PathOf("late.png");
    // The file does not exist yet, so false is the first answer, and it is cached.
    EXPECT_FALSE(parser.FileExists(path.c_str()));
    fixture.Folder().Write("late.png", "x");
    EXPECT_FALSE(parser.FileExists(path.c_str())) << "the first answer is kept";
    EXPECT_TRUE(fixture.Parse("<SKIN/>")) << "a parse does not clear the cache";
    EXPECT_FALSE(parser.FileExists(path.c_str()));
    // Only this call drops the cached answers, so the next check sees the file written above.
    parser.ClearFileExistsCache();
    EXPECT_TRUE(parser.FileExists(path.c_str()));
    EXPECT_FALSE(parser.FileExists(""));
    EXPECT_FALSE(parser.FileExists(nullptr));
}

TEST(FilePathAttributes, ThePublicStateCarriesTheRootFolderToAnotherParser)
{
    CSkinParserFixture fixture;
    CSkinParser& parser = fixture.Parser();
    // The folder need not exist, because with a single name part the whole attribute is returned
    // untested, as in "WholeAttributeUntested".
    SetRootFolder(parser, "/skins/s1/");
    Tavro::Serialization::CMemDataObject state;
    ASSERT_TRUE(parser.m_publicState.Serialize(state));

    CSkinParserFixture item;
    ASSERT_TRUE(item.Parser().m_publicState.DeSerialize(state));
    EXPECT_EQ("/skins/s1/a.png",
              Take(item.Parser().GetFilePathAttribute(Attributes("image=a.png"), CParts("image").Get())));

    // A state without the current file still sets the root folder, and reports the gap.
    Tavro::Serialization::CMemDataObject partial;
    partial.WriteString("rootFilePath", "/other/");
    // Returns false because currentFile is absent, yet the lookup below already uses "/other/" as
    // the root.
    EXPECT_FALSE(item.Parser().m_publicState.DeSerialize(partial));
    EXPECT_EQ("/other/a.png",
              Take(item.Parser().GetFilePathAttribute(Attributes("image=a.png"), CParts("image").Get())));
}

} // namespace
