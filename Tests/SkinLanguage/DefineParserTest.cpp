/*
 * Checks CDefineParser with table-driven cases. Each case applies a list of "+NAME:attrs" and
 * "-NAME" strings as Define and Undefine calls. It then resolves one element again and again,
 * moving from its type to each returned base type. The test compares the base-type chain, the
 * completed attributes and the logged messages. Further tests cover a parser with no log, a round
 * trip through Serialize and DeSerialize into empty and already-filled parsers, and DeSerialize
 * over hand-written streams with missing, negative, huge or nameless parts, checking the result
 * and which names end up defined.
 */
#include "Tavro/SkinEngine/Language/CDefineParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tavro/CoreUtilities/CMemMessageLog.h"
#include "Tavro/Serialization/CMemDataObject.h"
#include "SkinLanguageTestSupport.h"
#include "Support/MessageLogMatcher.h"

namespace {

using Tavro::Containers::CNamedAttributes;
using Tavro::CoreUtilities::CMemMessageLog;
using Tavro::Serialization::CMemDataObject;
using Tavro::SkinEngine::CDefineParser;
using Tavro::Tests::Attributes;
using Tavro::Tests::CExpectedMessages;
using Tavro::Tests::FormatElementStart;
using Tavro::Tests::LogMatches;

// "+X:a=1,b=2" defines X, "-X" undefines it.
struct SDefineCase
{
    // Also the generated test name, through the instantiation lambda, so it holds only letters,
    // digits and underscores as gtest requires.
    const char* name;
    // Applied in order: a string starting with '+' calls Define with the text after the first
    // colon parsed by Attributes; any other first character calls Undefine.
    std::vector<std::string> definitions;
    const char* element;    // the element resolved afterwards
    const char* attributes; // its own attributes
    // Names are joined by '>', so "Y>K" means X resolved to Y and Y then resolved to K.
    const char* chain;      // the base types met while resolving again and again, "" when none
    const char* completed;  // the element's attributes at the end, as a start trace
    // Each pair is matched against the log by LogMatches; in these rows the redefinition warnings
    // carry 1 and the refused definitions carry 0.
    CExpectedMessages messages;
};

// Appended to the element name to form the expected redefinition warning, as in "X" +
// kAlreadyDefined.
const std::string kAlreadyDefined =
    ": this element has already been defined. The new definition overrides the previous one.";

// Worked rows: in ChainsResolve… X first takes a=1 from its own definition, then resolving under Y
// adds only b=2 because a is already present, and Y returns K, which has no definition, so the
// walk stops. In ARedefinitionMerges… the second +X changes a to 2 but keeps b=1 and base_type=Y.
// A definition refused with an error leaves the element untouched and Resolve finds nothing.
const SDefineCase kDefineCases[] = {
    {"DefaultsCompleteTheElement", {"+X:base_type=Y,a=1"}, "X", "", "Y", "S:X{a=1,base_type=Y}", {}},
    {"TheElementsOwnValuesWin", {"+X:base_type=Y,a=1"}, "X", "a=2", "Y", "S:X{a=2,base_type=Y}", {}},
    {"AnEmptyValueCountsAsPresent", {"+X:base_type=Y,a=1"}, "X", "a=", "Y", "S:X{a=,base_type=Y}", {}},
    {"AnElementsOwnBaseTypeAttributeStays", {"+X:base_type=Y"}, "X", "base_type=Q", "Y", "S:X{base_type=Q}", {}},
    {"ARedefinitionMergesWithAWarning",
     {"+X:base_type=Y,a=1,b=1", "+X:a=2"},
     "X",
     "",
     "Y",
     "S:X{a=2,b=1,base_type=Y}",
     {{1, "X" + kAlreadyDefined}}},
    {"ARedefinitionMayChangeTheBaseType",
     {"+X:base_type=Y", "+X:base_type=Z"},
     "X",
     "",
     "Z",
     "S:X{base_type=Z}",
     {{1, "X" + kAlreadyDefined}}},
    {"AMissingBaseTypeIsAnError",
     {"+Z:a=1"},
     "Z",
     "b=1",
     "",
     "S:Z{b=1}",
     {{0, "Z: invalid definition, the mandatory 'base_type' attribute is not defined"}}},
    {"ABaseTypeEqualToTheNameIsAnError",
     {"+X:base_type=X,a=1"},
     "X",
     "",
     "",
     "S:X",
     {{0, "X: base_type cannot be the same as the defined element name."}}},
    {"UndefineRemovesTheDefinition", {"+X:base_type=Y,a=1", "-X"}, "X", "", "", "S:X", {}},
    {"UndefineOfAnUnknownNameIsSilent", {"-X"}, "X", "", "", "S:X", {}},
    {"ChainsResolveThroughBothDefinitionsNearerFirst",
     {"+X:base_type=Y,a=1", "+Y:base_type=K,a=2,b=2"},
     "X",
     "",
     "Y>K",
     "S:X{a=1,b=2,base_type=Y}",
     {}},
    {"NamesAreCaseSensitive", {"+X:base_type=Y,a=1"}, "x", "", "", "S:x", {}},
};

// gtest prints the parameter through this overload in failure messages, so only the case name is
// shown.
void PrintTo(const SDefineCase& c, std::ostream* os)
{
    *os << c.name;
}

class ElementDefinitions : public ::testing::TestWithParam<SDefineCase>
{
};

TEST_P(ElementDefinitions, CompleteElementsAsDefined)
{
    const SDefineCase& c = GetParam();
    CMemMessageLog log;
    CDefineParser definitions(&log);
    for (const std::string& definition : c.definitions)
    {
        // For "+X:a=1" the colon is at 2, so substr(1, 1) gives "X"; for "-X" there is no colon
        // and substr(1, npos) takes the rest.
        const size_t colon = definition.find(':');
        const std::string name = definition.substr(1, colon == std::string::npos ? std::string::npos : colon - 1);
        // The colon + 1 offset is only used on the '+' path, where every row has a colon.
        if (definition[0] == '+')
            definitions.Define(name.c_str(), Attributes(definition.substr(colon + 1)));
        else
            definitions.Undefine(name.c_str());
    }

    // Resolve again under each base type, as the skin parser's second dispatch does.
    CNamedAttributes element = Attributes(c.attributes);
    std::string chain;
    std::string type = c.element;
    // The walk is capped at 8 steps so a cycle of definitions cannot loop forever; the rows here
    // need at most three calls.
    for (int guard = 0; guard < 8; ++guard)
    {
        // Resolve fills attributes missing from element using the definition of type and returns
        // its base type, or null when type has no definition. The same element is passed each
        // round, so values from nearer definitions are never replaced by farther ones.
        const char* base = definitions.Resolve(type.c_str(), element);
        const char* known = definitions.GetBaseType(type.c_str());
        // Resolve and GetBaseType must agree on whether a definition exists and, when one does, on
        // its base type.
        EXPECT_EQ(base == nullptr, known == nullptr);
        if (base == nullptr)
            break;
        EXPECT_STREQ(base, known);
        chain += (chain.empty() ? "" : ">") + std::string(base);
        type = base;
    }
    EXPECT_EQ(c.chain, chain);
    // Formatted under the original element name, not the last type reached.
    EXPECT_EQ(c.completed, FormatElementStart(c.element, element));
    EXPECT_TRUE(LogMatches(log, c.messages));
}

INSTANTIATE_TEST_SUITE_P(Table, ElementDefinitions, ::testing::ValuesIn(kDefineCases),
                         [](const ::testing::TestParamInfo<SDefineCase>& info) { return info.param.name; });

// With no log the rules still hold: Z without base_type is refused, and the second Define of X
// merges a=1 into it while keeping base_type Y.
TEST(ElementDefinitions, WithoutALogNothingIsReportedAndTheRulesStillHold)
{
    CDefineParser definitions(nullptr);
    definitions.Define("Z", Attributes("a=1"));
    definitions.Define("X", Attributes("base_type=Y"));
    definitions.Define("X", Attributes("a=1"));
    EXPECT_EQ(nullptr, definitions.GetBaseType("Z"));
    EXPECT_STREQ("Y", definitions.GetBaseType("X"));
    definitions.ClearDefinitions();
    EXPECT_EQ(nullptr, definitions.GetBaseType("X"));
}

// ---- serialised form -------------------------------------------------------------------------

// The definitions as "NAME{...}" start traces, sorted.
std::vector<std::string> Dump(const CDefineParser& definitions, const std::vector<std::string>& names)
{
    std::vector<std::string> dump;
    for (const std::string& name : names)
    {
        CNamedAttributes completed;
        if (definitions.Resolve(name.c_str(), completed) != nullptr)
            dump.push_back(FormatElementStart(name.c_str(), completed));
    }
    return dump;
}

TEST(ElementDefinitions, RoundTripThroughTheSerialisedForm)
{
    CDefineParser written(nullptr);
    // The empty size value checks that empty values survive the round trip.
    written.Define("BIG_KNOB", Attributes("base_type=KNOB,image=big.png,size="));
    written.Define("SMALL", Attributes("base_type=BIG_KNOB"));
    CMemDataObject stream;
    // ASSERT stops the test here, since every later read depends on this stream.
    ASSERT_TRUE(written.Serialize(stream));

    const std::vector<std::string> names{"BIG_KNOB", "SMALL"};
    CDefineParser empty(nullptr);
    ASSERT_TRUE(empty.DeSerialize(stream));
    EXPECT_EQ(Dump(written, names), Dump(empty, names));

    // A name already defined keeps its earlier definition; the others are added.
    CDefineParser holding(nullptr);
    holding.Define("SMALL", Attributes("base_type=SLIDER"));
    // The same stream object is read a second time here.
    ASSERT_TRUE(holding.DeSerialize(stream));
    // DeSerialize does not replace the existing SMALL, whose base type stays SLIDER, but it adds
    // BIG_KNOB.
    EXPECT_STREQ("SLIDER", holding.GetBaseType("SMALL"));
    EXPECT_STREQ("KNOB", holding.GetBaseType("BIG_KNOB"));

    // No definitions: a count of 0, which reads back as nothing.
    CMemDataObject none;
    ASSERT_TRUE(CDefineParser(nullptr).Serialize(none));
    // An empty parser writes a count of 0, and reading that back succeeds and adds nothing.
    EXPECT_TRUE(holding.DeSerialize(none));
}

// A serialised definition item written by hand: "name" (unless null) and "value", an attribute
// set of one pair under the given count.
struct SDefinitionItem
{
    const char* name;
    // The attribute count written ahead of the single pair, so it can disagree with the one pair
    // actually present.
    int count;
    // The key of that pair; its value is always "v", so an item keyed base_type defines its name
    // with base type "v".
    const char* attributeName;
};

struct SHostileDefinitions
{
    const char* name;
    // False leaves "itemsCount" out of the stream entirely.
    bool writeCount;
    // May differ from the number of items written, e.g. 3 with only item0 present.
    int itemsCount;
    std::vector<SDefinitionItem> items;
    std::vector<std::string> kept; // definitions present afterwards
    // The expected DeSerialize result; rows that omit it expect failure.
    bool result = false;
};

// With a count of 3 and one item, A survives the failed read. With a count of 2147483647 and the
// same item, nothing is kept, so that count is refused before any item is defined.
const SHostileDefinitions kHostileDefinitions[] = {
    {"MissingItemsCount", false, 0, {SDefinitionItem{"A", 1, "base_type"}}, {}},
    // A negative stored count is an empty list, as everywhere in stored data.
    {"NegativeItemsCountReadsAsNone", true, -1, {SDefinitionItem{"A", 1, "base_type"}}, {}, true},
    {"HugeItemsCount", true, 2147483647, {SDefinitionItem{"A", 1, "base_type"}}, {}},
    {"AMissingItemStopsTheReadAndKeepsWhatCameBefore", true, 3, {SDefinitionItem{"A", 1, "base_type"}}, {"A"}},
    {"AnItemWithoutNameFails", true, 1, {SDefinitionItem{nullptr, 1, "base_type"}}, {}},
    // ...so B has no attributes, which defines nothing.
    {"ANegativeAttributeCountReadsAsNoAttributes",
     true,
     2,
     {SDefinitionItem{"A", 1, "base_type"}, SDefinitionItem{"B", -5, "base_type"}},
     {"A"},
     true},
    {"AHugeAttributeCountFails", true, 1, {SDefinitionItem{"A", 2000000000, "base_type"}}, {}},
};

void PrintTo(const SHostileDefinitions& c, std::ostream* os)
{
    *os << c.name;
}

class HostileDefinitions : public ::testing::TestWithParam<SHostileDefinitions>
{
};

TEST_P(HostileDefinitions, ReadOrFailWithoutHarm)
{
    const SHostileDefinitions& c = GetParam();
    CMemDataObject stream;
    if (c.writeCount)
        stream.WriteInt("itemsCount", c.itemsCount);
    for (size_t i = 0; i < c.items.size(); ++i)
    {
        const SDefinitionItem item = c.items[i];
        // Items are written as "item0", "item1" and so on, each holding an optional "name" string
        // and a "value" object.
        stream.WriteObject(
            ("item" + std::to_string(i)).c_str(),
            Tavro::Tests::CStreamWriter([item](Tavro::Serialization::IWriteDataStream& record) {
                if (item.name != nullptr)
                    record.WriteString("name", item.name);
                record.WriteObject(
                    "value", Tavro::Tests::CStreamWriter([item](auto& value) {
                        // Writes the attribute set with the row's count and the one pair under
                        // attributeName.
                        Tavro::Tests::WriteAttributesForm(value, item.count, {{item.attributeName, "v"}});
                    }));
            }));
    }

    CDefineParser definitions(nullptr);
    // The kept names are checked even when reading fails, to see what a partial read leaves
    // behind.
    EXPECT_EQ(c.result, definitions.DeSerialize(stream));
    std::vector<std::string> kept;
    for (const char* name : {"A", "B"})
        if (definitions.GetBaseType(name) != nullptr)
            kept.push_back(name);
    EXPECT_EQ(c.kept, kept);
}

INSTANTIATE_TEST_SUITE_P(Table, HostileDefinitions, ::testing::ValuesIn(kHostileDefinitions),
                         [](const ::testing::TestParamInfo<SHostileDefinitions>& info) { return info.param.name; });

} // namespace
