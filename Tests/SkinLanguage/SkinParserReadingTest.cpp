/*
 * Tests how the skin parser reads files and what it leaves behind for the next parse. A table of
 * unreadable inputs checks the first logged message, then that a following good parse succeeds
 * with an empty log. HandleInclude wires an INC element to IncludeFile, so tests can show how
 * included files are named in messages, refused as roots and limited in depth. HandleCollection
 * wires COLLECTION to BeginContentRecording and EndContentRecording. The last tests use it to show
 * that a cut-short parse drops its templates and recordings, and that recorded content is stored
 * after preprocessing and replays into another parser.
 */
#include "Tavro/SkinEngine/Language/CSkinParser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Tavro/Containers/CNamedAttributes.h"
#include "Tavro/Serialization/CMemDataObject.h"
#include "Tavro/SkinEngine/Language/IParsedTemplate.h"
#include "Tavro/SkinEngine/Language/SkinLanguageLimits.h"
#include "SkinLanguageTestSupport.h"
#include "SkinParserTestSupport.h"
#include "Support/MessageLogMatcher.h"
#include "Support/SkinHandlerCommands.h"

namespace {

using Tavro::Containers::IConstNamedAttributes;
using Tavro::CoreUtilities::CMemMessageLog;
using Tavro::SkinEngine::CSkinParser;
using Tavro::SkinEngine::IParsedTemplate;
using Tavro::Tests::CSkinParserFixture;
using Tavro::Tests::LogMatches;

using Tavro::Tests::CCallEndHandler;
using CCallHandler = Tavro::Tests::CCallStartHandler;

// INC reads the file named by its "file" attribute, relative to the root folder, as the
// include elements do.
void HandleInclude(CSkinParserFixture& fixture)
{
    CSkinParser& parser = fixture.Parser();
    const std::string root = fixture.Folder().GetPath();
    // The lambda keeps the parser by reference and the root by value. A missing file attribute
    // leaves just the root folder as the path, and the handler returns whatever IncludeFile
    // returns.
    parser.SetStartElementHandler("INC", new CCallHandler([&parser, root](const IConstNamedAttributes& attributes) {
                                      const char* file = attributes.GetAttribute("file");
                                      return parser.IncludeFile((root + (file ? file : "")).c_str());
                                  }));
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    // std::string::compare clamps the length to the text, so a shorter text simply fails to match.
    // An empty prefix always matches, which the table cases with "" rely on.
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix)
{
    // The size check comes first because text.size() - suffix.size() would wrap around for a
    // shorter text.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// ---- files that cannot be read as skins --------------------------------------------------------

struct SBadInput
{
    const char* name;
    std::string content; // written as skin.xml; "<folder>" makes skin.xml a folder, "<none>" writes nothing
    const char* prefix;  // of the first message
    const char* suffix;
};

const SBadInput kBadInputs[] = {
    {"Truncated", "<SKIN><P a=\"1\">", "Fatal error line 1: ", " (skin.xml)"},
    {"Malformed", "<SKIN>\n<P>\n</SKIN>", "Fatal error line 3: ", " (skin.xml)"},
    {"NotXml", "hello, skin", "Fatal error line 1: ", " (skin.xml)"},
    {"Empty", "", "Fatal error line 1: ", " (skin.xml)"},
    {"InvalidEncoding", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SKIN a=\"\xC3\x28\xFF\"/>",
     "Fatal error line 1: ", " (skin.xml)"},
    {"UnknownEncoding", "<?xml version=\"1.0\" encoding=\"X-NONE\"?><SKIN/>", "", ""},
    {"AFolder", "<folder>", "", ": not a file"},
    {"Missing", "<none>", "", ": file does not exist"},
    {"EntityBomb",
     "<?xml version=\"1.0\"?><!DOCTYPE SKIN [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
     "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
     "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">]>"
     "<SKIN><P v=\"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\"/></SKIN>",
     "Fatal error line 1: ", " (skin.xml)"},
};

void PrintTo(const SBadInput& c, std::ostream* os)
{
    *os << c.name;
}

class SkinParserBadInput : public ::testing::TestWithParam<SBadInput>
{
};

TEST_P(SkinParserBadInput, FailsWithAMessageAndLeavesTheParserUsable)
{
    const SBadInput& c = GetParam();
    CSkinParserFixture fixture;
    std::string path = fixture.Folder().PathOf("skin.xml");
    if (c.content == "<folder>")
        std::filesystem::create_directories(path);
    else if (c.content != "<none>")
        fixture.Folder().Write("skin.xml", c.content);

    EXPECT_FALSE(fixture.Parser().ParseFile(path.c_str()));
    // Stops the test when there is no kind-0 message, since entry 0 is read next.
    ASSERT_GE(fixture.Log().CountKind(0), 1) << Tavro::Tests::DescribeMessages(fixture.Log());
    const std::string first = fixture.Log().GetEntry(0).text.GetString();
    EXPECT_TRUE(StartsWith(first, c.prefix) && EndsWith(first, c.suffix)) << first;
    if (c.content == "<none>")
    {
        // For a missing file the whole message is fixed: the path as given, followed by ": file
        // does not exist".
        EXPECT_EQ(path + ": file does not exist", first);
    }

    // Clearing the log and trace and then parsing again shows that the failed parse left nothing
    // that affects the next one.
    fixture.Log().Clear();
    fixture.Sink().Clear();
    EXPECT_TRUE(fixture.Parse("<SKIN><P/></SKIN>", "good.xml"));
    EXPECT_EQ("S:SKIN S:P E:P E:SKIN", fixture.Sink().Joined());
    EXPECT_EQ(0, fixture.Log().GetEntryCount());
}

INSTANTIATE_TEST_SUITE_P(Table, SkinParserBadInput, ::testing::ValuesIn(kBadInputs),
                         [](const ::testing::TestParamInfo<SBadInput>& info) { return info.param.name; });

TEST(SkinParserReading, AnEmptyPathIsAMissingFile)
{
    CSkinParserFixture fixture;
    EXPECT_FALSE(fixture.Parser().ParseFile(""));
    // The path is empty, so the message consists only of the fixed ": file does not exist" tail.
    EXPECT_TRUE(LogMatches(fixture.Log(), {{0, ": file does not exist"}}));
}

TEST(SkinParserReading, AnExternalDocumentTypeIsNotLoaded)
{
    CSkinParserFixture fixture;
    // The external file would define the entity; it is never read, so the reference fails.
    fixture.Folder().Write("outside.dtd", "<!ENTITY secret \"read\">");
    // The result of Parse is not checked; the test only requires that no trace entry carries the
    // external file's text.
    fixture.Parse("<?xml version=\"1.0\"?><!DOCTYPE SKIN SYSTEM \"outside.dtd\"><SKIN><P v=\"&secret;\"/></SKIN>");
    for (const std::string& entry : fixture.Sink().GetTrace())
        EXPECT_EQ(std::string::npos, entry.find("read")) << entry;
}

TEST(SkinParserReading, AHugeAttributeValueIsReadWhole)
{
    CSkinParserFixture fixture;
    // 1 << 20 gives 1,048,576 characters.
    const std::string value(1 << 20, 'v');
    EXPECT_TRUE(fixture.Parse("<SKIN><P v=\"" + value + "\"/></SKIN>"));
    // Entry 0 is S:SKIN, so entry 1 is the start of P carrying its full value.
    EXPECT_EQ("S:P{v=" + value + "}", fixture.Sink().GetTrace()[1]);
}

TEST(SkinParserReading, NamesAndValuesArriveAsUtf8)
{
    CSkinParserFixture fixture;
    // The handler is registered under the UTF-8 form of the name, so the element is dispatched
    // only if the parser converts the ISO-8859-1 name.
    fixture.Handle("\xC3\xA9l\xC3\xA9ment");
    EXPECT_TRUE(
        fixture.Parse("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><SKIN><\xE9l\xE9ment v=\"\xE0\"/></SKIN>"));
    EXPECT_EQ("S:SKIN S:\xC3\xA9l\xC3\xA9ment{v=\xC3\xA0} E:\xC3\xA9l\xC3\xA9ment E:SKIN", fixture.Sink().Joined());
}

TEST(SkinParserReading, MessagesAboutAnIncludedFileNameItRelativeToTheRootFolder)
{
    CSkinParserFixture fixture;
    HandleInclude(fixture);
    fixture.Folder().Write("parts/Sub/bad.xml", "<PART>\n\n<P></PART>");
    // The first path has a doubled slash, which the message below shows collapsed. The second file
    // does not exist.
    EXPECT_FALSE(fixture.Parse("<SKIN><INC file=\"parts//Sub/bad.xml\"/><INC file=\"parts/none.xml\"/><P/></SKIN>"));
    ASSERT_EQ(2, fixture.Log().CountKind(0)) << Tavro::Tests::DescribeMessages(fixture.Log());
    // The two kind-0 messages sit at entries 1 and 2. The parse error names the included file
    // relative to the root, while the missing file is named by its full path.
    const std::string first = fixture.Log().GetEntry(1).text.GetString();
    EXPECT_TRUE(StartsWith(first, "Fatal error line 3: ") && EndsWith(first, " (parts/Sub/bad.xml)")) << first;
    EXPECT_EQ(fixture.Folder().PathOf("parts/none.xml: file does not exist"),
              fixture.Log().GetEntry(2).text.GetString());
    // After the included file the top-level file goes on with its own reader.
    EXPECT_EQ("S:P E:P", fixture.Sink().GetTrace()[fixture.Sink().GetTrace().size() - 3] + " " +
                             fixture.Sink().GetTrace()[fixture.Sink().GetTrace().size() - 2]);
}

TEST(SkinParserReading, AnIncludedFileCannotUseTheRootName)
{
    CSkinParserFixture fixture;
    HandleInclude(fixture);
    fixture.Folder().Write("inc.xml", "<SKIN><P/></SKIN>");
    fixture.Folder().Write("part.xml", "<PART><P/></PART>");
    // Both files are read. The log gets a kind-0 message for the reserved root name and a kind-2
    // message for the unknown PART tag.
    EXPECT_FALSE(fixture.Parse("<SKIN><INC file=\"inc.xml\"/><INC file=\"part.xml\"/></SKIN>"));
    EXPECT_TRUE(LogMatches(fixture.Log(), {{0, "Invalid file: 'SKIN' is reserved for root element"},
                                           {2, "Skipping 'PART': unknown tag"}}));
    // The expected trace still dispatches the P of each included file.
    EXPECT_EQ("S:SKIN S:P E:P E:SKIN S:P E:P E:SKIN", fixture.Sink().Joined());
}

TEST(SkinParserReading, IncludesNestedTooDeeplyAreRefused)
{
    CSkinParserFixture fixture;
    HandleInclude(fixture);
    // f0 includes f1, which includes f2 ...: each file a new one, so no file is read inside itself.
    for (int i = 0; i < 40; ++i)
        fixture.Folder().Write("f" + std::to_string(i) + ".xml",
                               "<PART><INC file=\"f" + std::to_string(i + 1) + ".xml\"/></PART>");
    EXPECT_FALSE(fixture.Parse("<SKIN><INC file=\"f0.xml\"/></SKIN>"));
    EXPECT_EQ(1, fixture.Log().CountKind(0)) << Tavro::Tests::DescribeMessages(fixture.Log());
    EXPECT_EQ(0, fixture.Log().CountKind(1));
    bool found = false;
    // Scans every entry for the refusal, which names f31.xml, the 32nd file when f0 counts as the
    // first.
    for (int i = 0; i < fixture.Log().GetEntryCount(); ++i)
        found = found ||
                fixture.Log().GetEntry(i).text.Equals(
                    (fixture.Folder().PathOf("f31.xml") + ": files included too deeply (more than 32 levels)").c_str());
    EXPECT_TRUE(found) << Tavro::Tests::DescribeMessages(fixture.Log());
}

// COLLECTION records its content: the start hands attributes to BeginContentRecording (then
// once more, which a recording in progress ignores), the end keeps the recorded block.
void HandleCollection(CSkinParser& parser, std::unique_ptr<IParsedTemplate>& recorded,
                      const IConstNamedAttributes* attributes, const IConstNamedAttributes** handedBack = nullptr)
{
    parser.SetStartElementHandler("COLLECTION", new CCallHandler([&parser, attributes](const IConstNamedAttributes&) {
                                      // The second call passes nullptr while a recording is open
                                      // and is ignored. The attributes handed back at the end are
                                      // therefore the first ones.
                                      parser.BeginContentRecording(attributes);
                                      parser.BeginContentRecording(nullptr);
                                      return true;
                                  }));
    parser.SetEndElementHandler("COLLECTION", new CCallEndHandler([&parser, &recorded, handedBack] {
                                    // reset takes ownership of the returned block and frees any
                                    // earlier one. When handedBack is given, EndContentRecording
                                    // writes through it the attributes passed to
                                    // BeginContentRecording.
                                    recorded.reset(parser.EndContentRecording(handedBack));
                                    return true;
                                }));
}

// ---- a parse cut short, then another one -------------------------------------------------------

TEST(SkinParserReading, AParseCutShortLeavesNothingBehindForTheNext)
{
    CSkinParserFixture fixture;
    std::unique_ptr<IParsedTemplate> recorded;
    Tavro::Containers::CNamedAttributes collectionAttributes;
    HandleCollection(fixture.Parser(), recorded, &collectionAttributes);

    // Cut short inside an instance waiting at its marker, inside a DEFINE block and inside an
    // open content recording.
    EXPECT_FALSE(fixture.Parse("<SKIN><TEMPLATE id=\"t\"><A><TEMPLATE_INNER_CONTENT/><B/></A></TEMPLATE>"
                               "<t><COLLECTION><DEFINE><P base_type=\"X\"/>"));
    EXPECT_FALSE(fixture.Parse("<SKIN><TEMPLATE id=\"t\"><A><TEMPLATE_INNER_CONTENT/><B/></A></TEMPLATE>"
                               "<t><TEMPLATE id=\"u\"><E/>"));

    fixture.Log().Clear();
    fixture.Sink().Clear();
    // Here t and u are skipped as unknown tags, so templates defined in cut-short parses are not
    // kept.
    EXPECT_TRUE(fixture.Parse("<SKIN><t/><u/><P/><A/></SKIN>"));
    EXPECT_EQ("S:SKIN S:P E:P S:A E:A E:SKIN", fixture.Sink().Joined());
    EXPECT_TRUE(LogMatches(fixture.Log(), {{2, "Skipping 't': unknown tag"}, {2, "Skipping 'u': unknown tag"}}));
    // The end handler never ran, because each parse stopped before COLLECTION closed.
    EXPECT_EQ(nullptr, recorded);
}

// ---- content recording ---------------------------------------------------------------------

TEST(SkinParserReading, ContentIsRecordedAfterItsPreprocessing)
{
    CSkinParserFixture fixture;
    CSkinParser& parser = fixture.Parser();
    std::unique_ptr<IParsedTemplate> recorded;
    const IConstNamedAttributes* handedBack = nullptr;
    Tavro::Containers::CNamedAttributes first;
    HandleCollection(parser, recorded, &first, &handedBack);

    // Inside COLLECTION, X is expanded to W with its defined attribute, and t's instance is
    // expanded to E with p=2, before anything is recorded. The inner DEFINE is recorded, not run,
    // so the Q after COLLECTION stays undefined.
    EXPECT_TRUE(fixture.Parse("<SKIN><DEFINE><X base_type=\"W\" d=\"1\"/></DEFINE>"
                              "<TEMPLATE id=\"t\"><E v=\"$p$\"/></TEMPLATE>"
                              "<COLLECTION><X><t p=\"2\"/></X><DEFINE><Q base_type=\"A\"/></DEFINE></COLLECTION>"
                              "<Q/></SKIN>"));
    // The attributes given to the first BeginContentRecording call come back here.
    EXPECT_EQ(&first, handedBack);
    ASSERT_NE(nullptr, recorded);
    EXPECT_EQ("RecordedContent[W{base_type=W,d=1}[E{v=2}] DEFINE[Q{base_type=A}]]",
              Tavro::Tests::DumpTree(dynamic_cast<Tavro::SkinEngine::CTemplateNode&>(*recorded)));
    // The DEFINE was recorded, not run: Q is not defined in the file.
    EXPECT_EQ("S:SKIN E:SKIN", fixture.Sink().Joined());

    // Without an open recording there is nothing to end.
    handedBack = &first;
    // With no recording open the call returns null and also sets the handed-back pointer to null.
    EXPECT_EQ(nullptr, parser.EndContentRecording(&handedBack));
    EXPECT_EQ(nullptr, handedBack);

    // The recording replays into a fresh parser, which runs the elements it holds.
    CSkinParserFixture item(nullptr);
    item.Handle("W");
    // CreateInstance returns null here, yet it replays the recorded elements into item's parser,
    // where W is now handled. The recorded DEFINE leaves no trace.
    EXPECT_EQ(nullptr, recorded->CreateInstance(Tavro::Containers::CNamedAttributes(), item.Parser()));
    EXPECT_EQ("S:W{base_type=W,d=1} S:E{v=2} E:E E:W", item.Sink().Joined());
}

} // namespace
