// The "MIDI Input" and "MIDI Output" pages: "Use global setting", Learn (exclusive across rows,
// following the last message, also inside a modal loop), the "All Parameters " row, the
// headers of both variants, the row count, the Min and Max texts, typed and learnt numbers
// out of range, and one picture of the page.
#include "Tavro/Audio/Plugin/GUI/CMIDICCSettingsPane.h"

#include "SettingsPaneTestSupport.h"

#include "Support/GoldenImage.h"
#include "Tavro/Audio/Plugin/CConstMIDICCMessageTimerProxy.h"
#include "Tavro/Audio/Plugin/CMIDICCMessage.h"
#include "Tavro/Audio/Plugin/CMIDICCSetting.h"
#include "Tavro/DataModel/CBool.h"
#include "Tavro/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysParamDropDownList.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "Tavro/GUI/OSX/COSXTimerProvider.h"
#include "Tavro/GUI/OSX/CWindow.h"

#include "Platform/Headless/FieldEditorDriver.h"
#include "Platform/Headless/WindowServer.h"

namespace {

using PluginGUITest::CParamList;
using PluginGUITest::PlainParams;
using Tavro::Audio::Plugin::CMIDICCMessage;
using Tavro::Audio::Plugin::CMIDICCSetting;
using Tavro::Audio::Plugin::CMIDICCSettingsPane;
using Tavro::Audio::Plugin::IMIDICCSetting;
using Tavro::DataModel::CBool;
using Tavro::DataModel::GUIWidgets::CGUIParamTextControl;
using Tavro::DataModel::GUIWidgets::CGUISysParamCheckBox;
using Tavro::DataModel::GUIWidgets::CGUISysParamDropDownList;
using Tavro::DataModel::GUIWidgets::CGUISysParamTextEditBox;
namespace Headless = Platform::Headless;

using CMappings = PluginGUITest::CSettingList<IMIDICCSetting, CMIDICCSetting>;

// The columns of a mapping row's native controls.
enum EColumn
{
    // The enumerator values are added to a row's first control index in Cell, so their order has
    // to follow the order of a mapping row's five native controls on the page.
    kChannel,
    kNumber,
    kEnable,
    kLearn,
    kResponse
};
// The native controls of the "All Parameters " row.
enum EAll
{
    // All adds these values to First(); the three "All Parameters " controls come before any
    // mapping row, which is why Cell skips three.
    kAllChannel,
    kAllEnable,
    kAllResponse
};

// Builds pages and finds their native controls by index, and owns the message and the one-row data
// that the parameterised tests share.
class MIDIPaneTest : public PluginGUITest::SettingsPaneTest
{
protected:
    // The page over the parameters and mappings, with or without the flag.
    std::unique_ptr<CMIDICCSettingsPane> MakePane(CParamList& params, CMappings& mappings, CBool* flag,
                                                  bool output = false)
    {
        // The page gets the fixture's message, so a later Receive changes what the page sees as
        // the last control change.
        auto pane = std::make_unique<CMIDICCSettingsPane>(&message, params, mappings, flag);
        // These tests always open the page after this call, so the variant is set before the
        // headers and the channel range are built.
        pane->SetOutput(output);
        // Only the last page made sets the offset that First, All and Cell use, so a test that
        // makes pages with and without a flag must index the latest one.
        m_flagged = flag != nullptr;
        return pane;
    }

    // The native controls of the page (the "Use global setting" box first, when there is one).
    size_t First() const { return m_flagged ? 1 : 0; }
    template <class TControl = Tavro::GUI::CWidget>
    TControl& All(CMIDICCSettingsPane& pane, EAll which) const
    {
        // A reference dynamic_cast throws std::bad_cast when the control at that index is of
        // another type, so a wrong index fails the test instead of using the wrong widget.
        return dynamic_cast<TControl&>(pane.GetControl(First() + which));
    }
    template <class TControl = Tavro::GUI::CWidget>
    TControl& Cell(CMIDICCSettingsPane& pane, int row, EColumn column) const
    {
        // Example: with the "Use global setting" box, row 2's Learn box is at 1 + 3 + 5 * 2 + 3 =
        // 17.
        return dynamic_cast<TControl&>(pane.GetControl(First() + 3 + 5 * static_cast<size_t>(row) + column));
    }

    // The Min and Max texts, row by row.
    static std::vector<CGUIParamTextControl*> RangeTexts(CMIDICCSettingsPane& pane)
    {
        // Collects, in child order, the content root's children that are parameter texts; the
        // tests expect two per row, Min then Max.
        std::vector<CGUIParamTextControl*> texts;
        // The iterator is created by the content root and is held in a unique_ptr, so it is
        // deleted when the helper returns.
        std::unique_ptr<Tavro::Containers::TI2WaysIterator<Tavro::GUI::ILightWidget>> it(
            pane.GetContentRoot().CreateChildrenIterator());
        for (it->First(); !it->IsDone(); it->Next())
            if (auto* text = dynamic_cast<CGUIParamTextControl*>(it->Current()))
                texts.push_back(text);
        return texts;
    }

    // Types the text into a box (its whole text replaced) and presses Return.
    void Type(Tavro::GUI::CWidget& box, const char* text)
    {
        // Selecting everything first makes the typed text replace the old number instead of being
        // added to it.
        dynamic_cast<CGUISysParamTextEditBox&>(box).SelectAll();
        // An ASSERT in a void helper returns only from the helper, so the calling test goes on
        // after a failed step.
        ASSERT_TRUE(Headless::TypeIntoField(View(box), text));
        // Ending the edit with Return is what commits the typed text to the mapping.
        ASSERT_TRUE(Headless::EndFieldEditing(View(box), Headless::FieldEditEnd::Return));
    }

    // A control change as the audio thread leaves it in the last message.
    void Receive(int channel, int number)
    {
        // The tests check the mappings right after this call, with no run-loop turn in between, so
        // a learning row follows the message as soon as it is set.
        message.SetChannel(channel);
        message.SetNumber(number);
    }

    // Writes "channel/number" for each mapping, separated by spaces; two mappings on 2/7 and 0/0
    // give "2/7 0/0".
    static std::string ChannelsAndNumbers(CMappings& mappings)
    {
        std::string text;
        for (int32_t i = 0; i < mappings.GetCount(); ++i)
            text += (i > 0 ? " " : "") + std::to_string(mappings[i].GetChannel()) + "/" +
                    std::to_string(mappings[i].GetNumber());
        return text;
    }

    // A page of one parameter whose mapping is on channel 5, controller 5, opened.
    std::unique_ptr<CMIDICCSettingsPane> OpenOneRow(bool output)
    {
        // Channel 5 and controller 5 are the starting values that the "stored" column of the typed
        // cases is measured from.
        oneMapping[0].SetChannel(5);
        oneMapping[0].SetNumber(5);
        auto pane = MakePane(oneParam, oneMapping, nullptr, output);
        // EXPECT instead of ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(Open(*pane));
        return pane;
    }

    CMIDICCMessage message;
    bool m_flagged = false;
    // One parameter and one mapping, shared by OpenOneRow and both parameterised suites.
    CParamList oneParam{PlainParams(1)};
    CMappings oneMapping{1};
};

// ---- Use global setting

TEST_F(MIDIPaneTest, UseGlobalSettingDisablesEveryControlOfTheTableAndNotItself)
{
    CParamList params(PlainParams(3));
    CMappings mappings(3);
    CBool flag(true);
    auto pane = MakePane(params, mappings, &flag);
    ASSERT_TRUE(Open(*pane));
    std::vector<Tavro::GUI::IObject*> table;
    // Starts at 1 to leave out the "Use global setting" box at index 0, which must stay enabled.
    for (size_t i = 1; i < pane->GetControlCount(); ++i)
        table.push_back(&pane->GetControl(i));
    for (CGUIParamTextControl* text : RangeTexts(*pane))
        table.push_back(text);
    // Three "All Parameters " controls, five controls in each of the three rows, and a Min and a
    // Max text per row: 3 + 15 + 6 = 24.
    ASSERT_EQ(3u + 3 * 5 + 3 * 2, table.size());
    // One character per entry of the table, as EnabledStates reports them.
    const std::string allOff(table.size(), '0');
    const std::string allOn(table.size(), '1');

    auto& box = dynamic_cast<CGUISysParamCheckBox&>(pane->GetControl(0));
    EXPECT_TRUE(box.IsChecked());
    EXPECT_EQ(allOff, EnabledStates(table)) << "from the start";
    // Unchecking the box clears the flag, and the whole table becomes enabled.
    ClickMiddle(box);
    EXPECT_FALSE(flag.GetValue());
    EXPECT_EQ(allOn, EnabledStates(table));
    ClickMiddle(box);
    EXPECT_TRUE(flag.GetValue());
    EXPECT_EQ(allOff, EnabledStates(table));
    EXPECT_TRUE(box.IsEnabled());
    EXPECT_EQ("Use global setting", LabelTexts(pane->GetContentRoot()).front());
}

TEST_F(MIDIPaneTest, TheGlobalVariantHasNoBoxAndNeverDisablesAnything)
{
    CParamList params(PlainParams(2));
    CMappings mappings(2);
    auto pane = MakePane(params, mappings, nullptr);
    ASSERT_TRUE(Open(*pane));
    // With no flag there is no box: 3 + 2 * 5 = 13 controls, all of which stay enabled.
    EXPECT_EQ(3u + 2 * 5, pane->GetControlCount());
    for (size_t i = 0; i < pane->GetControlCount(); ++i)
        EXPECT_TRUE(pane->GetControl(i).IsEnabled()) << i;
    EXPECT_EQ("Parameter Name", LabelTexts(pane->GetContentRoot()).front());
}

// ---- Learn

TEST_F(MIDIPaneTest, LearnIsExclusiveAcrossRowsAndFillsTheLearningRowOnly)
{
    CParamList params(PlainParams(6));
    CMappings mappings(6);
    auto pane = MakePane(params, mappings, nullptr);
    ASSERT_TRUE(Open(*pane));
    // The lambda looks the box up again on each call, so it always reads the current control.
    auto learn = [&](int row) -> CGUISysParamCheckBox& { return Cell<CGUISysParamCheckBox>(*pane, row, kLearn); };
    EXPECT_EQ("Learn", TitleOf(learn(3)));

    // A message that arrives while no row learns changes no mapping.
    Receive(9, 99);
    EXPECT_EQ("0/0 0/0 0/0 0/0 0/0 0/0", ChannelsAndNumbers(mappings)) << "no row learns";

    // Switching Learn on copies the current message, 9/99, into row 3 at once.
    ClickMiddle(learn(3));
    EXPECT_TRUE(learn(3).IsChecked());
    EXPECT_EQ("0/0 0/0 0/0 9/99 0/0 0/0", ChannelsAndNumbers(mappings)) << "switching on takes the last message";
    Receive(2, 7);
    EXPECT_EQ("0/0 0/0 0/0 2/7 0/0 0/0", ChannelsAndNumbers(mappings));
    EXPECT_EQ("2", TextOf(Cell(*pane, 3, kChannel)));
    EXPECT_EQ("7", TextOf(Cell(*pane, 3, kNumber)));

    ClickMiddle(learn(5));
    EXPECT_TRUE(learn(5).IsChecked());
    EXPECT_FALSE(learn(3).IsChecked()) << "row 5 turned row 3 off";
    Receive(2, 12);
    // Row 5 takes the new number even though the channel is the same as before.
    EXPECT_EQ("0/0 0/0 0/0 2/7 0/0 2/12", ChannelsAndNumbers(mappings)) << "the same channel is learnt too";
    Receive(4, 12);
    EXPECT_EQ("0/0 0/0 0/0 2/7 0/0 4/12", ChannelsAndNumbers(mappings));

    ClickMiddle(learn(5));
    EXPECT_FALSE(learn(5).IsChecked());
    Receive(1, 1);
    EXPECT_EQ("0/0 0/0 0/0 2/7 0/0 4/12", ChannelsAndNumbers(mappings)) << "nothing learns any more";
}

// A received channel and number, with the channel and number the row should hold once Learn takes
// them.
struct LearnRangeCase
{
    const char* name;
    bool output;
    int channel;
    int number;
    int storedChannel;
    int storedNumber;
};

class LearnRangeTest : public MIDIPaneTest, public ::testing::WithParamInterface<LearnRangeCase>
{
};

TEST_P(LearnRangeTest, ALearntMessageOutOfRangeIsClampedToTheRow)
{
    const LearnRangeCase& c = GetParam();
    auto pane = OpenOneRow(c.output);
    // The message is set before Learn is switched on, so the row is clamped from the value taken
    // on switching on.
    Receive(c.channel, c.number);
    ClickMiddle(Cell(*pane, 0, kLearn));
    EXPECT_EQ(c.storedChannel, oneMapping[0].GetChannel());
    EXPECT_EQ(c.storedNumber, oneMapping[0].GetNumber());
}

// Input rows hold channels 0-16 and controllers 0-127, so 17/200 becomes 16/127 and -3/-1 becomes
// 0/0; the output page starts at channel 1, so 0/5 becomes 1/5.
INSTANTIATE_TEST_SUITE_P(Table, LearnRangeTest,
                         ::testing::Values(LearnRangeCase{"InRange", false, 16, 127, 16, 127},
                                           LearnRangeCase{"AboveTheRanges", false, 17, 200, 16, 127},
                                           LearnRangeCase{"BelowTheRanges", false, -3, -1, 0, 0},
                                           LearnRangeCase{"AnyChannelOnTheOutputPage", true, 0, 5, 1, 5}),
                         [](const ::testing::TestParamInfo<LearnRangeCase>& info) {
                             // The case name becomes the test's name suffix.
                             return std::string(info.param.name);
                         });

// A window of the toolkit whose content is a MIDI page; RunModal runs its modal loop.
class CPageWindow : public Tavro::GUI::CWindow
{
protected:
    // The native side is a window made by CreateWindow from the given parent; this test passes no
    // parent.
    bool CreateNative(void* nativeParent) override { return CreateWindow(nativeParent); }
};

// The modal script: at the first turn, Learn is switched on in row 3 and a control change
// arrives on the audio side; the loop then runs 200 ms of the modal-panel mode, as the dialog
// would, and stops.
struct CModalLearn
{
    // Given to the modal handler as its context pointer; turns counts how often the handler was
    // called.
    MIDIPaneTest* test = nullptr;
    CMIDICCSettingsPane* pane = nullptr;
    CMIDICCMessage* source = nullptr;
    int turns = 0;
};

class ModalLearnTest : public MIDIPaneTest, public ::testing::WithParamInterface<bool>
{
};

// The mended case: the caller's proxy ticks on timers that also fire in modal panels. On the
// default timers the proxy stays silent until the loop ends, so nothing is learnt.
TEST_P(ModalLearnTest, LearnFollowsTheMessagesInsideTheModalLoopOfTheDialogOnlyOnModalTimers)
{
    // True gives timers that also fire in the modal-panel run-loop mode, false gives the default
    // timers.
    const bool alsoInModalPanels = GetParam();
    CParamList params(PlainParams(4));
    CMappings mappings(4);
    // The caller's proxy over the audio side's message, on timers that also fire in modal panels.
    CMIDICCMessage audioSide;
    Tavro::GUI::COSXTimerProvider timers(CFRunLoopGetCurrent(), alsoInModalPanels);
    // The page reads the audio side's message only through this proxy, so what a learning row sees
    // depends on when the proxy's timers fire.
    Tavro::Audio::Plugin::CConstMIDICCMessageTimerProxy proxy(&audioSide, &timers);
    CMIDICCSettingsPane pane(&proxy, params, mappings, nullptr);
    CPageWindow window;
    window.SetSize(Tavro::Core::C2DSize(700, 540));
    ASSERT_TRUE(window.CreateInNativeWindow(nullptr));
    ASSERT_NE(window.GetContentView(), nullptr);
    pane.SetSize(PluginGUITest::kPageSize);
    // The page is placed in the window's content view, so RunModal runs the loop with the page on
    // screen.
    ASSERT_TRUE(pane.CreateInWidget(*window.GetContentView()));

    CModalLearn script{this, &pane, &audioSide};
    // The handler runs on each turn of the modal loop, but only its first turn acts.
    Headless::SetModalHandler(
        [](id application, int, void* context) {
            auto& s = *static_cast<CModalLearn*>(context);
            if (++s.turns == 1)
            {
                // Row 3's Learn box on a page without the flag box: 3 + 5 * 3 + 3 = 21.
                auto& learn = dynamic_cast<CGUISysParamCheckBox&>(s.pane->GetControl(3 + 5 * 3 + kLearn));
                learn.SetChecked(true);
                // Checking the box does not run the click handling by itself, so the handler is
                // called as a click would call it.
                learn.GetButtonEventsHandler().OnClick();
                s.source->SetChannel(2);
                s.source->SetNumber(7);
                // Only timers that are registered for the modal-panel mode fire during these 200
                // ms.
                Headless::RunFor(200, kCFRunLoopModalPanelMode);
                // Ends RunModal, so the handler is not expected to run again.
                Send<void>(application, GUITest::S("stopModal"));
            }
        },
        &script);
    window.RunModal();
    // The handler is cleared before the script, a local, goes out of scope.
    Headless::SetModalHandler(nullptr, nullptr);
    EXPECT_EQ(1, script.turns);
    // Row 3 learns 2/7 only when the proxy's timers fire in modal panels; on default timers every
    // row stays 0/0.
    EXPECT_EQ(alsoInModalPanels ? "0/0 0/0 0/0 2/7" : "0/0 0/0 0/0 0/0", ChannelsAndNumbers(mappings));
    // The page's native views are destroyed before the window that holds them.
    pane.DestroyNative();
    window.DestroyNative();
}

// Names the two cases after the timer mode.
INSTANTIATE_TEST_SUITE_P(Timers, ModalLearnTest, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "AlsoInModalPanels" : "DefaultModeOnly");
});

// ---- All Parameters

TEST_F(MIDIPaneTest, AllParametersPushesToEveryRowAndGetsNothingBack)
{
    CParamList params(PlainParams(3));
    // Five mappings but three parameters, so only rows 0-2 are on the page, and rows 3 and 4 keep
    // channel 5.
    CMappings mappings(5);
    for (int i = 0; i < 5; ++i)
        mappings[static_cast<size_t>(i)].SetChannel(5);
    auto pane = MakePane(params, mappings, nullptr);
    ASSERT_TRUE(Open(*pane));
    auto& allResponse = All<CGUISysParamDropDownList>(*pane, kAllResponse);
    EXPECT_EQ("0", TextOf(All(*pane, kAllChannel))) << "the row starts at channel 0";
    // Index 6 is the list item the "All Parameters " response starts on.
    EXPECT_EQ(6, Send<NSInteger>(View(allResponse), GUITest::S("indexOfSelectedItem"))) << "Linear";
    EXPECT_EQ("5/0 5/0 5/0 5/0 5/0", ChannelsAndNumbers(mappings)) << "opening touches no row";

    // AnswerMenu picks the item that the menu opened by the next click will answer with.
    AnswerMenu(9);
    ClickMiddle(allResponse);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(9, mappings[static_cast<size_t>(i)].GetCurve()) << "row " << i << " is Slow 2";
    AnswerMenu(5);
    // Changing row 0 by itself must not change the "All Parameters " list, which still shows item
    // 9.
    ClickMiddle(Cell(*pane, 0, kResponse));
    EXPECT_EQ(5, mappings[0].GetCurve());
    EXPECT_EQ(9, Send<NSInteger>(View(allResponse), GUITest::S("indexOfSelectedItem"))) << "nothing flows back";

    // The typed channel and the Enable click are both pushed to rows 0-2 only.
    Type(All(*pane, kAllChannel), "11");
    ClickMiddle(All(*pane, kAllEnable));
    EXPECT_EQ("11/0 11/0 11/0 5/0 5/0", ChannelsAndNumbers(mappings)) << "rows beyond the parameters stay";
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(mappings[static_cast<size_t>(i)].IsEnabled()) << i;
    EXPECT_FALSE(mappings[3].IsEnabled());
    // Editing row 1 leaves the "All Parameters " row at channel 11 and checked.
    Type(Cell(*pane, 1, kChannel), "3");
    ClickMiddle(Cell(*pane, 1, kEnable));
    EXPECT_EQ("11", TextOf(All(*pane, kAllChannel)));
    EXPECT_TRUE(All<CGUISysParamCheckBox>(*pane, kAllEnable).IsChecked());
    EXPECT_EQ("11/0 3/0 11/0 5/0 5/0", ChannelsAndNumbers(mappings));
}

// ---- headers, rows and texts

TEST_F(MIDIPaneTest, TheHeadersNameTheChannelRangeOfEachVariant)
{
    for (bool output : {false, true})
    {
        SCOPED_TRACE(output);
        CParamList params(PlainParams(2));
        CMappings mappings(2);
        auto pane = MakePane(params, mappings, nullptr, output);
        ASSERT_TRUE(Open(*pane));
        // The second channel header reads (0-16) on the input page and (1-16) on the output page.
        EXPECT_EQ((std::vector<std::string>{"Parameter Name", "Channel", output ? "(1-16)" : "(0-16)", "CC", "(0-127)",
                                            "Enable", "MIDI", "Response", "Min", "Max", "All Parameters ", "P1", "P2"}),
                  LabelTexts(pane->GetContentRoot()));
        // The "All Parameters " channel starts at the lowest channel of the variant.
        EXPECT_EQ(output ? "1" : "0", TextOf(All(*pane, kAllChannel)));
        auto& list = Cell<CGUISysParamDropDownList>(*pane, 0, kResponse);
        // Every response list offers 13 items.
        ASSERT_EQ(13, list.GetItemCount());
        // The native views go before the page is destroyed at the end of the loop body.
        pane->DestroyNative();
    }
}

TEST_F(MIDIPaneTest, OnlyTheSmallerCountOfRowsIsShown)
{
    // Both ways round, the page shows min(parameters, mappings) = 3 rows.
    for (auto counts : {std::pair<int, int>{5, 3}, std::pair<int, int>{3, 5}})
    {
        SCOPED_TRACE(counts.first);
        CParamList params(PlainParams(counts.first));
        CMappings mappings(counts.second);
        auto pane = MakePane(params, mappings, nullptr);
        ASSERT_TRUE(Open(*pane));
        EXPECT_EQ(3u + 3 * 5, pane->GetControlCount());
        // A Min and a Max text for each of the three rows.
        EXPECT_EQ(6u, RangeTexts(*pane).size());
        const std::vector<std::string> labels = LabelTexts(pane->GetContentRoot());
        EXPECT_EQ((std::vector<std::string>{"P1", "P2", "P3"}),
                  std::vector<std::string>(labels.end() - 3, labels.end()));
    }
}

TEST_F(MIDIPaneTest, MinAndMaxShowTheValueWithTheUnitOnlyWhenThereIsOne)
{
    // Each parameter is given as name, unit, minimum and maximum.
    CParamList params({{"Gain", "dB", -24.0f, 24.0f}, {"Mix", "", 0.0f, 100.0f}, {"Cutoff", "Hz", 20.0f, 20000.0f}});
    CMappings mappings(3);
    mappings[0].SetMin(-12.0f);
    mappings[0].SetMax(6.0f);
    mappings[1].SetMin(10.0f);
    mappings[1].SetMax(90.0f);
    mappings[2].SetMin(100.0f);
    mappings[2].SetMax(2000.0f);
    auto pane = MakePane(params, mappings, nullptr);
    ASSERT_TRUE(Open(*pane));
    std::vector<std::string> texts;
    for (CGUIParamTextControl* text : RangeTexts(*pane))
        texts.emplace_back(text->GetTextViewer().GetValue());
    // Values show two decimals, and a unit follows after a space only when the parameter has one,
    // as "Mix" shows.
    EXPECT_EQ((std::vector<std::string>{"-12.00 dB", "6.00 dB", "10.00", "90.00", "100.00 Hz", "2000.00 Hz"}), texts);
    // The range texts' parameters are named "Min " or "Max " followed by the parameter's name.
    EXPECT_STREQ("Min Gain", RangeTexts(*pane)[0]->GetControl().GetParam().GetInfo().GetName());
    EXPECT_STREQ("Max Mix", RangeTexts(*pane)[3]->GetControl().GetParam().GetInfo().GetName());
}

TEST_F(MIDIPaneTest, AMinAboveItsMaxIsKeptAsAReversedRange)
{
    CParamList params({{"Gain", "dB", -24.0f, 24.0f}});
    CMappings mappings(1);
    mappings[0].SetMin(-6.0f);
    mappings[0].SetMax(6.0f);
    auto pane = MakePane(params, mappings, nullptr);
    ASSERT_TRUE(Open(*pane));
    CGUIParamTextControl& min = *RangeTexts(*pane)[0];
    // Moves Min to the top of its range, 24 dB, in a capture, as a drag would, while Max stays at
    // 6 dB.
    min.GetControl().BeginCapture();
    min.GetControl().SetNormalizedValue(1.0f);
    min.GetControl().EndCapture();
    // The values are not swapped, so the range stays reversed: Min 24, Max 6.
    EXPECT_EQ(24.0f, mappings[0].GetMin());
    EXPECT_EQ(6.0f, mappings[0].GetMax());
    EXPECT_STREQ("24.00 dB", min.GetTextViewer().GetValue());
}

// ---- typed numbers

struct TypedCase
{
    const char* name;
    bool output;
    EColumn column;
    const char* typed;
    // Expected channel or controller after typing, starting from 5.
    int stored; // from 5
};

class TypedNumberTest : public MIDIPaneTest, public ::testing::WithParamInterface<TypedCase>
{
};

TEST_P(TypedNumberTest, IsClampedOrLeavesTheMappingAsItWas)
{
    const TypedCase& c = GetParam();
    auto pane = OpenOneRow(c.output);
    Type(Cell(*pane, 0, c.column), c.typed);
    EXPECT_EQ(c.stored, c.column == kChannel ? oneMapping[0].GetChannel() : oneMapping[0].GetNumber());
    // The box then shows the stored number, so text that was rejected or clamped is replaced.
    EXPECT_EQ(std::to_string(c.stored), TextOf(Cell(*pane, 0, c.column)));
}

// Letters and an empty text keep 5, "nan" on the channel stores 16 by this table, "1e9" clamps to
// 127, and "12.7" stores 12.
INSTANTIATE_TEST_SUITE_P(Table, TypedNumberTest,
                         ::testing::Values(TypedCase{"Letters", false, kChannel, "abc", 5},
                                           TypedCase{"Empty", false, kChannel, "", 5},
                                           TypedCase{"Negative", false, kChannel, "-5", 0},
                                           TypedCase{"NegativeOnTheOutputPage", true, kChannel, "-5", 1},
                                           TypedCase{"AnyChannelOnTheOutputPage", true, kChannel, "0", 1},
                                           TypedCase{"ChannelAbove", false, kChannel, "17", 16},
                                           TypedCase{"NotANumber", false, kChannel, "nan", 16},
                                           TypedCase{"ControllerAbove", false, kNumber, "128", 127},
                                           TypedCase{"Huge", false, kNumber, "1e9", 127},
                                           TypedCase{"Fraction", false, kNumber, "12.7", 12}),
                         [](const ::testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

// ---- lifetime and picture

TEST_F(MIDIPaneTest, ANewViewRebuildsTheTableAndAPageDeletedWithItsViewLeavesNothingListening)
{
    CParamList params(PlainParams(2));
    CMappings mappings(2);
    CBool flag(false);
    {
        auto pane = MakePane(params, mappings, &flag);
        ASSERT_TRUE(Open(*pane));
        pane->DestroyNative();
        // Destroying the native views empties the page's controls and its labels.
        EXPECT_EQ(0u, pane->GetControlCount());
        EXPECT_TRUE(LabelTexts(pane->GetContentRoot()).empty());
        ASSERT_TRUE(Open(*pane));
        // Reopening rebuilds the table: the box, 3 "All Parameters " controls and 2 * 5 row
        // controls give 14.
        EXPECT_EQ(1u + 3 + 2 * 5, pane->GetControlCount());
        ClickMiddle(Cell(*pane, 1, kLearn));
    }
    // The page went with its view, Learn on: messages and edits reach nothing of it.
    Receive(3, 30);
    mappings[0].SetChannel(4);
    flag.SetValue(true);
    // Row 0 holds only the direct edit, 4/0, and row 1 did not learn 3/30, since no page remains
    // to take it.
    EXPECT_EQ("4/0 0/0", ChannelsAndNumbers(mappings));
}

TEST_F(MIDIPaneTest, ThePageLooksAsReviewed)
{
    CParamList params({{"Gain", "dB", -24.0f, 24.0f}, {"Mix", "", 0.0f, 100.0f}, {"Rate", "Hz", 0.1f, 10.0f}});
    CMappings mappings(3);
    for (size_t i = 0; i < 3; ++i)
    {
        // Rows get channels 1-3 and controllers 20-22, and each Max is its parameter's maximum.
        mappings[i].SetChannel(static_cast<int>(i) + 1);
        mappings[i].SetNumber(20 + static_cast<int>(i));
        mappings[i].SetMax(params.GetAt(static_cast<int32_t>(i)).GetInfo().GetMaxValue());
    }
    // Only the middle row is enabled, so the picture shows both Enable states.
    mappings[1].SetEnabled(true);
    CBool flag(false);
    auto pane = MakePane(params, mappings, &flag);
    ASSERT_TRUE(Open(*pane));
    // Drawing the window first means the snapshot holds the current contents of the page.
    Send<void>(m_window, GUITest::S("display"));
    CGImageRef image = Headless::SnapshotWindow(m_window);
    EXPECT_TRUE(Tavro::Test::MatchesGolden(image, "PluginGUIMIDIInputPage", Tavro::Test::kScreenshotGolden));
    CGImageRelease(image);
}

} // namespace
