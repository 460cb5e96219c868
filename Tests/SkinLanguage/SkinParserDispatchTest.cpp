/*
 * Checks how CSkinParser dispatches elements to handlers. Covered here are the root check,
 * skipping of unknown tags, DEFINE and UNDEFINE definitions with merged attributes and chains,
 * TEMPLATE instances with parameters and the inner-content marker, and a handler that fails. One
 * parameterised test compares each table case's result, joined trace and log after telling the
 * sink to fail R. Further tests check that a self-instantiating template is cut off after 256
 * nested replays, and that GetCurrentElementName during replays reports the element read from the
 * file.
 */
#include "Tavro/SkinEngine/Language/CSkinParser.h"

#include <gtest/gtest.h>

#include <string>

#include "SkinParserTestSupport.h"
#include "Support/MessageLogMatcher.h"
#include "Support/SkinHandlerCommands.h"

namespace {

using Tavro::Tests::CExpectedMessages;
using Tavro::Tests::CSkinParserFixture;
using Tavro::Tests::LogMatches;

// A skin file read with the root name SKIN and handlers recording SKIN, MODEL, P, E, A, B, C,
// K, Y, PARAM and R.
struct SDispatchCase
{
    const char* name;
    // The whole file, including the root, so cases can also test a wrong or nested root.
    const char* skin;
    bool result;
    // Expected joined trace, including the root's own S:SKIN and E:SKIN.
    const char* trace;
    // Kind and text of each expected entry: 0 error, 1 warning, 2 info.
    CExpectedMessages messages;
};

// Suffix of the warning logged when DEFINE meets a name it already holds.
const std::string kRedefined =
    ": this element has already been defined. The new definition overrides the previous one.";

// Definitions merge: a second DEFINE of X sets a=2 and keeps b=1 from the first, and an instance's
// own a=3 wins over both. base_type is passed on to the handler. In a chain the nearer definition
// wins, so X's a=1 beats W's a=2, while b=2 comes from W. A cycle, or a chain longer than 64, is
// refused with an error. Unknown tags are logged at info level 2 and skipped.
const SDispatchCase kDispatchCases[] = {
    // Root check and unknown elements.
    {"UnknownElementsAreSkipped",
     "<SKIN><FOO x=\"1\"/></SKIN>",
     true,
     "S:SKIN E:SKIN",
     {{2, "Skipping 'FOO': unknown tag"}}},
    {"AWrongRootFailsButItsChildrenAreHandled",
     "<MODEL><P/></MODEL>",
     false,
     "S:P E:P E:MODEL",
     {{0, "Invalid file: root element must be 'SKIN'"}}},
    {"TheRootNameIsReservedBelowTheRoot",
     "<SKIN><SKIN><P/></SKIN></SKIN>",
     false,
     "S:SKIN S:P E:P E:SKIN E:SKIN",
     {{0, "Invalid file: 'SKIN' is reserved for root element"}}},
    {"TextCommentsAndInstructionsAreIgnored",
     "<?xml version=\"1.0\"?><!-- c --><SKIN>text<?pi x?><P/></SKIN>",
     true,
     "S:SKIN S:P E:P E:SKIN",
     {}},
    // Definitions.
    {"ADefinedElementIsHandledAsItsBaseType",
     "<SKIN><DEFINE><X base_type=\"Y\" a=\"1\" b=\"1\"/></DEFINE><DEFINE><X a=\"2\"/></DEFINE><X/><X a=\"3\"/></SKIN>",
     true,
     "S:SKIN S:Y{a=2,b=1,base_type=Y} E:Y S:Y{a=3,b=1,base_type=Y} E:Y E:SKIN",
     {{1, "X" + kRedefined}}},
    {"ADefinitionWithoutBaseTypeIsAnErrorThatKeepsTheParse",
     "<SKIN><DEFINE><Z a=\"1\"/></DEFINE><Z/></SKIN>",
     true,
     "S:SKIN E:SKIN",
     {{0, "Z: invalid definition, the mandatory 'base_type' attribute is not defined"},
      {2, "Skipping 'Z': unknown tag"}}},
    // The refused child's end still reaches the end handler, as every end inside DEFINE does.
    {"AHandledNameCannotBeDefined",
     "<SKIN><DEFINE><PARAM base_type=\"K\"/></DEFINE><PARAM/></SKIN>",
     false,
     "S:SKIN E:PARAM S:PARAM E:PARAM E:SKIN",
     {{0, "PARAM: you cannot redefine reserved elements. Please choose another name for your definition"}}},
    {"ChainsResolveNearerDefinitionFirst",
     "<SKIN><DEFINE><X base_type=\"W\" a=\"1\"/><W base_type=\"K\" a=\"2\" b=\"2\"/></DEFINE><X><P/></X></SKIN>",
     true,
     "S:SKIN S:K{a=1,b=2,base_type=W} S:P E:P E:K E:SKIN",
     {}},
    {"ACyclicChainIsRefused",
     "<SKIN><DEFINE><X base_type=\"W\"/><W base_type=\"X\"/></DEFINE><X><P/></X><P/></SKIN>",
     false,
     "S:SKIN S:P E:P S:P E:P E:SKIN",
     {{0, "X: the definitions of this element form a cycle or a chain of more than 64"}}},
    {"AMergeThatPointsANameAtItselfIsRefused",
     "<SKIN><DEFINE><X base_type=\"Y\"/><X base_type=\"X\"/></DEFINE><X/></SKIN>",
     false,
     "S:SKIN E:SKIN",
     {{1, "X" + kRedefined}, {0, "X: the definitions of this element form a cycle or a chain of more than 64"}}},
    {"UndefineRemovesADefinition",
     "<SKIN><DEFINE><X base_type=\"Y\"/></DEFINE><UNDEFINE><X/></UNDEFINE><X/></SKIN>",
     true,
     "S:SKIN E:SKIN",
     {{2, "Skipping 'X': unknown tag"}}},
    {"ADefinitionWinsOverATemplate",
     "<SKIN><TEMPLATE id=\"t\"><A/></TEMPLATE><DEFINE><t base_type=\"B\"/></DEFINE><t/></SKIN>",
     true,
     "S:SKIN S:B{base_type=B} E:B E:SKIN",
     {}},
    // Templates.
    {"TemplateParametersAndDefaults",
     "<SKIN><TEMPLATE id=\"t\" color=\"red\"><E c=\"$color$\" s=\"$size$\"/></TEMPLATE><t color=\"green\" "
     "size=\"3\"/><t/>"
     "</SKIN>",
     true,
     "S:SKIN S:E{c=green,s=3} E:E S:E{c=red,s=$size$} E:E E:SKIN",
     {}},
    {"TheInstancesChildrenLandAtTheMarker",
     "<SKIN><TEMPLATE id=\"t\"><A><TEMPLATE_INNER_CONTENT/><B/></A></TEMPLATE><t><C/></t></SKIN>",
     true,
     "S:SKIN S:A S:C E:C S:B E:B E:A E:SKIN",
     {}},
    {"WithoutMarkerTheChildrenFollowTheBody",
     "<SKIN><TEMPLATE id=\"t\"><A><B/></A></TEMPLATE><t><C/></t></SKIN>",
     true,
     "S:SKIN S:A S:B E:B E:A S:C E:C E:SKIN",
     {}},
    {"ADuplicateTemplateIsRefusedAndTheFirstStays",
     "<SKIN><TEMPLATE id=\"t\"><A/></TEMPLATE><TEMPLATE id=\"t\"><B/></TEMPLATE><t/></SKIN>",
     false,
     "S:SKIN S:A E:A E:SKIN",
     {{0, "'t': template already defined."}}},
    {"ATemplateWithoutIdIsRefused",
     "<SKIN><TEMPLATE><B/></TEMPLATE><B/></SKIN>",
     false,
     "S:SKIN S:B E:B E:SKIN",
     {{0, "id attribute missing in template definition."}}},
    {"ANestedTemplateIsDefinedByEachReplay",
     "<SKIN><TEMPLATE id=\"outer\" n=\"1\"><TEMPLATE id=\"in$n$\"><E v=\"$n$\"/></TEMPLATE></TEMPLATE>"
     "<outer/><in1 n=\"5\"/><outer n=\"2\"/><in2/><outer/></SKIN>",
     false,
     "S:SKIN S:E{v=1} E:E S:E{v=2} E:E E:SKIN",
     {{0, "'in1': template already defined."}}},
    {"TemplateParametersGoBeforeTheDispatch",
     "<SKIN><DEFINE><X base_type=\"Y\" d=\"1\"/></DEFINE><TEMPLATE id=\"t\"><X v=\"$p$\"/></TEMPLATE><t "
     "p=\"7\"/></SKIN>",
     true,
     "S:SKIN S:Y{base_type=Y,d=1,v=7} E:Y E:SKIN",
     {}},
    {"AFailingHandlerFailsTheParseAndReadingGoesOn",
     "<SKIN><R/><P/></SKIN>",
     false,
     "S:SKIN S:R E:R S:P E:P E:SKIN",
     {}},
};

// Found by gtest through argument-dependent lookup, so a failing case prints as its name.
void PrintTo(const SDispatchCase& c, std::ostream* os)
{
    *os << c.name;
}

class SkinParserDispatch : public ::testing::TestWithParam<SDispatchCase>
{
};

TEST_P(SkinParserDispatch, TracesAndLogsAsExpected)
{
    const SDispatchCase& c = GetParam();
    CSkinParserFixture fixture;
    // R's handler reports failure, which the AFailingHandlerFailsTheParseAndReadingGoesOn case
    // relies on; every other case leaves R unused.
    fixture.Sink().FailElement("R");
    EXPECT_EQ(c.result, fixture.Parse(c.skin));
    EXPECT_EQ(c.trace, fixture.Sink().Joined());
    EXPECT_TRUE(LogMatches(fixture.Log(), c.messages));
}

INSTANTIATE_TEST_SUITE_P(Table, SkinParserDispatch, ::testing::ValuesIn(kDispatchCases),
                         [](const ::testing::TestParamInfo<SDispatchCase>& info) { return info.param.name; });

TEST(SkinParserDispatch, TheRootCheckIsOffWithoutARootName)
{
    // With no root name there is no root check, so MODEL is accepted as root and SKIN below it is
    // an ordinary element.
    CSkinParserFixture fixture(nullptr);
    EXPECT_TRUE(fixture.Parse("<MODEL><SKIN/><MODEL/></MODEL>"));
    EXPECT_EQ("S:MODEL S:SKIN E:SKIN S:MODEL E:MODEL E:MODEL", fixture.Sink().Joined());
}

// A template that instantiates itself: 256 nested replays run, the next instantiation is
// refused with one recursion warning (the parse fails) and reading goes on after it. E marks
// one replay of t. Replays that are still running when the refusal comes do not instantiate t
// again, so a body holding the instance twice ends as soon as one holding it once.
struct SRecursionCase
{
    const char* name;
    const char* templates;
    // The name expected inside the recursion warning.
    const char* refused; // the template the warning names
};

// Each set of templates is followed by one instance of t and a P, which the test uses to check
// that reading goes on.
const SRecursionCase kRecursionCases[] = {
    {"Direct", "<TEMPLATE id=\"t\"><E/><t/></TEMPLATE>", "t"},
    {"InsideAnElement", "<TEMPLATE id=\"t\"><E/><A><t/></A></TEMPLATE>", "t"},
    {"ThroughASecondTemplate", "<TEMPLATE id=\"t\"><E/><u/></TEMPLATE><TEMPLATE id=\"u\"><t/></TEMPLATE>", "t"},
    {"TwiceInTheBody", "<TEMPLATE id=\"t\"><E/><t/><t/></TEMPLATE>", "t"},
    {"TwiceInsideElements", "<TEMPLATE id=\"t\"><E/><A><t/></A><A><t/></A></TEMPLATE>", "t"},
};

class TemplateRecursion : public ::testing::TestWithParam<SRecursionCase>
{
};

TEST_P(TemplateRecursion, Runs256ReplaysThenWarnsOnce)
{
    const SRecursionCase& c = GetParam();
    CSkinParserFixture fixture;
    // The parse fails because of the recursion refusal.
    EXPECT_FALSE(fixture.Parse(std::string("<SKIN>") + c.templates + "<t/><P/></SKIN>"));
    size_t replays = 0;
    for (const std::string& entry : fixture.Sink().GetTrace())
        replays += entry == "S:E" ? 1 : 0;
    // Exactly 256 replays of t, counted by its E marks, whatever the shape of the recursion.
    EXPECT_EQ(256u, replays);
    const std::vector<std::string>& trace = fixture.Sink().GetTrace();
    ASSERT_GE(trace.size(), 3u);
    // The trace ends with "S:P", "E:P", "E:SKIN", so S:P third from the end shows that P was
    // dispatched after the refusal.
    EXPECT_EQ("S:P", trace[trace.size() - 3]) << "reading goes on";
    // Exactly one warning of kind 1; DescribeMessages prints the whole log if the match fails.
    EXPECT_TRUE(LogMatches(fixture.Log(), {{1, std::string("Recursion detected: '") + c.refused +
                                                   " has been recursively instantiated more than 256 times."}}))
        << Tavro::Tests::DescribeMessages(fixture.Log());
}

INSTANTIATE_TEST_SUITE_P(Table, TemplateRecursion, ::testing::ValuesIn(kRecursionCases),
                         [](const ::testing::TestParamInfo<SRecursionCase>& info) { return info.param.name; });

TEST(TemplateRecursion, ATemplateCutShortIsInstantiatedAgainOnceItsReplaysEnded)
{
    CSkinParserFixture fixture;
    // Two instances of t at the top level.
    EXPECT_FALSE(fixture.Parse("<SKIN><TEMPLATE id=\"t\"><E/><t/></TEMPLATE><t/><t/></SKIN>"));
    size_t replays = 0;
    for (const std::string& entry : fixture.Sink().GetTrace())
        replays += entry == "S:E" ? 1 : 0;
    // Each top-level instance runs its own 256 replays, so 2 × 256 = 512.
    EXPECT_EQ(512u, replays);
    // One recursion warning for each top-level instance.
    EXPECT_EQ(2, fixture.Log().CountKind(1));
}

TEST(SkinParserDispatch, TheCurrentElementNameStaysWithTheFileDuringReplays)
{
    CSkinParserFixture fixture;
    std::vector<std::string> names;
    Tavro::SkinEngine::CSkinParser& parser = fixture.Parser();
    // Empty before any element has been read.
    EXPECT_STREQ("", parser.GetCurrentElementName());
    // Records the current element name each time an E start is dispatched, whether from the file
    // or from a replay.
    parser.SetStartElementHandler(
        "E", new Tavro::Tests::CCallStartHandler([&](const Tavro::Containers::IConstNamedAttributes&) {
            names.emplace_back(parser.GetCurrentElementName());
            return true;
        }));
    EXPECT_TRUE(fixture.Parse("<SKIN><TEMPLATE id=\"t\"><E/><A><TEMPLATE_INNER_CONTENT/><E/></A></TEMPLATE>"
                              "<t><P/></t><E/></SKIN>"));
    // A replay at the instance's start sees the instance; one resumed at its end sees the last
    // element read from the file before it; an element of the file sees itself.
    EXPECT_EQ((std::vector<std::string>{"t", "P", "E"}), names);
}

} // namespace
