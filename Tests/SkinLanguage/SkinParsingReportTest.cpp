/*
 * Checks how ComposeSkinParsingReport turns a message log into a box kind, a title and a text, and
 * what it adds to the log. Each table row fills a CMemMessageLog with leveled messages and passes
 * the two visibility flags. The test then compares the chosen box, the title and the text. It also
 * checks the log afterwards, which should hold the original entries plus one success line only in
 * the rows marked as logging success. Levels 0, 1 and 2 appear as "error", "warning" and "info" in
 * the texts.
 */
#include "Tavro/SkinEngine/Language/SkinParsingReport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Tavro/CoreUtilities/CMemMessageLog.h"
#include "Support/MessageLogMatcher.h"

namespace {

using Tavro::CoreUtilities::CMemMessageLog;
using Tavro::SkinEngine::ComposeSkinParsingReport;
using Tavro::SkinEngine::SSkinParsingReport;
using Tavro::Tests::CExpectedMessages;
using Tavro::Tests::LogMatches;

// One table row: the input log, the two flags, then the box, title and text expected back.
struct SReportCase
{
    const char* name;
    CExpectedMessages log;
    bool showWarnings;
    bool showInfo;
    SSkinParsingReport::EBox box;
    const char* title;
    std::string text;
    // True when the report is expected to append "Skin parsing successful" at level 2 to the log.
    bool logsSuccess;
};

// One message of each level, used to show which kinds the flags keep.
const CExpectedMessages kEachKind = {{0, "e1"}, {1, "w1"}, {2, "i1"}};
const std::string kErrors = "There were errors while parsing the skin:";
const std::string kWarnings = "There were warnings while parsing the skin:";
const std::string kInfo = "Information logged during skin parsing:";

// Rows show that kept entries stay in log order, that errors are always listed and that levels
// outside 0 to 2 are left out. In the information box the entries carry no "info:" label.
const SReportCase kReports[] = {
    {"ErrorsListEveryShownKindInLogOrder", kEachKind, true, true, SSkinParsingReport::eErrorBox, "Skin Parsing Error",
     kErrors + "\n- error: e1\n- warning: w1\n- info: i1", false},
    {"ErrorsAloneWhenNothingElseIsShown", kEachKind, false, false, SSkinParsingReport::eErrorBox, "Skin Parsing Error",
     kErrors + "\n- error: e1", false},
    {"TwoErrorsWithInformation",
     {{2, "i1"}, {0, "e1"}, {1, "w1"}, {0, "e2"}, {2, "i2"}},
     false,
     true,
     SSkinParsingReport::eErrorBox,
     "Skin Parsing Error",
     kErrors + "\n- info: i1\n- error: e1\n- error: e2\n- info: i2",
     false},
    {"OtherKindsAreLeftOut",
     {{7, "x"}, {0, "e1"}, {-1, "y"}},
     true,
     true,
     SSkinParsingReport::eErrorBox,
     "Skin Parsing Error",
     kErrors + "\n- error: e1",
     false},
    {"WarningsWithInformation",
     {{2, "i1"}, {1, "w1"}, {1, "w2"}},
     true,
     true,
     SSkinParsingReport::eWarningBox,
     "Skin Parsing Warning",
     kWarnings + "\n- info: i1\n- warning: w1\n- warning: w2",
     false},
    {"WarningsWithoutInformation",
     {{2, "i1"}, {1, "w1"}},
     true,
     false,
     SSkinParsingReport::eWarningBox,
     "Skin Parsing Warning",
     kWarnings + "\n- warning: w1",
     false},
    // Hidden warnings count as success: the information box, without labels, ends with it.
    {"HiddenWarningsGiveTheInformationBox",
     {{1, "w1"}, {2, "i1"}},
     false,
     true,
     SSkinParsingReport::eInfoBox,
     "Skin Parsing Info",
     kInfo + "\n- i1\n- Skin parsing successful",
     true},
    {"HiddenWarningsAndInformationGiveNoBox",
     {{1, "w1"}, {2, "i1"}},
     false,
     false,
     SSkinParsingReport::eNoBox,
     "",
     "",
     true},
    {"AnEmptyLogWithInformation",
     {},
     true,
     true,
     SSkinParsingReport::eInfoBox,
     "Skin Parsing Info",
     kInfo + "\n- Skin parsing successful",
     true},
    {"AnEmptyLogWithoutInformation", {}, true, false, SSkinParsingReport::eNoBox, "", "", true},
};

// gtest prints a row by its name instead of dumping every field.
void PrintTo(const SReportCase& c, std::ostream* os)
{
    *os << c.name;
}

class SkinParsingReport : public ::testing::TestWithParam<SReportCase>
{
};

TEST_P(SkinParsingReport, PicksTheBoxAndComposesItsText)
{
    const SReportCase& c = GetParam();
    CMemMessageLog log;
    // Each entry is logged with its level and text; the third argument is always 0 here.
    for (const auto& entry : c.log)
        log.Log(entry.first, entry.second.c_str(), 0);
    const SSkinParsingReport report = ComposeSkinParsingReport(log, c.showWarnings, c.showInfo);
    EXPECT_EQ(c.box, report.box);
    EXPECT_STREQ(c.title, report.title.GetString());
    EXPECT_EQ(c.text, report.text.GetString());
    // The expected log after composing is the input log, plus the success line where the row asks
    // for it.
    CExpectedMessages expected = c.log;
    if (c.logsSuccess)
        expected.emplace_back(2, "Skin parsing successful");
    // Only the success line is added, and only when there is neither error nor warning box.
    EXPECT_TRUE(LogMatches(log, expected));
}

// Each instantiated test is named after the row's name field, for example
// "Table/SkinParsingReport.PicksTheBoxAndComposesItsText/ZeroItems".
INSTANTIATE_TEST_SUITE_P(Table, SkinParsingReport, ::testing::ValuesIn(kReports),
                         [](const ::testing::TestParamInfo<SReportCase>& info) { return info.param.name; });

} // namespace
