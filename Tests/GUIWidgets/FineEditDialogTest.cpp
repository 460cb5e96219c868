// The fine-edit dialogs opened over a key window as their openers open them: the gesture held
// from the panel's creation to its destruction, each way of closing, the text shown and
// committed, reopening, deletion with the panel up, rebinding and the string dialog.

#include "Tavro/DataModel/GUIWidgets/CGUISysParamFineEditDialog.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysStringFineEditDialog.h"

#include "GUIWidgetsTestSupport.h"

#include "Support/GUI/GestureLog.h"
#include "Support/GUI/HeadlessFixtures.h"
#include "Support/GoldenImage.h"
#include "Support/PinnedFonts.h"
#include "Tavro/DataModel/Controls/CParamControl.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/DataModel/Objects/CCaptureString.h"
#include "Tavro/DataModel/Objects/CStringInfo.h"

#include "Platform/Headless/EventInjection.h"
#include "Platform/Headless/FieldEditorDriver.h"
#include "Platform/Headless/HeadlessDriver.h"
#include "Platform/Headless/WindowServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using GUITest::CGestureLog;
using GUITest::S;
using GUIWidgetsTest::Utf8;
using Tavro::Core::C2DPoint;
using Tavro::DataModel::Controls::CParamControl;
using Tavro::DataModel::GUIWidgets::CGUISysFineEditDialogBase;
using Tavro::DataModel::GUIWidgets::CGUISysParamFineEditDialog;
using Tavro::DataModel::GUIWidgets::CGUISysStringFineEditDialog;
using Tavro::DataModel::Objects::CCaptureParam;
using Tavro::DataModel::Objects::CCaptureString;
namespace Headless = Platform::Headless;

using GUIWidgetsTest::Describe;
using GUIWidgetsTest::kFloatType;
using GUIWidgetsTest::kIntType;

// The opener's part, as every widget that opens a dialog plays it: the control first, then the
// dialog, so the dialog goes first.
class FineEditDialogTest : public GUITest::HeadlessWindowTest
{
protected:
    // The host window the panels open over; Open later puts each panel at (150,150).
    FineEditDialogTest() : HeadlessWindowTest({{100, 100}, {300, 200}}) {}

    void SetUp() override
    {
        // Fonts are pinned before the base SetUp so that the text drawn in the panel matches the
        // golden picture. A failed ASSERT stops SetUp at that point.
        ASSERT_TRUE(Tavro::Test::PinFonts());
        HeadlessWindowTest::SetUp();
        // Float 0..10, unit "ms", name "Depth", value 0.25. The tests below rely on each of these:
        // the title, the "0.250000" text, the unit label, and the clamp to 10.
        Describe(param, kFloatType, 0.0f, 10.0f, "ms", "Depth");
        param.SetValue(0.25f);
    }
    void TearDown() override
    {
        // The dialogs are released before the base TearDown, so any gesture end their destruction
        // sends happens while the fixture is still set up.
        dialog.reset();
        stringDialog.reset();
        HeadlessWindowTest::TearDown();
    }

    template <class TDialog, class TTarget>
    void Open(std::unique_ptr<TDialog>& held, TTarget& target)
    {
        // The old dialog is deleted before the new one is made, so reopening logs "begin end
        // begin". If make_unique ran first, the log would read "begin begin end".
        held.reset();
        held = std::make_unique<TDialog>(target);
        // The panel stays hidden while it is created in the window, placed and raised. It is shown
        // only once all that is done.
        held->Show(false);
        held->CreateInNativeWindow(m_window);
        held->SetPosition(C2DPoint(150, 150));
        held->BringToFront();
        held->Show(true);
    }
    void OpenParam() { Open(dialog, control); }

    // Null once the panel is gone, which the closing tests check.
    id Panel(CGUISysFineEditDialogBase& d) const { return static_cast<id>(d.GetNativeHandle()); }
    // Reads only the parameter dialog's box; the string and placeholder tests fetch their own
    // fields.
    id Field() const { return static_cast<id>(dialog->GetEditBoxWidget().GetNativeHandle()); }
    std::string FieldText() const { return Utf8(Send<id>(Field(), S("stringValue"))); }

    // The same text goes in as characters and as unmodified characters, with no modifier flags,
    // delivered at once rather than queued.
    void KeyToPanel(const char16_t* key, NSUInteger type)
    {
        Headless::InjectKey(Panel(*dialog), key, key, type, 0, Headless::Delivery::Now);
    }

    CCaptureParam param;
    // Declared after param, which it binds, and before dialog. So dialog is destroyed first, while
    // its control still exists.
    CParamControl control{param};
    std::unique_ptr<CGUISysParamFineEditDialog> dialog;
    CCaptureString string;
    // Declared after string, so the string dialog is destroyed before the string it edits.
    std::unique_ptr<CGUISysStringFineEditDialog> stringDialog;
};

TEST_F(FineEditDialogTest, OpeningBeginsTheGestureAndShowsTheNumberSelected)
{
    CGestureLog gestures(param);
    OpenParam();
    ASSERT_NE(nullptr, Panel(*dialog));
    EXPECT_TRUE(dialog->IsOpen());
    // The gesture begins as soon as the panel is created, before any key is typed.
    EXPECT_EQ("begin", gestures.Take());
    EXPECT_STREQ("Depth", dialog->GetTitle());
    // A float parameter is shown with six decimals, and the whole text starts selected.
    EXPECT_EQ("0.250000", FieldText());
    EXPECT_EQ(Field(), Send<id>(Panel(*dialog), S("firstResponder"))) << "the box has the focus";
    EXPECT_STREQ("ms", dialog->GetUnitLabel().GetTextViewer().GetValue());
    const CGRect box = Send<CGRect>(Field(), S("frame"));
    const CGRect unit =
        Send<CGRect>(static_cast<id>(dialog->GetUnitLabel().GetHostWidget()->GetNativeHandle()), S("frame"));
    // The unit label's left edge is the box's right edge plus 2 pixels.
    EXPECT_EQ(box.origin.x + box.size.width + 2, unit.origin.x) << "the unit 2 pixels right of the box";

    ASSERT_TRUE(Headless::TypeIntoField(Field(), "5"));
    EXPECT_EQ("5", FieldText()) << "the typed key replaced the selected number";
    // Typing changes only the field; the parameter is written when the edit ends.
    EXPECT_FLOAT_EQ(0.25f, param.GetValue()) << "nothing is written before the edit ends";
}

TEST_F(FineEditDialogTest, AnIntegerParameterOpensWithItsOwnNumberFormat)
{
    param.GetParamInfo().SetType(kIntType);
    param.SetValue(3.0f);
    OpenParam();
    // An integer parameter shows "3", where a float would show "3.000000".
    EXPECT_EQ("3", FieldText());
}

TEST_F(FineEditDialogTest, TheOpenPanelMatchesItsPicture)
{
    OpenParam();
    // Pending drawing is flushed so the snapshot holds the finished panel.
    Headless::DisplayWindowsNeedingDisplay();
    CGImageRef image = Headless::SnapshotWindow(Panel(*dialog));
    EXPECT_TRUE(Tavro::Test::MatchesGolden(image, "ParamFineEditDialog", Tavro::Test::kAntiAliasedGolden));
    // Releases the snapshot image once the comparison is done.
    CGImageRelease(image);
}

// ---- closing

struct CloseCase
{
    const char* name;
    const char* typed;
    // For example, 7.5 when "7.5" is committed, or 0.25 when the typed text is dropped or is not a
    // number.
    float value; // the parameter once the panel is gone
};

class FineEditDialogCloseTest : public FineEditDialogTest, public ::testing::WithParamInterface<CloseCase>
{
protected:
    void Close(const std::string& how)
    {
        if (how == "Return")
        {
            // Return is sent as key down then key up, while Escape below is only a key down.
            KeyToPanel(u"\r", NSEventTypeKeyDown);
            KeyToPanel(u"\r", NSEventTypeKeyUp);
        }
        else if (how == "Escape")
            KeyToPanel(u"\x1b", NSEventTypeKeyDown);
        else if (how == "FocusLoss")
            Headless::EndFieldEditing(Field(), Headless::FieldEditEnd::FocusLoss);
        else if (how == "KeyWindowLoss")
            Send<void, id>(m_window, S("makeKeyAndOrderFront:"), nil);
        // Runs the event loop until nothing is pending, so the close has taken effect before the
        // checks.
        Headless::RunUntilIdle();
    }
};

// The name's prefix says how the panel is closed.
TEST_P(FineEditDialogCloseTest, EachWayOfClosingEndsTheGestureOnce)
{
    const CloseCase& c = GetParam();
    const std::string name = c.name;
    // "Return_Number" gives "Return" and "KeyWindowLoss_Dropped" gives "KeyWindowLoss". A name
    // without '_' would make find return npos, and substr would keep the whole name.
    const std::string how = name.substr(0, name.find('_'));
    CGestureLog gestures(param);
    OpenParam();
    ASSERT_TRUE(Headless::TypeIntoField(Field(), c.typed));
    Close(how);
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(nullptr, Panel(*dialog)) << "the panel is gone";
    EXPECT_FLOAT_EQ(c.value, param.GetValue());
    // Whatever the way of closing, exactly one gesture was begun and it was ended.
    EXPECT_EQ(1, gestures.Begins());
    EXPECT_TRUE(gestures.IsBalanced());
    // Deleting the already closed dialog must not send a second end, so Ends stays at 1.
    dialog.reset();
    EXPECT_TRUE(gestures.IsBalanced()) << "deleting the closed dialog ends nothing more";
    EXPECT_EQ(1, gestures.Ends());
}

INSTANTIATE_TEST_SUITE_P(
    Table, FineEditDialogCloseTest,
    ::testing::Values(CloseCase{"Return_Number", "7.5", 7.5f}, CloseCase{"Return_NoNumber", "abc", 0.25f},
                      CloseCase{"Return_AboveTheMaximum", "99", 10.0f}, CloseCase{"FocusLoss_Number", "2", 2.0f},
                      // Uncommitted text is dropped when the panel goes by Escape or key-window loss.
                      CloseCase{"Escape_Dropped", "9", 0.25f}, CloseCase{"KeyWindowLoss_Dropped", "9", 0.25f}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// ---- the dialog object

TEST_F(FineEditDialogTest, ReopeningDeletesTheEarlierDialogAndEachGestureEnds)
{
    CGestureLog gestures(param);
    OpenParam();
    OpenParam();
    EXPECT_TRUE(dialog->IsOpen());
    // The second Open deletes the first dialog, ending its gesture, before it begins a new one.
    EXPECT_EQ("begin end begin", gestures.Take());
    dialog.reset();
    // Deleting the open dialog ends the second gesture.
    EXPECT_EQ("end", gestures.Take());
    EXPECT_TRUE(gestures.IsBalanced());
}

// Deleting a dialog whose panel is up (the opener going with it) ends the gesture it began.
TEST_F(FineEditDialogTest, DeletingADialogWithItsPanelUpEndsItsGesture)
{
    CGestureLog gestures(param);
    OpenParam();
    ASSERT_TRUE(Headless::TypeIntoField(Field(), "4"));
    // The typed "4" was never committed, so the parameter keeps 0.25 after the deletion.
    dialog.reset();
    EXPECT_TRUE(gestures.IsBalanced());
    EXPECT_FLOAT_EQ(0.25f, param.GetValue());
    // Drains any events the deletion left queued, so none run after the test.
    Headless::RunUntilIdle();
}

TEST_F(FineEditDialogTest, TheBoxAndTheUnitFollowTheControlToAnotherParameter)
{
    OpenParam();
    CCaptureParam other;
    Describe(other, kFloatType, 0.0f, 20.0f, "Hz", "Rate");
    other.SetValue(1.5f);
    // The log is made after opening, so it records only what follows the rebind.
    CGestureLog gestures(other);
    // Rebinding the open dialog's control switches the unit to "Hz" and the text to "1.500000".
    control.Connect(&other);
    EXPECT_STREQ("Hz", dialog->GetUnitLabel().GetTextViewer().GetValue());
    EXPECT_EQ("1.500000", FieldText());
    KeyToPanel(u"\r", NSEventTypeKeyDown);
    KeyToPanel(u"\r", NSEventTypeKeyUp);
    Headless::RunUntilIdle();
    EXPECT_FALSE(dialog->IsOpen());
    dialog.reset();
    // The control is a fixture member and other is a local, so it is bound back to param before
    // other is destroyed.
    control.Connect(&param);
}

TEST_F(FineEditDialogTest, APlaceholderParameterWithoutANameOpensUntitled)
{
    CCaptureParam placeholder;
    CParamControl placeholderControl(placeholder);
    CGestureLog gestures(placeholder);
    {
        std::unique_ptr<CGUISysParamFineEditDialog> untitled;
        Open(untitled, placeholderControl);
        EXPECT_STREQ("", untitled->GetTitle());
        // An unnamed, undescribed parameter opens with an empty title and "0.000000".
        EXPECT_EQ("0.000000",
                  Utf8(Send<id>(static_cast<id>(untitled->GetEditBoxWidget().GetNativeHandle()), S("stringValue"))));
        // Closing the panel directly is another way to close, and it must also end the gesture.
        Send<void>(Panel(*untitled), S("close"));
        Headless::RunUntilIdle();
    }
    EXPECT_TRUE(gestures.IsBalanced());
}

// A panel that answers no content view: the dialog builds nothing, the window destroys the
// new panel at once, and the gesture begun at creation ends with it.
class CContentlessDialog : public CGUISysParamFineEditDialog
{
public:
    using CGUISysParamFineEditDialog::CGUISysParamFineEditDialog;
    // Answering no content view makes the dialog skip building its box and unit label.
    Tavro::GUI::IWidget* GetContentView() const override { return nullptr; }
};

TEST_F(FineEditDialogTest, APanelWithoutContentViewClosesAtOnceAndEndsItsGesture)
{
    CGestureLog gestures(param);
    std::unique_ptr<CContentlessDialog> contentless;
    Open(contentless, control);
    EXPECT_FALSE(contentless->IsOpen());
    EXPECT_EQ(nullptr, Panel(*contentless));
    EXPECT_EQ(nullptr, contentless->GetEditBoxWidget().GetNativeHandle()) << "nothing was built";
    // Both the begin and the end happen within Open, so the log shows them together.
    EXPECT_EQ("begin end", gestures.Take());
    contentless.reset();
    EXPECT_TRUE(gestures.IsBalanced());
}

// ---- the string dialog

TEST_F(FineEditDialogTest, TheStringDialogWritesEveryKeystrokeWithinOneGesture)
{
    string.GetStringInfo().SetName("Preset");
    string.SetValue("Init");
    CGestureLog gestures(string);
    Open(stringDialog, string);
    EXPECT_STREQ("Preset", stringDialog->GetTitle());
    const id field = static_cast<id>(stringDialog->GetEditBoxWidget().GetNativeHandle());
    EXPECT_EQ("Init", Utf8(Send<id>(field, S("stringValue"))));
    // "Wa" replaces the selected "Init", and each key is written to the string as it is typed.
    ASSERT_TRUE(Headless::TypeIntoField(field, "Wa"));
    EXPECT_STREQ("Wa", string.GetValue()) << "the selection was replaced, each key written";
    ASSERT_TRUE(Headless::TypeIntoField(field, "rm"));
    EXPECT_STREQ("Warm", string.GetValue());
    // Escape here keeps "Warm", since the keys were already written; only the closing is left to
    // do.
    Headless::InjectKey(Panel(*stringDialog), u"\x1b", u"\x1b", NSEventTypeKeyDown, 0, Headless::Delivery::Now);
    Headless::RunUntilIdle();
    EXPECT_FALSE(stringDialog->IsOpen());
    EXPECT_STREQ("Warm", string.GetValue());
    EXPECT_TRUE(gestures.IsBalanced());
    // All the keystrokes fall within the one gesture begun at opening.
    EXPECT_EQ(1, gestures.Begins());
}

} // namespace
