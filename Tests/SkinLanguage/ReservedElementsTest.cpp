/*
 * Runs small skins through CSkinParserFixture and checks three things for each: the parse result,
 * the joined start/end trace from its sink, and the messages it logged. Every SReservedCase can
 * first write extra files into the fixture's folder, because INCLUDE reads them while Parse runs.
 * Before matching, the test puts that folder's path in place of "<root>" in the expected messages.
 * One parameterised test serves five tables: documented facts, VARIABLE overrides, LOCAL_VARIABLE
 * scope, REPEAT and INCLUDE. Separate tests cover how formula values are printed under a
 * decimal-comma locale, the load budget, and included files that cannot be read.
 */
#include "Tavro/SkinEngine/Language/CSkinParser.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "SkinParserTestSupport.h"
#include "Support/MessageLogMatcher.h"

namespace {

using Tavro::Tests::CExpectedMessages;
using Tavro::Tests::CSkinParserFixture;
using Tavro::Tests::LogMatches;

// A skin (and the other files of its folder) read with the root name SKIN and handlers
// recording SKIN, MODEL, P, E, A, B, C, K, Y, PARAM and R. "<root>" in an expected message
// stands for the root folder (it ends with "/").
struct SReservedCase
{
    // Used both as the gtest case name and as the printed parameter, so it must be letters and
    // digits only.
    const char* name;
    // Pairs of a path relative to the fixture's folder and the content written there before
    // parsing.
    std::vector<std::pair<std::string, std::string>> files;
    std::string skin;
    // The value Parse must return; an error logged anywhere in the load makes it false even when
    // reading goes on.
    bool result;
    // The whole expected sink trace, usually built with Traced so the root's start and end need
    // not be repeated.
    std::string trace;
    // Kind and text of each expected log entry, where kind 0 is an error and 1 a warning.
    CExpectedMessages messages;
};

// Found by gtest through argument-dependent lookup, so a failing case is printed as its name
// rather than as the raw bytes of the struct.
void PrintTo(const SReservedCase& c, std::ostream* os)
{
    *os << c.name;
}

// Wraps a body in the SKIN root, so each case writes only the root's children.
std::string Skin(const std::string& body)
{
    return "<SKIN>" + body + "</SKIN>";
}

// Puts the root's events around a trace with single spaces. For example Traced("S:P E:P") gives
// "S:SKIN S:P E:P E:SKIN", and Traced("") gives "S:SKIN E:SKIN" with no double space.
std::string Traced(const std::string& trace)
{
    return "S:SKIN " + trace + (trace.empty() ? "" : " ") + "E:SKIN";
}

// Suffix of the redefinition warning; "v" + kInUse is the full text logged for variable v.
const std::string kInUse = " variable already in use. New definition will overwrite previous one.";

// An empty fixture that TEST_P needs; the Facts, Override, LocalScope, Repeat and Include
// instantiations all share it.
class ReservedElements : public ::testing::TestWithParam<SReservedCase>
{
};

// The files must exist before Parse, since INCLUDE and INCLUDE_ONCE read them while dispatching.
TEST_P(ReservedElements, TraceLogAndResult)
{
    const SReservedCase& c = GetParam();
    CSkinParserFixture fixture;
    for (const auto& file : c.files)
        fixture.Folder().Write(file.first, file.second);
    EXPECT_EQ(c.result, fixture.Parse(c.skin));
    EXPECT_EQ(c.trace, fixture.Sink().Joined());
    // A copy is edited, because the parameter is const and the folder path only exists once this
    // fixture has been created.
    CExpectedMessages expected = c.messages;
    for (auto& message : expected)
    {
        // Only the first "<root>" of each message is replaced; 6 is that marker's length.
        const size_t at = message.second.find("<root>");
        if (at != std::string::npos)
            message.second.replace(at, 6, fixture.Folder().GetPath());
    }
    // An entry in expected that matches nothing makes LogMatches fail.
    EXPECT_TRUE(LogMatches(fixture.Log(), expected));
}

// Uses each case's name as the test name, so a failure reads e.g.
// Facts/ReservedElements.VariableFormula rather than an index.
std::string CaseName(const ::testing::TestParamInfo<SReservedCase>& info)
{
    return info.param.name;
}

// ---- the language's documented behaviour, one case per fact ---------------------------------

const SReservedCase kFacts[] = {
    {"IncludeWithoutFileFails", {}, Skin("<INCLUDE/><P/>"), false, Traced("S:P E:P"), {{0, ": file does not exist"}}},
    {"IncludeOfAMissingFileNamesTheResolvedPath",
     {},
     Skin("<INCLUDE file=\"sub\\\\x.xml\"/>"),
     false,
     Traced(""),
     {{0, "<root>sub/x.xml: file does not exist"}}},
    {"IncludeOnceReadsOnce",
     {{"part.xml", "<A/>"}},
     Skin("<INCLUDE_ONCE file=\"part.xml\"/><INCLUDE_ONCE file=\"./part.xml\"/><INCLUDE_ONCE file=\"part.xml\"/>"),
     true,
     // "./part.xml" is another path: the set compares resolved paths as written.
     Traced("S:A E:A S:A E:A"),
     {}},
    {"IncludeReadsAgainAndItsDefinitionsWarn",
     {{"part.xml", "<A><DEFINE><X base_type=\"B\"/></DEFINE></A>"}},
     Skin("<INCLUDE file=\"part.xml\"/><INCLUDE_ONCE file=\"part.xml\"/><X/>"),
     true,
     Traced("S:A E:A S:A E:A S:B{base_type=B} E:B"),
     {{1, "X: this element has already been defined. The new definition overrides the previous one."}}},
    {"AMissingFileIsIncludedOnceAllTheSame",
     {},
     Skin("<INCLUDE_ONCE file=\"no.xml\"/><INCLUDE_ONCE file=\"no.xml\"/>"),
     false,
     Traced(""),
     {{0, "<root>no.xml: file does not exist"}}},
    {"VariableFormula",
     {},
     Skin("<VARIABLE id=\"v\" formula=\"1/3\"/><E a=\"$v$\"/>"),
     true,
     Traced("S:E{a=0.33333334327} E:E"),
     {}},
    {"VariableRedefinitionWarns",
     {},
     Skin("<VARIABLE id=\"v\" value=\"1\"/><VARIABLE id=\"v\" value=\"2\"/><E a=\"$v$\"/>"),
     true,
     Traced("S:E{a=2} E:E"),
     {{1, "v" + kInUse}}},
    {"AnInvalidFormulaKeepsTheFormerValue",
     {},
     Skin("<VARIABLE id=\"v\" value=\"k\"/><VARIABLE id=\"v\" override=\"true\" formula=\"1+\"/><E a=\"$v$\"/>"),
     false,
     Traced("S:E{a=k} E:E"),
     {{0, "v:'1+' is an invalid formula."}}},
    {"AnInvalidFormulaLeavesTheVariableUndefined",
     {},
     Skin("<VARIABLE id=\"v\" formula=\"1+\"/><E a=\"$v$\"/>"),
     false,
     Traced("S:E{a=$v$} E:E"),
     {{0, "v:'1+' is an invalid formula."}}},
    {"VariableWithoutId",
     {},
     Skin("<VARIABLE value=\"1\"/><LOCAL_VARIABLE id=\"\"/>"),
     false,
     Traced(""),
     {{0, "mandatory id for VARIABLE attribute empty or missing"},
      {0, "mandatory id for VARIABLE attribute empty or missing"}}},
    {"RepeatCountAndStart",
     {},
     Skin("<REPEAT count=\"3\" start=\"5\"><E i=\"$index$\"/></REPEAT>"),
     true,
     Traced("S:E{i=5} E:E S:E{i=6} E:E S:E{i=7} E:E"),
     {}},
    {"AnInvalidCountNamesTheRepeatsLine",
     {},
     "<SKIN>\n<P/>\n<P/>\n<REPEAT count=\"x+\"><E i=\"$index$\"/></REPEAT>\n</SKIN>",
     false,
     Traced("S:P E:P S:P E:P"),
     {{0, "Line 4:'x+' is an invalid formula."}}},
    {"IndexListOverridesCount",
     {},
     Skin("<REPEAT count=\"9\" index_list=\"x;y\"><E i=\"$index$\"/></REPEAT>"),
     true,
     Traced("S:E{i=x} E:E S:E{i=y} E:E"),
     {{1, "REPEAT: index_list attribute overrides count attribute"}}},
    {"ScriptIsNotRun",
     {},
     Skin("<SCRIPT src=\"a.js\"/><P/>"),
     true,
     Traced("S:P E:P"),
     {{1, "SCRIPT: current engine does not supports scripts."}}},
    {"ScriptWithoutSrc", {}, Skin("<SCRIPT/>"), false, Traced(""), {{0, "SCRIPT: missing mandatory src attribute."}}},
    {"ReservedAttributesUseVariablesAndDefinitions",
     {},
     Skin("<VARIABLE id=\"n\" value=\"2\"/><DEFINE><ROW base_type=\"REPEAT\" index_name=\"r\"/></DEFINE>"
          "<ROW count=\"$n$\"><E i=\"$r$\"/></ROW>"),
     true,
     Traced("S:E{i=0} E:E S:E{i=1} E:E"),
     {}},
};

// The VariableFormula case shows that a formula's value is printed as its single-precision result
// to eleven significant digits: 1/3 gives 0.33333334327. An invalid formula fails the parse. It
// keeps an earlier value of the variable ("k"), and it leaves a new variable undefined, so "$v$"
// stays as written.
INSTANTIATE_TEST_SUITE_P(Facts, ReservedElements, ::testing::ValuesIn(kFacts), CaseName);

// ---- VARIABLE: the text of a formula's value ---------------------------------------------------

struct SVariableText
{
    // The formula given to VARIABLE.
    const char* formula;
    // The exact text that "$v$" must be replaced by in E's attribute.
    const char* text;
};

// Whole numbers print without a fraction even past the int range: 2^31 gives 2147483648. 2^40
// switches to exponent form with eleven significant digits (1.0995116278e+12). Division by zero
// gives inf or -inf, and 0/0 gives nan, without any message.
const SVariableText kVariableTexts[] = {
    {"1/3", "0.33333334327"},
    {"0.1", "0.10000000149"},
    {"2.5", "2.5"},
    {"7", "7"},
    {"3*2", "6"},
    {"-4", "-4"},
    {"1/0", "inf"},
    {"-1/0", "-inf"},
    {"0/0", "nan"},
    {"2^31", "2147483648"},
    {"-2^31", "-2147483648"},
    {"2^40", "1.0995116278e+12"},
    {"1/1024/1024", "9.5367431641e-07"},
};

class VariableText : public ::testing::TestWithParam<SVariableText>
{
};

// Cases carry no name generator, so gtest names them by index; the formula is streamed into
// failures instead.
TEST_P(VariableText, IsTheWholeIntOrElevenSignificantDigits)
{
    // A process locale with a decimal comma must not change the text.
    const char* kept = std::setlocale(LC_NUMERIC, nullptr);
    // setlocale returns static storage that the next call may overwrite, so the name is copied
    // before the locale is changed; "C" is the fallback if none is reported.
    const std::string previous = kept != nullptr ? kept : "C";
    // If this locale is not installed, setlocale returns null and leaves the locale unchanged, so
    // the case still runs but no longer covers the decimal comma.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    CSkinParserFixture fixture;
    const std::string formula = GetParam().formula;
    EXPECT_TRUE(
        fixture.Parse(Skin("<VARIABLE id=\"v\" formula=\"" + formula + "\" value=\"ignored\"/><E a=\"$v$\"/>")));
    // Restored right after parsing, so the locale does not leak into later tests whatever the
    // checks below find.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(Traced(std::string("S:E{a=") + GetParam().text + "} E:E"), fixture.Sink().Joined()) << formula;
    // No entry at all may be logged, not even for inf or nan results.
    EXPECT_TRUE(LogMatches(fixture.Log(), {}));
}

INSTANTIATE_TEST_SUITE_P(Table, VariableText, ::testing::ValuesIn(kVariableTexts));

// ---- VARIABLE: redefinition and "override" -----------------------------------------------------

const SReservedCase kOverrides[] = {
    {"TrueSilences",
     {},
     Skin("<VARIABLE id=\"v\"/><VARIABLE id=\"v\" value=\"2\" override=\"true\"/><E a=\"[$v$]\"/>"),
     true,
     Traced("S:E{a=[2]} E:E"),
     {}},
    {"UpperCaseTrueWarns",
     {},
     Skin("<VARIABLE id=\"v\"/><VARIABLE id=\"v\" value=\"2\" override=\"TRUE\"/>"),
     true,
     Traced(""),
     {{1, "v" + kInUse}}},
    {"OneWarns",
     {},
     Skin("<VARIABLE id=\"v\"/><VARIABLE id=\"v\" override=\"1\"/>"),
     true,
     Traced(""),
     {{1, "v" + kInUse}}},
    {"EachRedefinitionWarns",
     {},
     Skin("<VARIABLE id=\"v\"/><VARIABLE id=\"v\"/><LOCAL_VARIABLE id=\"v\"/>"),
     true,
     Traced(""),
     {{1, "v" + kInUse}, {1, "v" + kInUse}}},
    // No value and no formula: the empty text, which a reference is replaced by.
    {"AnEmptyVariableReplacesByNothing",
     {},
     Skin("<VARIABLE id=\"v\"/><E a=\"[$v$]\"/>"),
     true,
     Traced("S:E{a=[]} E:E"),
     {}},
};

// Only the exact lowercase text "true" silences the redefinition warning; "TRUE" and "1" still
// warn. Each later definition warns once, whether by VARIABLE or LOCAL_VARIABLE. A VARIABLE
// without value or formula holds the empty text, so "[$v$]" becomes "[]".
INSTANTIATE_TEST_SUITE_P(Override, ReservedElements, ::testing::ValuesIn(kOverrides), CaseName);

// ---- LOCAL_VARIABLE scope ----------------------------------------------------------------------

const SReservedCase kLocalScopes[] = {
    {"InsideAnElement",
     {},
     Skin("<P><LOCAL_VARIABLE id=\"v\" value=\"1\"/><E a=\"$v$\"><E a=\"$v$\"/></E></P><E a=\"$v$\"/>"),
     true,
     Traced("S:P S:E{a=1} S:E{a=1} E:E E:E E:P S:E{a=$v$} E:E"),
     {}},
    // A new value in each iteration, without a redefinition warning, and gone after the REPEAT.
    {"AtTheTopOfARepeatBody",
     {},
     Skin("<REPEAT count=\"2\"><LOCAL_VARIABLE id=\"v\" value=\"$index$\"/><E a=\"$v$\"/></REPEAT><E a=\"$v$\"/>"),
     true,
     Traced("S:E{a=0} E:E S:E{a=1} E:E S:E{a=$v$} E:E"),
     {}},
    // Gone as soon as the replay returns, before the instance's children.
    {"AtTheTopOfATemplateBody",
     {},
     Skin("<TEMPLATE id=\"t\"><LOCAL_VARIABLE id=\"v\" value=\"1\"/><E a=\"$v$\"/></TEMPLATE><t><E a=\"$v$\"/></t>"),
     true,
     Traced("S:E{a=1} E:E S:E{a=$v$} E:E"),
     {}},
    {"AnExistingNameIsOverwrittenForGood",
     {},
     Skin("<VARIABLE id=\"v\" value=\"1\"/><P><LOCAL_VARIABLE id=\"v\" value=\"2\"/></P><E a=\"$v$\"/>"),
     true,
     Traced("S:P E:P S:E{a=2} E:E"),
     {{1, "v" + kInUse}}},
    {"ElementsOfAnIncludedFileScopeTheirOwn",
     {{"part.xml", "<A><LOCAL_VARIABLE id=\"v\" value=\"1\"/><E a=\"$v$\"/></A>"}},
     Skin("<P><INCLUDE file=\"part.xml\"/><E a=\"$v$\"/></P>"),
     true,
     Traced("S:P S:A S:E{a=1} E:E E:A S:E{a=$v$} E:E E:P"),
     {}},
    {"AFailedFormulaStillScopesTheName",
     {},
     Skin("<P><LOCAL_VARIABLE id=\"v\" formula=\"(\"/><VARIABLE id=\"v\" value=\"1\"/></P><E a=\"$v$\"/>"),
     false,
     Traced("S:P E:P S:E{a=$v$} E:E"),
     {{0, "v:'(' is an invalid formula."}}},
};

// A local is removed when its enclosing element, REPEAT iteration, template replay or included
// file ends, so "$v$" after it stays unreplaced. A LOCAL_VARIABLE naming an existing variable
// warns and keeps the new value after the scope ends. A local with a failed formula still scopes
// its name, so a later VARIABLE v inside the same element also goes when P ends.
INSTANTIATE_TEST_SUITE_P(LocalScope, ReservedElements, ::testing::ValuesIn(kLocalScopes), CaseName);

// ---- REPEAT ------------------------------------------------------------------------------------

std::string Repeat(const std::string& attributes, const std::string& body = "<E i=\"$index$\"/>")
{
    // The trailing P shows that reading goes on after the REPEAT; the default body prints the
    // index of each iteration.
    return Skin("<REPEAT " + attributes + ">" + body + "</REPEAT><P/>");
}

// Two iterations counting from 0, then P.
const std::string kTwo = Traced("S:E{i=0} E:E S:E{i=1} E:E S:P E:P");
// No iteration at all, then P.
const std::string kNone = Traced("S:P E:P");

// count is evaluated as a formula and truncated: 2*2 from start -1 gives -1 to 2, and 2.9 gives
// two iterations. A count of zero, a negative count or a missing count repeats nothing. A count
// that is not a finite int (99999999999, 2^40, 0/0) is logged as an invalid formula and repeats
// nothing. An invalid or infinite start is logged and taken as 0. A count of 100001 exceeds the
// 100000 limit and repeats nothing. Starting at 2147483647, the second index prints 2147483648
// without wrapping. An inner REPEAT using the default index name sees "$index$" already replaced
// by the outer one.
const SReservedCase kRepeats[] = {
    {"IndexListKeepsEmptyItems",
     {},
     Repeat("index_list=\"a;;b;\""),
     true,
     Traced("S:E{i=a} E:E S:E{i=} E:E S:E{i=b} E:E S:E{i=} E:E S:P E:P"),
     {}},
    {"CountFormula",
     {},
     Repeat("count=\"2*2\" start=\"-1\""),
     true,
     Traced("S:E{i=-1} E:E S:E{i=0} E:E S:E{i=1} E:E S:E{i=2} E:E S:P E:P"),
     {}},
    {"CountTruncates", {}, Repeat("count=\"2.9\""), true, kTwo, {}},
    {"BlanksAndSignBeforeAnInteger", {}, Repeat("count=\" +2\" start=\" 0\""), true, kTwo, {}},
    {"NoCount", {}, Repeat(""), true, kNone, {}},
    {"ZeroCount", {}, Repeat("count=\"0\""), true, kNone, {}},
    {"NegativeCount", {}, Repeat("count=\"-1\""), true, kNone, {}},
    {"AnInvalidStartIsZero",
     {},
     Repeat("count=\"2\" start=\"(\""),
     false,
     kTwo,
     {{0, "Line 1:'(' is an invalid formula."}}},
    {"AnOverflowingCount",
     {},
     Repeat("count=\"99999999999\""),
     false,
     kNone,
     {{0, "Line 1:'99999999999' is an invalid formula."}}},
    {"ACountFormulaOutsideTheIntRange",
     {},
     Repeat("count=\"2^40\""),
     false,
     kNone,
     {{0, "Line 1:'2^40' is an invalid formula."}}},
    {"AnInfiniteStart",
     {},
     Repeat("count=\"2\" start=\"1/0\""),
     false,
     kTwo,
     {{0, "Line 1:'1/0' is an invalid formula."}}},
    {"ANotANumberCount", {}, Repeat("count=\"0/0\""), false, kNone, {{0, "Line 1:'0/0' is an invalid formula."}}},
    {"ACountAboveTheLimit",
     {},
     Repeat("count=\"100001\""),
     false,
     kNone,
     {{0, "REPEAT: count 100001 is above the limit of 100000, nothing is repeated"}}},
    {"IndicesNearTheEndOfTheIntRange",
     {},
     Repeat("count=\"2\" start=\"2147483647\""),
     true,
     Traced("S:E{i=2147483647} E:E S:E{i=2147483648} E:E S:P E:P"),
     {}},
    {"NestingWithDistinctIndexNames",
     {},
     Repeat("count=\"2\" index_name=\"r\"", "<REPEAT count=\"2\" index_name=\"c\"><E i=\"$r$.$c$\"/></REPEAT>"),
     true,
     Traced("S:E{i=0.0} E:E S:E{i=0.1} E:E S:E{i=1.0} E:E S:E{i=1.1} E:E S:P E:P"),
     {}},
    // The outer replay has already replaced the inner body's "$index$".
    {"NestingWithTheDefaultIndexName",
     {},
     Repeat("count=\"2\"", "<REPEAT count=\"1\" start=\"7\"><E i=\"$index$\"/></REPEAT>"),
     true,
     kTwo,
     {}},
    {"ElementsInTheBodyAreDispatched",
     {},
     Skin("<REPEAT count=\"2\"><A/><TEMPLATE id=\"t$index$\"><E i=\"$index$\"/></TEMPLATE></REPEAT><t1/><t0/>"),
     true,
     Traced("S:A E:A S:A E:A S:E{i=1} E:E S:E{i=0} E:E"),
     {}},
};

// The prefix Repeat sets the names of these cases apart from the other tables sharing the fixture.
INSTANTIATE_TEST_SUITE_P(Repeat, ReservedElements, ::testing::ValuesIn(kRepeats), CaseName);

TEST(ReservedElementsRepeat, IterationsCountAgainstTheLoadBudget)
{
    // Empty bodies dispatch nothing, yet nested REPEATs of them would still loop without end.
    CSkinParserFixture fixture;
    // A budget of 1000 dispatched elements; the nested REPEATs below make 100 × 100 = 10000 inner
    // iterations, which goes past it.
    Tavro::SkinEngine::CSkinLoadBudget budget(1000);
    fixture.Parser().SetLoadBudget(&budget);
    // The budget error fails the parse.
    EXPECT_FALSE(fixture.Parse(Skin("<REPEAT count=\"100\"><REPEAT count=\"100\"/></REPEAT><P/>")));
    EXPECT_TRUE(LogMatches(fixture.Log(), {{0, "REPEAT: the skin dispatches more than 1000 elements in one load"}}));
    // Nothing after the error is dispatched, not even the P that follows the REPEAT; only the
    // root's start and end are left.
    EXPECT_EQ("S:SKIN E:SKIN", fixture.Sink().Joined());
}

// ---- INCLUDE -----------------------------------------------------------------------------------

const std::string kSelf = "<root>skin.xml: recursive inclusion";

// Paths resolve against the top-level folder, not the including file's folder: sub/a.xml includes
// "sub/b.xml". A leading or doubled slash stays below the root. Including the skin itself (kSelf),
// or a file still being read, even by INCLUDE_ONCE, is logged as recursive inclusion and skipped.
// This happens once per attempt: twice from a two-iteration REPEAT. The same file may be included
// side by side. An included file whose root is SKIN is refused, yet its children are still
// dispatched.
const SReservedCase kIncludes[] = {
    {"PathsAreRelativeToTheTopLevelFolder",
     {{"sub/a.xml", "<A><INCLUDE file=\"sub/b.xml\"/></A>"}, {"sub/b.xml", "<B/>"}},
     Skin("<INCLUDE file=\"sub/a.xml\"/>"),
     true,
     Traced("S:A S:B E:B E:A"),
     {}},
    {"ALeadingSlashStaysBelowTheRoot",
     {{"sub/b.xml", "<B/>"}},
     Skin("<INCLUDE file=\"/sub//b.xml\"/>"),
     true,
     Traced("S:B E:B"),
     {}},
    {"AFolder",
     {{"sub/b.xml", "<B/>"}},
     Skin("<INCLUDE file=\"sub\"/><P/>"),
     false,
     Traced("S:P E:P"),
     {{0, "<root>sub: not a file"}}},
    {"AFileWithTheRootName",
     {{"a.xml", "<SKIN><P/></SKIN>"}},
     Skin("<INCLUDE file=\"a.xml\"/>"),
     false,
     Traced("S:P E:P E:SKIN"),
     {{0, "Invalid file: 'SKIN' is reserved for root element"}}},
    {"ItselfDirectly", {}, Skin("<INCLUDE file=\"skin.xml\"/><P/>"), false, Traced("S:P E:P"), {{0, kSelf}}},
    {"ItselfOnce", {}, Skin("<INCLUDE_ONCE file=\"skin.xml\"/>"), false, Traced(""), {{0, kSelf}}},
    {"ACycle",
     {{"a.xml", "<A><INCLUDE file=\"b.xml\"/></A>"}, {"b.xml", "<B><INCLUDE_ONCE file=\"a.xml\"/></B>"}},
     Skin("<INCLUDE file=\"a.xml\"/>"),
     false,
     Traced("S:A S:B E:B E:A"),
     {{0, "<root>a.xml: recursive inclusion"}}},
    {"FromARepeatBody",
     {},
     Skin("<REPEAT count=\"2\"><INCLUDE file=\"skin.xml\"/></REPEAT>"),
     false,
     Traced(""),
     {{0, kSelf}, {0, kSelf}}},
    {"FromATemplate",
     {},
     Skin("<TEMPLATE id=\"t\"><INCLUDE file=\"skin.xml\"/></TEMPLATE><t/>"),
     false,
     Traced(""),
     {{0, kSelf}}},
    {"TheSameFileSideBySide",
     {{"a.xml", "<A/>"}, {"b.xml", "<B><INCLUDE file=\"a.xml\"/><INCLUDE file=\"a.xml\"/></B>"}},
     Skin("<INCLUDE file=\"b.xml\"/>"),
     true,
     Traced("S:B S:A E:A S:A E:A E:B"),
     {}},
};

// Its cases share the ReservedElements fixture with the other tables.
INSTANTIATE_TEST_SUITE_P(Include, ReservedElements, ::testing::ValuesIn(kIncludes), CaseName);

TEST(ReservedElementsInclude, UnreadableFilesFailTheParse)
{
    // Two contents the reader cannot take; each one is written into a new fixture so that the two
    // runs do not affect each other.
    for (const char* content : {"\x89PNG\r\n\x1a\n\0\0\0\rIHDR", "<A v=\"\xFF\xFE\"/>"})
    {
        CSkinParserFixture fixture;
        fixture.Folder().Write("bad.xml", content);
        // The parse fails, yet the P after the INCLUDE is still dispatched.
        EXPECT_FALSE(fixture.Parse(Skin("<INCLUDE file=\"bad.xml\"/><P/>")));
        EXPECT_EQ(Traced("S:P E:P"), fixture.Sink().Joined());
        // ASSERT stops the loop body here, so GetEntry(0) is never read from an empty log.
        ASSERT_GE(fixture.Log().GetEntryCount(), 1);
        EXPECT_EQ(0, fixture.Log().GetEntry(0).kind);
        // The first entry is an error whose text names the file in parentheses.
        EXPECT_NE(nullptr, std::strstr(fixture.Log().GetEntry(0).text.GetString(), "(bad.xml)"));
    }
}

} // namespace
