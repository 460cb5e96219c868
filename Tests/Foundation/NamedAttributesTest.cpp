// Attribute maps: typed reads, variable substitution, iteration, and storing a map as named
// values.
#include "Tavro/Containers/CNamedAttributes.h"
#include "Tavro/Core/CCharString.h"
#include "Tavro/Serialization/CMemDataObject.h"
#include "Tavro/Serialization/CNamedAttributesDeSerializer.h"
#include "Tavro/Serialization/CNamedAttributesSerializer.h"
#include "Tavro/Serialization/CXmlDataObject.h"
#include "Tavro/Serialization/TSerializableNamedValue.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

using Tavro::Containers::CNamedAttributes;
using Tavro::Containers::TIConstValueIterator;
using Tavro::Core::CCharString;
using namespace Tavro::Serialization;

namespace {

// The input is a std::map, so attributes are set in sorted key order and duplicate names cannot
// occur.
CNamedAttributes Make(const std::map<std::string, std::string>& pairs)
{
    CNamedAttributes attributes;
    for (const auto& pair : pairs)
        attributes.SetAttribute(pair.first.c_str(), pair.second.c_str());
    return attributes;
}

// Walks the names and values iterators in step, so the i-th value must belong to the i-th name.
// Both must reach their end together. Collecting into a sorted map makes comparisons independent
// of iteration order.
std::map<std::string, std::string> Contents(const CNamedAttributes& attributes)
{
    std::map<std::string, std::string> result;
    std::unique_ptr<TIConstValueIterator<const char*>> names(attributes.CreateNamesIterator());
    std::unique_ptr<TIConstValueIterator<const char*>> values(attributes.CreateValuesIterator());
    // A new iterator starts at the end, so First must be called before reading.
    for (names->First(), values->First(); !names->IsEnd(); names->Next(), values->Next())
    {
        EXPECT_FALSE(values->IsEnd());
        result[names->GetValue()] = values->GetValue();
    }
    EXPECT_TRUE(values->IsEnd());
    return result;
}

struct CSubstitutionCase
{
    const char* text;
    bool changed;
    const char* expected;
};

TEST(NamedAttributes, SubstituteVariablesReplacesKnownReferencesOnce)
{
    // "ref" holds "$y$", which shows that substituted text is not scanned again.
    const CNamedAttributes dictionary = Make({{"x", "1"}, {"y", "2"}, {"ref", "$y$"}});
    // A closing delimiter can open the next reference, and an unknown name leaves its text
    // untouched. In "$u$v$x$w", "$u$" and "$v$" stay as they are, and the $ after v opens "$x$",
    // which gives "$u$v1w". In "$x$$y$", the gap "$$" names the empty variable, which is absent,
    // so only "12" is left.
    const CSubstitutionCase cases[] = {
        {"a$x$b", true, "a1b"},
        {"$x$$y$", true, "12"},
        {"$u$x$", true, "$u1"},
        {"a$x", false, "a$x"},
        {"no delimiter", false, "no delimiter"},
        {"$u$", false, "$u$"},
        {"$$", false, "$$"},
        {"<$ref$>", true, "<$y$>"},
        {"$x$$x$$x$", true, "111"},
        {"$u$v$x$w", true, "$u$v1w"},
        {"", false, ""},
    };
    for (const CSubstitutionCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        CCharString text(c.text);
        // Returns true only when at least one reference was replaced.
        EXPECT_EQ(c.changed, CNamedAttributes::SubstituteVariables(dictionary, text, '$'));
        EXPECT_STREQ(c.expected, text.GetString());
    }

    // "$$" looks up the empty name, and the closing delimiter of one reference can open the
    // next one.
    const CNamedAttributes withEmpty = Make({{"", "E"}, {"x", "1"}});
    // Trace: "$$" gives E. After "$x$" gives 1, its closing $ and the next $ form "$$", giving E.
    // That $ then opens the last "$x$".
    CCharString text("$$|$x$$x$");
    EXPECT_TRUE(CNamedAttributes::SubstituteVariables(withEmpty, text, '$'));
    EXPECT_STREQ("E|1E1", text.GetString());
}

TEST(NamedAttributes, SubstituteVariablesInValuesRewritesOnlyChangedValues)
{
    const CNamedAttributes variables = Make({{"dir", "skins"}, {"w", "40"}});
    // "name" holds no reference, so it is left as it is.
    CNamedAttributes element = Make({{"image", "$dir$/knob.png"}, {"width", "$w$"}, {"name", "knob"}});
    EXPECT_TRUE(variables.SubstituteVariablesInValues(element, '$'));
    EXPECT_EQ((std::map<std::string, std::string>{{"image", "skins/knob.png"}, {"width", "40"}, {"name", "knob"}}),
              Contents(element));
    // After the first pass no references remain, so nothing changes and the call returns false.
    EXPECT_FALSE(variables.SubstituteVariablesInValues(element, '$'));
}

TEST(NamedAttributes, TypedReadsFallBackToTheDefault)
{
    // Numbers are read from the start of the value: "12px" gives 12, leading spaces before "-7"
    // are skipped, and "1e3x" gives 1000. Text with no leading number, an empty value, a missing
    // name or a name in different case all give the default.
    const CNamedAttributes a =
        Make({{"int", "12px"}, {"bad", "px"}, {"neg", "  -7"}, {"float", "0.25"}, {"exp", "1e3x"}, {"empty", ""}});
    EXPECT_EQ(12, a.GetIntAttribute("int", 5));
    EXPECT_EQ(5, a.GetIntAttribute("bad", 5));
    EXPECT_EQ(-7, a.GetIntAttribute("neg", 5));
    EXPECT_EQ(5, a.GetIntAttribute("empty", 5));
    EXPECT_EQ(5, a.GetIntAttribute("missing", 5));
    EXPECT_EQ(5, a.GetIntAttribute("Int", 5)) << "names are case-sensitive";
    EXPECT_EQ(0.25f, a.GetFloatAttribute("float", 1.0f));
    EXPECT_EQ(1000.0f, a.GetFloatAttribute("exp", 1.0f));
    EXPECT_EQ(1.0f, a.GetFloatAttribute("bad", 1.0f));
    EXPECT_EQ(1.0f, a.GetFloatAttribute("missing", 1.0f));
}

struct CColorCase
{
    const char* text;
    CNamedAttributes::CColor expected;
};

TEST(NamedAttributes, ColoursAreHexadecimalAfterTheHash)
{
    const CNamedAttributes::CColor fallback{1, 2, 3};
    // The hex digits after '#' form one number whose low three bytes are red, green and blue. So
    // "#80" gives {0,0,128}, the 0x12 of "#12345678" is dropped, and a bare "#" gives zero. Text
    // without '#' gives the fallback.
    const CColorCase cases[] = {
        {"#FF8000", {255, 128, 0}},        {"#80", {0, 0, 128}}, {"#00FF00", {0, 255, 0}}, {"#ffffff", {255, 255, 255}},
        {"#12345678", {0x34, 0x56, 0x78}}, {"#", {0, 0, 0}},     {"red", fallback},
    };
    for (const CColorCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        const CNamedAttributes a = Make({{"c", c.text}});
        EXPECT_TRUE(c.expected == a.GetColorAttribute("c", fallback));
    }
    EXPECT_TRUE(fallback == CNamedAttributes().GetColorAttribute("c", fallback));
}

struct CPathCase
{
    const char* base;
    const char* value;
    const char* expected;
};

TEST(NamedAttributes, PathsAreAppendedToTheBaseAndNormalised)
{
    // The value is joined to the base with one separator. Doubled slashes collapse and backslashes
    // become slashes. A leading slash in the value still lands under the base, and an empty base
    // leaves the value unchanged.
    const CPathCase cases[] = {
        {"/skins/", "img//a.png", "/skins/img/a.png"},
        {"/skins", "/abs.png", "/skins/abs.png"},
        {"/skins", "sub\\b.png", "/skins/sub/b.png"},
        {"", "a.png", "a.png"},
    };
    for (const CPathCase& c : cases)
    {
        SCOPED_TRACE(c.value);
        const CNamedAttributes a = Make({{"src", c.value}});
        // The path is returned in a new[] buffer that the caller frees with delete[]. A missing
        // attribute gives null.
        char* path = a.GetPathAttribute("src", c.base);
        ASSERT_NE(nullptr, path);
        EXPECT_STREQ(c.expected, path);
        delete[] path;
    }
    EXPECT_EQ(nullptr, CNamedAttributes().GetPathAttribute("src", "/skins"));
}

TEST(NamedAttributes, SetRemoveClearAndCompare)
{
    CNamedAttributes a;
    a.SetAttribute("visible", "true");
    // A null value is stored as an empty string.
    a.SetAttribute("empty", nullptr);
    EXPECT_STREQ("", a.GetAttribute("empty"));
    EXPECT_TRUE(a.IsAttributeEqual("visible", "true"));
    EXPECT_FALSE(a.IsAttributeEqual("visible", "True"));
    EXPECT_FALSE(a.IsAttributeEqual("hidden", "true"));

    a.SetAttribute("visible", "false");
    EXPECT_STREQ("false", a.GetAttribute("visible"));
    a.RemoveAttribute("visible");
    // Removing a name that is already gone is accepted.
    a.RemoveAttribute("visible");
    EXPECT_EQ(nullptr, a.GetAttribute("visible"));

    const CNamedAttributes copy(Make({{"a", "1"}, {"b", "2"}}));
    // Building from the IConstNamedAttributes reference copies every pair through the interface.
    const CNamedAttributes fromInterface(static_cast<const Tavro::Containers::IConstNamedAttributes&>(copy));
    EXPECT_EQ((std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}), Contents(fromInterface));
    a.Clear();
    EXPECT_TRUE(Contents(a).empty());
}

TEST(NamedAttributes, IteratorsStartAtTheEndAndResetToIt)
{
    const CNamedAttributes a = Make({{"a", "1"}});
    std::unique_ptr<TIConstValueIterator<const char*>> names(a.CreateNamesIterator());
    EXPECT_TRUE(names->IsEnd());
    names->First();
    ASSERT_FALSE(names->IsEnd());
    EXPECT_STREQ("a", names->GetValue());
    names->Reset();
    EXPECT_TRUE(names->IsEnd());
    // Next at the end stays at the end.
    names->Next();
    EXPECT_TRUE(names->IsEnd());

    const CNamedAttributes none;
    std::unique_ptr<TIConstValueIterator<const char*>> values(none.CreateValuesIterator());
    values->First();
    EXPECT_TRUE(values->IsEnd());
}

// ----- Storing a map --------------------------------------------------------------------------

TEST(NamedAttributesSerialization, WritesACountAndOneNamedPairPerIndex)
{
    const CNamedAttributes a = Make({{"x", "1"}, {"y", "two"}});
    CMemDataObject stream;
    // Serialize writes "count" and then one named-pair object under each index "0", "1", …, so two
    // pairs make three stream items.
    EXPECT_TRUE(CNamedAttributesSerializer(&a).Serialize(stream));
    int count = 0;
    EXPECT_TRUE(stream.ReadInt("count", count));
    EXPECT_EQ(2, count);
    EXPECT_EQ(3, stream.GetCount());

    std::map<std::string, std::string> read;
    for (const char* index : {"0", "1"})
    {
        TSerializableNamedValue<char*> pair;
        ASSERT_TRUE(stream.ReadObject(index, pair));
        read[pair.GetName()] = pair.GetValue();
    }
    EXPECT_EQ(Contents(a), read);
}

TEST(NamedAttributesSerialization, ReadingBackEmptiesTheTargetFirst)
{
    // The quotes, angle brackets and ampersand in the value check that special characters survive
    // both round trips.
    const CNamedAttributes source = Make({{"x", "1"}, {"y", "a <b> & \"c\""}});
    CNamedAttributes target = Make({{"old", "gone"}});

    CMemDataObject memory;
    CNamedAttributesSerializer(&source).Serialize(memory);
    // DeSerialize empties the target before reading, so "old" does not survive.
    EXPECT_TRUE(CNamedAttributesDeSerializer(&target).DeSerialize(memory));
    EXPECT_EQ(Contents(source), Contents(target));

    // Typed XML keeps the indexes in the "name" attribute, so a file round trip works too.
    CXmlDataObject xml("Root", 1);
    xml.WriteObject("attributes", CNamedAttributesSerializer(&source));
    char* text = nullptr;
    ASSERT_TRUE(xml.SaveToMemory(text));
    CXmlDataObject loaded("Root", 1);
    ASSERT_TRUE(loaded.LoadFromMemory(text, 0));
    delete[] text;
    CNamedAttributes fromXml = Make({{"old", "gone"}});
    CNamedAttributesDeSerializer reader(&fromXml);
    EXPECT_TRUE(loaded.ReadObject("attributes", reader));
    EXPECT_EQ(Contents(source), Contents(fromXml));
}

TEST(NamedAttributesSerialization, AMissingCountGivesAnEmptyMap)
{
    CNamedAttributes target = Make({{"old", "gone"}});
    CMemDataObject empty;
    // With no "count" item, reading succeeds and leaves the target empty.
    EXPECT_TRUE(CNamedAttributesDeSerializer(&target).DeSerialize(empty));
    EXPECT_TRUE(Contents(target).empty());
}

TEST(NamedAttributesSerialization, AnUnreadableItemSetsTheEmptyNameAndFails)
{
    CMemDataObject stream;
    // "count" says 2 but only item "0" exists. Reading "1" fails, yet it still sets a pair with an
    // empty name and an empty value, and DeSerialize returns false.
    stream.WriteInt("count", 2);
    stream.WriteObject("0", TSerializableNamedValue<char*>("a", "1"));
    CNamedAttributes target;
    EXPECT_FALSE(CNamedAttributesDeSerializer(&target).DeSerialize(stream));
    EXPECT_EQ((std::map<std::string, std::string>{{"a", "1"}, {"", ""}}), Contents(target));
}

} // namespace
