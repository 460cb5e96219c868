// The "Automation Output" page: "Use global setting", the "All Parameters " box pushing to
// every row without anything flowing back, the rows as they were at opening, the header and
// the row count.
#include "Tavro/Audio/Plugin/GUI/CAutomationSettingsPane.h"

#include "SettingsPaneTestSupport.h"

#include "Tavro/Audio/Plugin/CAutomationSetting.h"
#include "Tavro/DataModel/CBool.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysParamCheckBox.h"

namespace {

using PluginGUITest::CParamList;
using PluginGUITest::PlainParams;
using Tavro::Audio::Plugin::CAutomationSetting;
using Tavro::Audio::Plugin::CAutomationSettingsPane;
using Tavro::Audio::Plugin::IAutomationSetting;
using Tavro::DataModel::CBool;
using Tavro::DataModel::GUIWidgets::CGUISysParamCheckBox;

using CSettings = PluginGUITest::CSettingList<IAutomationSetting, CAutomationSetting>;

// Fixture for the page's tests: its helpers turn states into strings of '1' and '0', one character
// per box or setting, so a whole page can be compared in one expectation.
class AutomationPaneTest : public PluginGUITest::SettingsPaneTest
{
protected:
    // The check boxes of the page: "Use global setting" (when lent), "All Parameters ", rows.
    static CGUISysParamCheckBox& Box(CAutomationSettingsPane& pane, size_t index)
    {
        // The cast to a reference throws std::bad_cast if the control at that index is not a check
        // box.
        return dynamic_cast<CGUISysParamCheckBox&>(pane.GetControl(index));
    }
    // Reads each box from index `first` to the last control; for example, "00101" means the All
    // box is off and the four rows are off, on, off, on.
    static std::string Checked(CAutomationSettingsPane& pane, size_t first)
    {
        std::string states;
        for (size_t i = first; i < pane.GetControlCount(); ++i)
            states += Box(pane, i).IsChecked() ? '1' : '0';
        return states;
    }
    // Reads the settings themselves rather than the boxes, so it shows what a click actually
    // wrote.
    static std::string Enabled(CSettings& settings)
    {
        std::string states;
        for (int32_t i = 0; i < settings.GetCount(); ++i)
            states += settings[static_cast<size_t>(i)].IsEnabled() ? '1' : '0';
        return states;
    }
};

// Without a flag there is no global box, so control 0 is "All Parameters " and controls 1 to 4 are
// the rows. The All box sets every row to its own new state, so its second click gives "0000" even
// though row 1 had been switched off in between.
TEST_F(AutomationPaneTest, AllParametersSwitchesEveryRowAndNothingFlowsBack)
{
    CParamList params(PlainParams(4));
    CSettings settings(4);
    for (size_t i = 0; i < 4; ++i)
        settings[i].SetEnabled(i % 2 == 1);
    CAutomationSettingsPane pane(params, settings, nullptr);
    ASSERT_TRUE(Open(pane));
    EXPECT_EQ("00101", Checked(pane, 0)) << "the rows as they were, the All box off";
    EXPECT_EQ("0101", Enabled(settings));

    ClickMiddle(Box(pane, 0));
    EXPECT_EQ("1111", Enabled(settings));
    EXPECT_EQ("11111", Checked(pane, 0));
    // Control 2 is the second row, so only setting 1 turns off, giving "1011".
    ClickMiddle(Box(pane, 2));
    EXPECT_EQ("1011", Enabled(settings));
    EXPECT_TRUE(Box(pane, 0).IsChecked()) << "a row does not flow back";
    ClickMiddle(Box(pane, 0));
    EXPECT_EQ("0000", Enabled(settings));
}

// With the flag lent, there are five controls: the global box, the All box and three rows. While
// the flag is true, every control from index 1 on is disabled.
TEST_F(AutomationPaneTest, UseGlobalSettingDisablesEveryBoxOfTheTableAndNotItself)
{
    CParamList params(PlainParams(3));
    CSettings settings(3);
    CBool flag(true);
    CAutomationSettingsPane pane(params, settings, &flag);
    ASSERT_TRUE(Open(pane));
    ASSERT_EQ(5u, pane.GetControlCount());
    std::vector<Tavro::GUI::IObject*> table;
    for (size_t i = 1; i < pane.GetControlCount(); ++i)
        table.push_back(&pane.GetControl(i));
    EXPECT_EQ("0000", EnabledStates(table));
    ClickMiddle(Box(pane, 0));
    EXPECT_FALSE(flag.GetValue());
    EXPECT_EQ("1111", EnabledStates(table));
    ClickMiddle(Box(pane, 0));
    EXPECT_EQ("0000", EnabledStates(table));
    EXPECT_TRUE(Box(pane, 0).IsEnabled());
    EXPECT_EQ((std::vector<std::string>{"Use global setting", "Parameter Name", "Enable", "Automation",
                                        "All Parameters ", "P1", "P2", "P3"}),
              LabelTexts(pane.GetContentRoot()));
}

// With 2 parameters and 4 settings, or 4 parameters and 2 settings, the page shows two rows, so
// there are three controls: All plus two rows. A click on All reaches only the settings that have
// a row.
TEST_F(AutomationPaneTest, OnlyTheSmallerCountOfRowsIsShownAndTheGlobalVariantHasNoBox)
{
    for (auto counts : {std::pair<int, int>{2, 4}, std::pair<int, int>{4, 2}})
    {
        SCOPED_TRACE(counts.first);
        CParamList params(PlainParams(counts.first));
        CSettings settings(counts.second);
        for (size_t i = 0; i < static_cast<size_t>(counts.second); ++i)
            settings[i].SetEnabled(false);
        CAutomationSettingsPane pane(params, settings, nullptr);
        ASSERT_TRUE(Open(pane));
        EXPECT_EQ(3u, pane.GetControlCount());
        EXPECT_EQ((std::vector<std::string>{"Parameter Name", "Enable", "Automation", "All Parameters ", "P1", "P2"}),
                  LabelTexts(pane.GetContentRoot()));
        ClickMiddle(Box(pane, 0));
        EXPECT_EQ(counts.second == 4 ? "1100" : "11", Enabled(settings)) << "rows beyond the parameters stay";
    }
}

TEST_F(AutomationPaneTest, ANewViewRebuildsThePage)
{
    CParamList params(PlainParams(2));
    CSettings settings(2);
    settings[0].SetEnabled(false);
    settings[1].SetEnabled(false);
    CBool flag(false);
    CAutomationSettingsPane pane(params, settings, &flag);
    ASSERT_TRUE(Open(pane));
    // Destroying the native view empties the control list; opening again builds it anew from the
    // same settings.
    pane.DestroyNative();
    EXPECT_EQ(0u, pane.GetControlCount());
    ASSERT_TRUE(Open(pane));
    ASSERT_EQ(4u, pane.GetControlCount());
    // The flag is false, so the table is enabled and control 1, the All box, writes to both
    // settings.
    ClickMiddle(Box(pane, 1));
    EXPECT_EQ("11", Enabled(settings));
}

} // namespace
