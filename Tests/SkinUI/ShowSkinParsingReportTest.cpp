// The parse report's boxes: which box a load's log gives, with its headline and text, as the
// headless toolkit records them.
#include "Tavro/SkinEngine/UI/ShowSkinParsingReport.h"

#include "Platform/Headless/AnswerHandlers.h"
#include "Tavro/CoreUtilities/CMemMessageLog.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Each entry is a (kind, text) pair logged in order; the expected texts show kind 0 listed as an
// error, 1 as a warning and 2 as information.
struct SReportCase
{
    const char* name;
    std::vector<std::pair<int, const char*>> entries;
    // Passed straight to ShowSkinParsingReport as its warning and information switches.
    bool showWarnings;
    bool showInfo;
    // -1: no box; else the alert style (0 warning, 1 informational, 2 critical).
    int style;
    // The expected headline and body of the single box; they are unused when style is -1.
    const char* title;
    const char* text;
};

class SkinParsingReportBoxes : public ::testing::TestWithParam<SReportCase>
{
protected:
    void SetUp() override
    {
        // The handler answers each alert with no action, and the record of earlier boxes is
        // emptied so that a case sees only its own.
        Platform::Headless::SetAlertHandler([](const Platform::Headless::ShownAlert&) {});
        Platform::Headless::ClearShown();
    }
    void TearDown() override
    {
        // Removing the handler and clearing again leaves no alert behaviour or record behind for
        // the next case.
        Platform::Headless::SetAlertHandler(nullptr);
        Platform::Headless::ClearShown();
    }
};

TEST_P(SkinParsingReportBoxes, ShowTheBoxOfTheLog)
{
    const SReportCase& c = GetParam();
    Tavro::CoreUtilities::CMemMessageLog log;
    for (const auto& entry : c.entries)
        log.Log(entry.first, entry.second, 0);
    Tavro::SkinEngine::ShowSkinParsingReport(log, nullptr, c.showWarnings, c.showInfo);
    const std::vector<Platform::Headless::ShownAlert> shown = Platform::Headless::ShownAlerts();
    if (c.style < 0)
    {
        EXPECT_TRUE(shown.empty()) << c.name;
        return;
    }
    // ASSERT_EQ stops the case before shown[0] is read when no box, or more than one, was shown.
    ASSERT_EQ(1u, shown.size()) << c.name;
    EXPECT_EQ(static_cast<NSUInteger>(c.style), shown[0].style) << c.name;
    EXPECT_EQ(c.title, shown[0].messageText) << c.name;
    EXPECT_EQ(c.text, shown[0].informativeText) << c.name;
}

// Across the cases, errors give a critical box even with both switches off; a warning is listed
// only with showWarnings and information only with showInfo; listed lines keep log order, and a
// box of information alone ends with a success line.
INSTANTIATE_TEST_SUITE_P(
    Logs, SkinParsingReportBoxes,
    ::testing::Values(SReportCase{"clean", {}, true, false, -1, "", ""},
                      SReportCase{"hidden warning", {{1, "w"}}, false, false, -1, "", ""},
                      SReportCase{"error only listed",
                                  {{0, "e"}, {1, "w"}, {2, "i"}},
                                  false,
                                  false,
                                  2,
                                  "Skin Parsing Error",
                                  "There were errors while parsing the skin:\n- error: e"},
                      SReportCase{"errors with information",
                                  {{0, "e1"}, {2, "i"}, {0, "e2"}},
                                  false,
                                  true,
                                  2,
                                  "Skin Parsing Error",
                                  "There were errors while parsing the skin:\n- error: e1\n- info: i\n- error: e2"},
                      SReportCase{"warning",
                                  {{1, "w"}, {2, "i"}},
                                  true,
                                  false,
                                  0,
                                  "Skin Parsing Warning",
                                  "There were warnings while parsing the skin:\n- warning: w"},
                      SReportCase{"information",
                                  {{1, "w"}, {2, "i"}},
                                  false,
                                  true,
                                  1,
                                  "Skin Parsing Info",
                                  "Information logged during skin parsing:\n- i\n- Skin parsing successful"}),
    [](const auto& info) {
        // Google Test accepts only letters, digits and underscores in parameter names, so each
        // blank becomes an underscore, e.g. error_only_listed.
        std::string name = info.param.name;
        for (char& c : name)
            c = c == ' ' ? '_' : c;
        return name;
    });

} // namespace
