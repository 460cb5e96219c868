// The native parameter and string widgets in a key window: check box and drop-down list driven
// by injected clicks and scripted menu choices, the edit boxes by the editing driver, the
// tooltips asked through the headless tooltip registry. Every gesture is checked to end.

#include "Tavro/DataModel/GUIWidgets/CGUIParamTextWidget.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysParamDropDownList.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysParamTooltip.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysStringEditBox.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysStringTooltip.h"

#include "GUIWidgetsTestSupport.h"

#include "Support/GUI/GestureLog.h"
#include "Support/GUI/LightWidgetWindow.h"
#include "Support/PinnedFonts.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/DataModel/Objects/CCaptureString.h"
#include "Tavro/DataModel/Objects/CStringInfo.h"
#include "Tavro/GUI/OSX/CCustomWidget.h"

#include "Platform/Headless/AnswerHandlers.h"
#include "Platform/Headless/EventInjection.h"
#include "Platform/Headless/FieldEditorDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using GUITest::CGestureLog;
using GUITest::S;
using GUIWidgetsTest::Utf8;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;
using Tavro::DataModel::GUIWidgets::CGUIParamTextWidget;
using Tavro::DataModel::GUIWidgets::CGUISysParamCheckBox;
using Tavro::DataModel::GUIWidgets::CGUISysParamDropDownList;
using Tavro::DataModel::GUIWidgets::CGUISysParamTextEditBox;
using Tavro::DataModel::GUIWidgets::CGUISysParamTooltip;
using Tavro::DataModel::GUIWidgets::CGUISysStringEditBox;
using Tavro::DataModel::GUIWidgets::CGUISysStringTooltip;
using Tavro::DataModel::Objects::CCaptureParam;
using Tavro::DataModel::Objects::CCaptureString;
namespace Headless = Platform::Headless;

using GUIWidgetsTest::Describe;
using GUIWidgetsTest::kBoolType;
using GUIWidgetsTest::kFloatType;
using GUIWidgetsTest::kIntType;

// A key window, content 300 x 120 at (100, 100), whose custom view is the parent of the
// controls; no menu answer, the pointer far away.
class NativeParamWidgetsTest : public GUITest::HeadlessWindowTest
{
protected:
    // The window's content rectangle starts at (100, 100) and is 300 x 120; the host view below is
    // given the same size.
    NativeParamWidgetsTest() : HeadlessWindowTest({{100, 100}, {300, 120}}) {}

    // Fonts are pinned before the window is built, so text in the native controls is measured
    // against the same fonts in every run. If pinning fails, the assertion returns before the base
    // set-up runs.
    void SetUp() override
    {
        ASSERT_TRUE(Tavro::Test::PinFonts());
        HeadlessWindowTest::SetUp();
        // Dropping any menu handler and the record of shown menus means an answer or record from
        // an earlier test cannot reach this one.
        Headless::SetMenuHandler(nullptr);
        Headless::ClearShown();
        // The custom widget's view is created inside the content view. Every control below is
        // created in this widget, so their views share one parent.
        m_host = std::make_unique<Tavro::GUI::CCustomWidget>();
        m_host->SetSize(C2DSize(300, 120));
        ASSERT_TRUE(m_host->CreateCustomView(m_content));
    }
    void TearDown() override
    {
        // Reverse order of set-up: the menu state is cleared, then the host and its view go, and
        // only then is the window torn down.
        Headless::SetMenuHandler(nullptr);
        Headless::ClearShown();
        m_host.reset();
        HeadlessWindowTest::TearDown();
    }

    // The native handle of a created control, as an Objective-C object that Send can message.
    static id View(Tavro::GUI::IWidget& widget) { return static_cast<id>(widget.GetNativeHandle()); }

    // A single left click at the middle of a control, dispatched now.
    void ClickMiddle(Tavro::GUI::IWidget& widget)
    {
        // The control's frame is taken in its parent's coordinates; its middle is half the width
        // and height past the origin, so origin (10, 10) with size 18 x 18 gives (19, 19).
        const CGRect frame = Send<CGRect>(View(widget), S("frame"));
        const CGPoint inside = {frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2};
        // Converting to the nil view yields window coordinates, which is what injected mouse
        // events carry.
        const CGPoint base = Send<CGPoint, CGPoint, id>(m_content, S("convertPoint:toView:"), inside, nil);
        Headless::InjectMouse(m_window, base, NSEventTypeLeftMouseDown, 1);
        Headless::InjectMouse(m_window, base, NSEventTypeLeftMouseUp, 1);
        // Dispatching now lets the control handle both events, and answer any menu it opens,
        // before the test reads the parameter.
        Headless::DispatchPendingEvents();
    }

    // The next menu shown is answered with the item (-1: dismissed).
    void Answer(int item)
    {
        // The item is captured by value. The handler answers every menu until it is replaced, or
        // until tear-down clears it.
        Headless::SetMenuHandler([item](const Headless::ShownMenu&) {
            // An empty choice stands for a dismissed menu; an index picks that item.
            return item < 0 ? Headless::MenuChoice{} : Headless::MenuChoice{item};
        });
    }

    // Reads the text the native field shows right now, as UTF-8.
    std::string FieldText(Tavro::GUI::IWidget& box) { return Utf8(Send<id>(View(box), S("stringValue"))); }

    std::unique_ptr<Tavro::GUI::CCustomWidget> m_host;
};

// ---- check box

struct CheckCase
{
    const char* name;
    // The parameter type given to Describe, with the range starting at 0 and ending at maxValue.
    int type;
    float maxValue;
    float value;
    // Whether the box is expected to show a tick at `value`.
    bool checked;
};

class CheckBoxStateTest : public NativeParamWidgetsTest, public ::testing::WithParamInterface<CheckCase>
{
};

TEST_P(CheckBoxStateTest, IsOnExactlyAboveHalfWay)
{
    const CheckCase& c = GetParam();
    // The value is set before the box exists, so the first check covers the state the box reads at
    // creation.
    CCaptureParam param;
    Describe(param, c.type, 0.0f, c.maxValue);
    param.SetValue(c.value);
    CGUISysParamCheckBox box(param);
    ASSERT_TRUE(box.CreateInWidget(*m_host));
    EXPECT_EQ(c.checked, box.IsChecked()) << "at creation";
    // Going through 0 and back checks that the box follows later changes, not just the value it
    // was created with.
    param.SetValue(0.0f);
    EXPECT_FALSE(box.IsChecked());
    param.SetValue(c.value);
    EXPECT_EQ(c.checked, box.IsChecked()) << "after a change";
}

// Half of the range stays off: 0.5 of 0..1 is unticked, while 0.51 of 0..1 and 5.1 of 0..10 are
// ticked.
INSTANTIATE_TEST_SUITE_P(Table, CheckBoxStateTest,
                         ::testing::Values(CheckCase{"BoolOn", kBoolType, 1.0f, 1.0f, true},
                                           CheckCase{"BoolOff", kBoolType, 1.0f, 0.0f, false},
                                           CheckCase{"FloatHalf", kFloatType, 1.0f, 0.5f, false},
                                           CheckCase{"FloatAboveHalf", kFloatType, 1.0f, 0.51f, true},
                                           CheckCase{"WideRangeAboveHalf", kFloatType, 10.0f, 5.1f, true}),
                         [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST_F(NativeParamWidgetsTest, ClickingTheCheckBoxTogglesTheParameterInOneGesture)
{
    CCaptureParam param;
    Describe(param, kBoolType, 0.0f, 1.0f);
    CGUISysParamCheckBox box(param);
    // The size and position give ClickMiddle a known frame that lies inside the host.
    box.SetSize(C2DSize(18, 18));
    box.SetPosition(C2DPoint(10, 10));
    ASSERT_TRUE(box.CreateInWidget(*m_host));
    // The log starts after creation, so it records only the gestures made by the clicks.
    CGestureLog gestures(param);

    ClickMiddle(box);
    EXPECT_TRUE(box.IsChecked());
    EXPECT_EQ(1.0f, param.GetValue());
    EXPECT_EQ("begin end", gestures.Take());
    ClickMiddle(box);
    EXPECT_FALSE(box.IsChecked());
    EXPECT_EQ(0.0f, param.GetValue());
    EXPECT_EQ("begin end", gestures.Take());
    EXPECT_TRUE(gestures.IsBalanced());
}

// ---- drop-down list

TEST_F(NativeParamWidgetsTest, TheListSelectsTheNearestItemAndAChoiceSetsItsPosition)
{
    CCaptureParam param;
    Describe(param, kFloatType, 0.0f, 1.0f);
    param.SetValue(0.5f);
    CGUISysParamDropDownList list(param);
    list.SetPosition(C2DPoint(10, 40));
    ASSERT_TRUE(list.CreateInWidget(*m_host));
    // Thirteen items make positions 0..12. A value of 0.5 in 0..1 selects 0.5 × 12 = 6.
    for (int i = 0; i < 13; ++i)
        list.AddItem(("item " + std::to_string(i)).c_str());
    // The items are added after creation; the selection is refreshed before it is read.
    list.Invalidate();
    EXPECT_EQ(6, Send<NSInteger>(View(list), S("indexOfSelectedItem")));

    CGestureLog gestures(param);
    // Item 3 of 12 steps maps back to 3 / 12 = 0.25 of the range, and it is written in a single
    // begin/end gesture.
    Answer(3);
    ClickMiddle(list);
    EXPECT_FLOAT_EQ(0.25f, param.GetValue());
    EXPECT_EQ(3, Send<NSInteger>(View(list), S("indexOfSelectedItem")));
    EXPECT_EQ("begin end", gestures.Take());

    param.SetValue(1.0f);
    EXPECT_EQ(12, Send<NSInteger>(View(list), S("indexOfSelectedItem")));
    // 0.04 × 12 = 0.48 and 0.05 × 12 = 0.6, which round to indices 0 and 1.
    param.SetValue(0.04f);
    EXPECT_EQ(0, Send<NSInteger>(View(list), S("indexOfSelectedItem"))) << "0.48 rounds down";
    param.SetValue(0.05f);
    EXPECT_EQ(1, Send<NSInteger>(View(list), S("indexOfSelectedItem"))) << "0.6 rounds up";

    // The dismissed menu leaves the value as it was, and the log stays balanced.
    Answer(-1);
    ClickMiddle(list);
    EXPECT_FLOAT_EQ(0.05f, param.GetValue()) << "a dismissed menu changes nothing";
    EXPECT_TRUE(gestures.IsBalanced());
}

TEST_F(NativeParamWidgetsTest, ListsOfNoneOrOneItemStayWellDefined)
{
    CCaptureParam param;
    Describe(param, kFloatType, 0.0f, 1.0f);
    param.SetValue(0.7f);
    CGUISysParamDropDownList list(param);
    list.SetPosition(C2DPoint(10, 40));
    // Changing the value before the control has a view, or any items, must not fail.
    EXPECT_NO_FATAL_FAILURE(param.SetValue(0.8f)) << "no view, no items";
    ASSERT_TRUE(list.CreateInWidget(*m_host));
    param.SetValue(0.9f);
    EXPECT_EQ(0, list.GetItemCount());
    // With no items the list shows no selection (-1), even after the value changes.
    EXPECT_EQ(-1, Send<NSInteger>(View(list), S("indexOfSelectedItem"))) << "an empty list ignores changes";

    // One item stands for position 0: choosing it sets the minimum, inside one gesture.
    list.AddItem("only");
    param.SetValue(1.0f);
    EXPECT_EQ(0, Send<NSInteger>(View(list), S("indexOfSelectedItem")));
    CGestureLog gestures(param);
    Answer(0);
    ClickMiddle(list);
    EXPECT_EQ(0.0f, param.GetValue());
    EXPECT_EQ("begin end", gestures.Take());
    EXPECT_TRUE(gestures.IsBalanced());
}

// ---- edit boxes

struct EditRow
{
    const char* name;
    // When set, the box writes the parameter while the user types, not only when the edit ends.
    bool liveUpdate;
    const char* typed;
    // The parameter starts at 1, so 1 here means typing left it alone.
    float whileTyping; // the parameter after the typing, before the edit ends
    float afterEnd;    // after Return
};

class ParamEditBoxTest : public NativeParamWidgetsTest, public ::testing::WithParamInterface<EditRow>
{
};

// A float parameter -10..10 dB at 1; the box's whole text is replaced by the typed one.
TEST_P(ParamEditBoxTest, CommitsTheLeadingNumberWhenTheEditEnds)
{
    const EditRow& row = GetParam();
    CCaptureParam param;
    Describe(param, kFloatType, -10.0f, 10.0f, "dB");
    param.SetValue(1.0f);
    CGUISysParamTextEditBox box(param);
    box.SetLiveUpdate(row.liveUpdate);
    box.SetPosition(C2DPoint(10, 70));
    ASSERT_TRUE(box.CreateInWidget(*m_host));
    CGestureLog gestures(param);
    // Selecting everything first means the typed text replaces "1" instead of being added to it.
    box.SelectAll();
    ASSERT_TRUE(Headless::TypeIntoField(View(box), row.typed));
    EXPECT_FLOAT_EQ(row.whileTyping, param.GetValue()) << "while typing";
    ASSERT_TRUE(Headless::EndFieldEditing(View(box), Headless::FieldEditEnd::Return));
    EXPECT_FLOAT_EQ(row.afterEnd, param.GetValue()) << "after Return";
    EXPECT_EQ(box.GetTextControl().GetValue(), FieldText(box)) << "the box shows the formatted value again";
    // Even with live updates, the whole edit counts as one gesture.
    EXPECT_EQ(1, gestures.Begins());
    EXPECT_TRUE(gestures.IsBalanced());
}

// Kept at namespace scope so the pointer stored in the table below stays valid for as long as the
// tests run.
const std::string kLongPaste(10000, '7');

// Only the leading number counts: "-3 dB" gives -3. Values beyond the range are clamped: 50 gives
// 10, and so do "nan" and the ten-thousand-digit paste. Text with no number, or no text at all,
// keeps 1.
INSTANTIATE_TEST_SUITE_P(Rows, ParamEditBoxTest,
                         ::testing::Values(EditRow{"Number", false, "2.5", 1.0f, 2.5f},
                                           EditRow{"NumberWithUnit", false, "-3 dB", 1.0f, -3.0f},
                                           EditRow{"AboveTheMaximum", false, "50", 1.0f, 10.0f},
                                           EditRow{"NoNumber", false, "abc", 1.0f, 1.0f},
                                           EditRow{"Empty", false, "", 1.0f, 1.0f},
                                           EditRow{"NotANumber", false, "nan", 1.0f, 10.0f},
                                           EditRow{"LongPaste", false, kLongPaste.c_str(), 1.0f, 10.0f},
                                           EditRow{"LiveNumber", true, "4", 4.0f, 4.0f},
                                           EditRow{"LiveNoNumber", true, "x", 1.0f, 1.0f}),
                         [](const ::testing::TestParamInfo<EditRow>& info) { return std::string(info.param.name); });

TEST_F(NativeParamWidgetsTest, TheStringEditBoxWritesEveryKeystroke)
{
    CCaptureString string;
    string.SetValue("old");
    CGUISysStringEditBox box(string);
    box.SetPosition(C2DPoint(10, 70));
    ASSERT_TRUE(box.CreateInWidget(*m_host));
    EXPECT_EQ("old", FieldText(box));
    CGestureLog gestures(string);
    box.SelectAll();
    // Every keystroke writes to the string: "n", then "new" once "ew" is added.
    ASSERT_TRUE(Headless::TypeIntoField(View(box), "n"));
    EXPECT_STREQ("n", string.GetValue());
    ASSERT_TRUE(Headless::TypeIntoField(View(box), "ew"));
    EXPECT_STREQ("new", string.GetValue());
    // The gesture begun by the first keystroke stays open until the field loses focus.
    EXPECT_FALSE(gestures.IsBalanced()) << "the edit is still open";
    ASSERT_TRUE(Headless::EndFieldEditing(View(box), Headless::FieldEditEnd::FocusLoss));
    EXPECT_STREQ("new", string.GetValue());
    EXPECT_EQ("begin end", gestures.Take());
    EXPECT_TRUE(gestures.IsBalanced());
    // A change made from outside shows up in the field.
    string.SetValue("outside");
    EXPECT_EQ("outside", FieldText(box));
}

// ---- tooltips over a light widget

// A parameter text widget 60 x 20 at (10, 10) of a host at (20, 20) of the window's content.
class TooltipTest : public GUITest::LightWidgetWindowTest
{
protected:
    TooltipTest() : LightWidgetWindowTest({200, 100}, C2DPoint(20, 20)) {}
    void SetUp() override
    {
        ASSERT_TRUE(Tavro::Test::PinFonts());
        LightWidgetWindowTest::SetUp();
        label = std::make_unique<CGUIParamTextWidget>(shown);
        // Auto-sizing is turned off, so the fixed 60 x 20 size below holds and sets the area the
        // tooltips cover.
        label->GetTextDrawer().SetAutoSizeBoth(false);
        label->SetSize(C2DSize(60, 20));
        // The label is hosted as the root of the host view, which puts it at (0, 0) of that view.
        ASSERT_TRUE(HostTree(*label));
    }
    CCaptureParam shown;
    // Outlives the host, which goes at tear-down.
    std::unique_ptr<CGUIParamTextWidget> label;

    // The tooltip at a point of the host (its view is flipped: top-left coordinates).
    std::string TipAt(double x, double y)
    {
        // A point where no tooltip is found reads "(none)", so the tests can compare it as a
        // string.
        const auto tip = Headless::TooltipAt(static_cast<id>(m_host->GetNativeHandle()), CGPoint{x, y});
        return tip.has_value() ? *tip : "(none)";
    }
};

TEST_F(TooltipTest, AParameterTooltipShowsTheCurrentValueWithItsUnitOnlyOverItsWidget)
{
    CCaptureParam param;
    Describe(param, kFloatType, 0.0f, 100.0f, "Hz");
    param.SetValue(42.25f);
    CGUISysParamTooltip tooltip(param, true);
    ASSERT_TRUE(tooltip.CreateInLightWidget(*label));
    // The value is formatted with two decimals and the parameter's unit.
    EXPECT_EQ("42.25 Hz", TipAt(30, 10));
    param.SetValue(7.0f);
    // The point (59, 19) is the last pixel inside the 60 x 20 widget.
    EXPECT_EQ("7.00 Hz", TipAt(59, 19)) << "the value current when it shows";
    // x = 60 lies just past the right edge, and y = 25 lies past the bottom, which is at 20.
    EXPECT_EQ("(none)", TipAt(60, 10)) << "beside the widget";
    EXPECT_EQ("(none)", TipAt(30, 25)) << "below it";

    CCaptureParam steps;
    Describe(steps, kIntType, 0.0f, 10.0f, "st");
    steps.SetValue(3.0f);
    // A second tooltip on the same label, for an integer parameter: its value is still shown with
    // two decimals.
    CGUISysParamTooltip integer(steps, false);
    ASSERT_TRUE(integer.CreateInLightWidget(*label));
    EXPECT_EQ("3.00 st", TipAt(30, 10));
}

TEST_F(TooltipTest, AStringTooltipShowsTheCurrentText)
{
    CCaptureString string;
    string.SetValue("Preset A");
    CGUISysStringTooltip tooltip(string, false);
    ASSERT_TRUE(tooltip.CreateInLightWidget(*label));
    // The tooltip text is read at the moment it is asked for, so the later change shows up at the
    // same point.
    EXPECT_EQ("Preset A", TipAt(5, 5));
    string.SetValue("Preset B");
    EXPECT_EQ("Preset B", TipAt(5, 5));
}

} // namespace
