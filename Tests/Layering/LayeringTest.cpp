// The layering checker on a small tree of its own: which includes it lets through, which it
// refuses and how it names the rule, and the table's own errors.
#include "CIncludeChecker.h"
#include "CLayerTable.h"

#include "Support/TemporarySkinFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using Layering::CIncludeChecker;
using Layering::CLayerTable;

// Four libraries, lowest first: Base (Src/Base/Low, Src/Base/High, ordered), Mid uses Base,
// Top uses Mid (so Base transitively) and names Pic for its headers only; Pic uses Base.
// Side uses Base only. Src/Loose belongs to none.
const char* const kTable = R"(# a comment
library Base
dir Src/Base/Low
dir Src/Base/High
ordered
library Pic
dir Src/Pic
uses Base
library Mid
dir Src/Mid
uses Base
library Top
dir Src/Top
uses Mid
headers Pic
library Side
dir Src/Side
uses Base
)";

// Each test gets a fresh temporary tree and a table read from kTable; SetUp writes one header into
// every folder of the table and into Src/Loose, so the includes in the cases have real files to
// resolve to.
class LayerCheckerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::istringstream in(kTable);
        std::string error;
        // A table that fails to read stops the test before any header is written.
        ASSERT_TRUE(m_table.Read(in, error)) << error;
        for (const char* header : {"Src/Base/Low/Low.h", "Src/Base/High/High.h", "Src/Pic/Pic.h", "Src/Mid/Mid.h",
                                   "Src/Top/Top.h", "Src/Side/Side.h", "Src/Loose/Loose.h"})
        {
            m_tree.Write(header, "#pragma once\n");
        }
    }

    // Writes file with the one include line and returns the violations of the whole tree.
    std::vector<Layering::SViolation> Check(const std::string& file, const std::string& includeLine)
    {
        m_tree.Write(file, "// a file\n\n" + includeLine + "\n");
        // "Src" first lets "Mid/Mid.h" resolve to Src/Mid/Mid.h; "" lets "Src/Base/Low/Low.h"
        // resolve from the tree's root.
        CIncludeChecker checker(m_table, m_tree.GetPath(), {"Src", ""});
        return checker.CheckAll();
    }

    Tavro::Tests::CTemporarySkinFolder m_tree;
    CLayerTable m_table;
};

struct SIncludeCase
{
    const char* name;
    const char* file;
    const char* includeLine;
    const char* rule; // a part of the expected rule, or null when the include is allowed
};

class IncludeRules : public LayerCheckerTest, public testing::WithParamInterface<SIncludeCase>
{
};

TEST_P(IncludeRules, AllowsOrRefusesWithTheRule)
{
    const SIncludeCase& c = GetParam();
    const auto violations = Check(c.file, c.includeLine);
    if (c.rule == nullptr)
    {
        // The message is streamed only when the check fails, that is when violations has an
        // element, so front() is never reached on an empty vector.
        EXPECT_TRUE(violations.empty()) << violations.front().rule;
        return;
    }
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_EQ(violations[0].file, c.file);
    EXPECT_EQ(violations[0].line, 3);
    // The reported include is only the text between the quotes or brackets, so it is looked for
    // inside the whole line.
    EXPECT_NE(std::string(c.includeLine).find(violations[0].include), std::string::npos);
    EXPECT_NE(violations[0].rule.find(c.rule), std::string::npos) << violations[0].rule;
}

// With kTable the layers are Base 0, then Pic, Mid and Side 1, and Top 2 (one above Mid and Pic).
// Mid including Side fails although both are layer 1, and Top including Side fails although Side
// is lower, because neither uses Side. "../../Top/Top.h" from Src/Base/Low climbs to Src and lands
// in Src/Top, so it is judged as Base including Top. Low.cpp including High.h is within Base but
// breaks its folder order.
INSTANTIATE_TEST_SUITE_P(
    LayeringRules, IncludeRules,
    testing::Values(SIncludeCase{"OwnHeader", "Src/Mid/Mid.cpp", "#include \"Mid/Mid.h\"", nullptr},
                    SIncludeCase{"OwnHeaderBesideIt", "Src/Mid/Mid.cpp", "#include \"Mid.h\"", nullptr},
                    SIncludeCase{"DeclaredDependency", "Src/Mid/Mid.cpp", "#include \"Base/Low/Low.h\"", nullptr},
                    SIncludeCase{"TransitiveDependency", "Src/Top/Top.cpp", "#include \"Base/High/High.h\"", nullptr},
                    SIncludeCase{"HeaderOnlyUse", "Src/Top/Top.cpp", "#include \"Pic/Pic.h\"", nullptr},
                    SIncludeCase{"FromTheSourceRoot", "Src/Mid/Mid.cpp", "#include \"Src/Base/Low/Low.h\"", nullptr},
                    SIncludeCase{"SystemHeader", "Src/Base/Low/Low.cpp", "#include <vector>", nullptr},
                    SIncludeCase{"UnknownHeader", "Src/Base/Low/Low.cpp", "#include \"Generated.h\"", nullptr},
                    SIncludeCase{"EarlierInnerFolder", "Src/Base/High/High.cpp", "#include \"Base/Low/Low.h\"",
                                 nullptr},
                    SIncludeCase{"LowerIncludesHigher", "Src/Base/Low/Low.cpp", "#include \"Mid/Mid.h\"",
                                 "a lower layer includes a higher one: Base (layer 0) may not include Mid (layer 1)"},
                    SIncludeCase{"AngleBracketsToo", "Src/Mid/Mid.cpp", "#  include <Top/Top.h>",
                                 "a lower layer includes a higher one: Mid (layer 1) may not include Top (layer 2)"},
                    SIncludeCase{"SameLayerWithoutDependency", "Src/Mid/Mid.cpp", "#include \"Side/Side.h\"",
                                 "Mid does not depend on Side"},
                    SIncludeCase{"LowerLayerWithoutDependency", "Src/Top/Top.cpp", "#include \"Side/Side.h\"",
                                 "Top does not depend on Side"},
                    SIncludeCase{"LaterInnerFolder", "Src/Base/Low/Low.cpp", "#include \"Base/High/High.h\"",
                                 "Src/Base/Low may not include Src/Base/High"},
                    SIncludeCase{"UndeclaredFolder", "Src/Mid/Mid.cpp", "#include \"Loose/Loose.h\"",
                                 "folder Src/Loose belongs to no declared library"},
                    SIncludeCase{"RelativeClimb", "Src/Base/Low/Low.cpp", "#include \"../../Top/Top.h\"",
                                 "Base (layer 0) may not include Top (layer 2)"}),
    [](const testing::TestParamInfo<SIncludeCase>& info) { return std::string(info.param.name); });

// C names B for headers only, so B's dependency A is not C's, yet the header-only use still lifts
// C one layer above B: A is 0, B is 1, C is 2.
TEST_F(LayerCheckerTest, HeaderOnlyUseDoesNotReachWhatThatLibraryUses)
{
    // Top names Pic for its headers only; Pic's own dependencies are not Top's.
    CLayerTable table;
    std::istringstream in("library A\ndir Src/A\nlibrary B\ndir Src/B\nuses A\nlibrary C\ndir Src/C\nheaders B\n");
    std::string error;
    ASSERT_TRUE(table.Read(in, error)) << error;
    EXPECT_TRUE(table.MayInclude("C", "B"));
    EXPECT_FALSE(table.MayInclude("C", "A"));
    EXPECT_EQ(table.GetLayer("C"), 2);
}

TEST_F(LayerCheckerTest, CountsEveryFileAndIncludeItReads)
{
    // The third line is a comment, so only the two real includes count.
    m_tree.Write("Src/Mid/Mid.cpp", "#include \"Mid.h\"\n#include <string>\n// #include \"nothing\"\n");
    // A .txt file is not read, so its include of Top is neither counted nor judged.
    m_tree.Write("Src/Mid/notes.txt", "#include \"Top/Top.h\"\n");
    CIncludeChecker checker(m_table, m_tree.GetPath(), {"Src", ""});
    EXPECT_TRUE(checker.CheckAll().empty());
    EXPECT_EQ(checker.GetFileCount(), 7u); // six headers in declared folders and Mid.cpp
    EXPECT_EQ(checker.GetIncludeCount(), 2u);
}

TEST(LayerTable, DescribesTheLayersLowestFirst)
{
    CLayerTable table;
    // Top uses Low before Low is declared, which Read accepts because names are checked only after
    // all lines are in.
    std::istringstream in("library Top\nuses Low\nheaders Pic\nlibrary Pic\nlibrary Low\n");
    std::string error;
    ASSERT_TRUE(table.Read(in, error)) << error;
    // Pic and Low share layer 0 and keep their declaration order; Low comes after Pic although Top
    // names it first.
    EXPECT_EQ(table.Describe(), "layer 0: Pic\nlayer 0: Low\nlayer 1: Top uses Low; headers of Pic\n");
}

struct STableCase
{
    const char* name;
    const char* text;
    const char* error;
};

class BadTables : public testing::TestWithParam<STableCase>
{
};

TEST_P(BadTables, AreRefusedWithTheReason)
{
    CLayerTable table;
    std::istringstream in(GetParam().text);
    std::string error;
    EXPECT_FALSE(table.Read(in, error));
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// CycleThroughHeaders shows that header-only uses count for cycles; MissingValue is "dir" with
// nothing after it.
INSTANTIATE_TEST_SUITE_P(
    LayerTable, BadTables,
    testing::Values(
        STableCase{"Cycle", "library A\nuses B\nlibrary B\nuses C\nlibrary C\nuses A\n",
                   "the dependencies go round in a circle: A -> B -> C -> A"},
        STableCase{"CycleThroughHeaders", "library A\nheaders B\nlibrary B\nuses A\n", "circle"},
        STableCase{"UnknownLibrary", "library A\nuses Nowhere\n", "A uses Nowhere, which is not a declared library"},
        STableCase{"FolderClaimedTwice", "library A\ndir X\nlibrary B\ndir X\n", "folder X belongs to both A and B"},
        STableCase{"DeclaredTwice", "library A\nlibrary A\n", "library A is declared twice"},
        STableCase{"LineBeforeAnyLibrary", "dir X\n", "line 1 of the table is not understood"},
        STableCase{"UnknownKeyword", "library A\nlinks B\n", "line 2 of the table is not understood"},
        STableCase{"MissingValue", "library A\ndir\n", "line 2"}),
    [](const testing::TestParamInfo<STableCase>& info) { return std::string(info.param.name); });

} // namespace
