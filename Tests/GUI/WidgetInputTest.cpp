// The native widget's input: scripted native event sequences, injected as the window server
// delivers them, and the calls they make on the widget's targets, on its native superclass
// and on the view behind it; the pointer crossing the part of the view its drawer hits; the
// answers to the responder questions.
#include "Support/GUI/HeadlessFixtures.h"
#include "Support/GUI/NativeInputScript.h"
#include "NativeWidgetFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace GUITest;
using namespace Tavro::GUI;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;
using Tavro::Graphics::CRGBColor;

namespace {

using Log = std::vector<std::string>;

// The modifier masks the Flags steps report as held. In the expected logs a change of Shift
// reaches the targets as key 5 and a change of Option as key 6, while Command alone gives no key
// event, only the superclass's flagsChanged:.
constexpr NSUInteger kShift = NSEventModifierFlagShift;
constexpr NSUInteger kOption = NSEventModifierFlagOption;
constexpr NSUInteger kCommand = NSEventModifierFlagCommand;

// A key window (content 300 x 200 at (100, 100)) holding a recording view behind everything
// and the widget at (50, 50), 100 x 60, over the recording native superclass. Points of the
// scripts are in the content's top-left coordinates: (60, 70) is the widget's (10, 20).
class WidgetInputTest : public HeadlessWindowTest
{
protected:
    // The content is 200 high, which Base relies on when it flips y.
    WidgetInputTest() : HeadlessWindowTest({{100, 100}, {300, 200}}) {}

    // The base set-up runs first because it makes m_content, which the behind view goes into. That
    // view covers the whole content, so any event the widget lets through is logged as "behind
    // ...". The recording superclass answers not opaque unless a test says otherwise, and the log
    // is emptied of what making the window recorded.
    void SetUp() override
    {
        HeadlessWindowTest::SetUp();
        m_behind = AddBehindView(m_content, {{0, 0}, {300, 200}});
        SuperclassOpaque() = NO;
        RecordLog().clear();
    }
    // The log is emptied after the window goes too, so nothing recorded during its tear-down
    // reaches the next test.
    void TearDown() override
    {
        HeadlessWindowTest::TearDown();
        RecordLog().clear();
    }

    // A content point in the window's base coordinates (origin at the bottom left).
    static CGPoint Base(double x, double y) { return CGPoint{x, 199 - y}; }

    // A bare pointer move has no widget, so the step is injected with a nil view.
    void MoveTo(double x, double y) { Run(GUITest::MoveTo(x, y), nullptr); }

    // A lone release goes to the widget's view.
    void Run(const InputStep& step, CRecordingWidget* widget)
    {
        // The step's content point reaches the window in base coordinates, e.g. (60, 70) becomes
        // (60, 129). The widget's view is passed along only when a widget is given.
        InjectStep(m_window, step, Base(step.x, step.y), widget != nullptr ? widget->View() : nil);
    }

    // The view that lies behind the widget, added in SetUp.
    id m_behind = nullptr;
};

TEST_F(WidgetInputTest, NativeEventSequencesReachTheTargetsTheSuperclassOrTheViewBehind)
{
    // How each case sets up the widget before its steps run.
    enum class Widget
    {
        Recording,       // recording targets, no drawer
        NativeTargets,   // the native default targets
        TransparentHalf, // a transparent drawer that takes the left half only
        Insensitive      // not mouse sensitive
    };
    // One scripted sequence and the log it must produce. Each log entry gives the widget-local
    // point and, as the cases show, L while the left button is held and - otherwise.
    struct Case
    {
        const char* what;
        Widget widget;
        std::vector<InputStep> steps;
        Log expected;
        // The key codes the recording targets' WantsKey accepts: 0 is the 'a' key, and 5 and 6 are
        // the Shift and Option changes below. A case narrows the set to send a key on to the
        // superclass, as {0, 6} does for Shift and {1} for 'a'.
        std::set<int> wantedKeys = {0, 5, 6};
    };
    // In a double click the second press logs no LeftButtonDown, only its release and the double
    // click; the third press of a triple click logs only its release. The drag ends at content
    // (200, 90), widget (150, 40), past the 100-wide widget, so Leave comes before Drag, yet the
    // release still reaches the widget. Wheel deltas of -1.2 and 0.9 arrive as -1 and 0. On the
    // half-transparent widget the press at content x 120, widget x 70, falls on the unpainted half
    // and goes behind.
    const Case cases[] = {
        {"single click",
         Widget::Recording,
         {Press(60, 70), Release(60, 70)},
         {"LeftButtonDown 10,20 L", "LeftButtonUp 10,20 -", "LeftClick 10,20 -"}},
        {"double click",
         Widget::Recording,
         {Press(60, 70), Release(60, 70), Press(60, 70, 2), Release(60, 70, 2)},
         {"LeftButtonDown 10,20 L", "LeftButtonUp 10,20 -", "LeftClick 10,20 -", "LeftButtonUp 10,20 -",
          "LeftDoubleClick 10,20 -"}},
        {"triple click",
         Widget::Recording,
         {Press(60, 70), Release(60, 70), Press(60, 70, 2), Release(60, 70, 2), Press(60, 70, 3), Release(60, 70, 3)},
         {"LeftButtonDown 10,20 L", "LeftButtonUp 10,20 -", "LeftClick 10,20 -", "LeftButtonUp 10,20 -",
          "LeftDoubleClick 10,20 -", "LeftButtonUp 10,20 -"}},
        {"a press that began on another view", Widget::Recording, {LoneRelease(60, 70)}, {"LeftButtonUp 10,20 -"}},
        {"a drag out of the widget",
         Widget::Recording,
         {Press(60, 70), Mouse(NSEventTypeLeftMouseDragged, 200, 90), Release(200, 90)},
         // The pointer leaves the tracking area with the drag.
         {"LeftButtonDown 10,20 L", "Leave", "Drag 150,40 L", "LeftButtonUp 150,40 -", "LeftClick 150,40 -"}},
        {"right click and double click",
         Widget::Recording,
         {Mouse(NSEventTypeRightMouseDown, 60, 70), Mouse(NSEventTypeRightMouseUp, 60, 70),
          Mouse(NSEventTypeRightMouseDown, 60, 70, 2), Mouse(NSEventTypeRightMouseUp, 60, 70, 2)},
         {"RightButtonDown 10,20 -", "RightButtonUp 10,20 -", "RightClick 10,20 -", "RightButtonUp 10,20 -",
          "RightDoubleClick 10,20 -"}},
        {"a right press during a left press",
         Widget::Recording,
         {Press(60, 70), Mouse(NSEventTypeRightMouseDown, 60, 70), Mouse(NSEventTypeRightMouseUp, 60, 70),
          Release(60, 70)},
         {"LeftButtonDown 10,20 L", "RightButtonDown 10,20 L", "RightButtonUp 10,20 L", "RightClick 10,20 L",
          "LeftButtonUp 10,20 -", "LeftClick 10,20 -"}},
        {"the third button",
         Widget::Recording,
         {Mouse(NSEventTypeOtherMouseDown, 60, 70), Mouse(NSEventTypeOtherMouseDragged, 70, 70),
          Mouse(NSEventTypeOtherMouseUp, 70, 70)},
         {"super otherMouseDown:", "Drag 20,20 -", "super otherMouseUp:"}},
        {"Shift pressed and released",
         Widget::Recording,
         {Flags(kShift), Flags(0)},
         {"KeyDown 5", "super flagsChanged:", "KeyUp 5", "super flagsChanged:"}},
        {"Option pressed and released",
         Widget::Recording,
         {Flags(kOption), Flags(0)},
         {"KeyDown 6", "super flagsChanged:", "KeyUp 6", "super flagsChanged:"}},
        {"Option and Shift at once",
         Widget::Recording,
         {Flags(kOption | kShift), Flags(kShift), Flags(0)},
         {"KeyDown 6", "KeyDown 5", "super flagsChanged:", "KeyUp 6", "super flagsChanged:", "KeyUp 5",
          "super flagsChanged:"}},
        {"Command",
         Widget::Recording,
         {Flags(kCommand), Flags(kCommand | kShift), Flags(0)},
         {"super flagsChanged:", "KeyDown 5", "super flagsChanged:", "KeyUp 5", "super flagsChanged:"}},
        {"Shift refused by WantsKey",
         Widget::Recording,
         {Flags(kShift), Flags(0)},
         {"super flagsChanged:", "super flagsChanged:"},
         {0, 6}},
        {"a key that WantsKey accepts",
         Widget::Recording,
         {Key(NSEventTypeKeyDown, u'a'), Key(NSEventTypeKeyUp, u'a')},
         {"KeyDown 0", "KeyUp 0"}},
        {"a key that WantsKey refuses reaches the superclass",
         Widget::Recording,
         {Key(NSEventTypeKeyDown, u'a'), Key(NSEventTypeKeyUp, u'a'), Key(NSEventTypeKeyDown, u'\r')},
         {"super keyDown:", "super keyUp:", "KeyDown 1"},
         {1}},
        {"the wheel", Widget::Recording, {Wheel(60, 70, -1.2), Wheel(60, 70, 0.9)}, {"Wheel -1", "Wheel 0"}},
        {"a click on a transparent pixel goes behind",
         Widget::TransparentHalf,
         {Press(120, 70), Release(120, 70), Press(60, 70), Release(60, 70)},
         {"behind mouseDown:", "behind mouseUp:", "LeftButtonDown 10,20 L", "LeftButtonUp 10,20 -",
          "LeftClick 10,20 -"}},
        {"a widget that is not mouse sensitive passes clicks",
         Widget::Insensitive,
         {Press(60, 70), Release(60, 70), Wheel(60, 70, 1)},
         {"behind mouseDown:", "behind mouseUp:", "behind scrollWheel:"}},
        {"the native targets hand presses and releases to the superclass",
         Widget::NativeTargets,
         {Press(60, 70), Release(60, 70), Mouse(NSEventTypeRightMouseDown, 60, 70),
          Mouse(NSEventTypeRightMouseUp, 60, 70)},
         {"super mouseDown:", "super mouseUp:", "super mouseUp:", "super rightMouseDown:", "super rightMouseUp:"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Events still queued from the previous case are dropped so they cannot reach this case's
        // widget.
        Platform::Headless::DiscardPendingEvents();
        // Declared before the widget, so the drawer is destroyed after the widget that points at
        // it.
        CLeftPartDrawer half(CRGBColor(255, 0, 0));
        // With the recording superclass, every call the widget passes to its native superclass
        // shows in the log as "super ...".
        CRecordingWidget widget(RecordingSuperclass());
        widget.nativeTargets = c.widget == Widget::NativeTargets;
        widget.targets.wantedKeys = c.wantedKeys;
        if (c.widget == Widget::TransparentHalf)
            widget.graphics = &half;
        widget.SetMouseSensitive(c.widget != Widget::Insensitive);
        widget.SetPosition(C2DPoint(50, 50));
        widget.SetSize(C2DSize(100, 60));
        ASSERT_TRUE(widget.CreateIn(m_content));
        // The widget holds the focus before the key and modifier steps are injected.
        widget.SetFocus(true);
        // The pointer is put over the widget first and the log is then cleared, so the Enter and
        // Move of this move are in no expected log.
        MoveTo(60, 70);
        RecordLog().clear();

        // Each step runs with the widget, so a lone release is directed to its view.
        for (const InputStep& step : c.steps)
            Run(step, &widget);
        EXPECT_EQ(c.expected, RecordLog());
        RecordLog().clear();
    }
}

TEST_F(WidgetInputTest, ThePointerEntersMovesAndLeavesWhereTheDrawerTakesIt)
{
    // The left half of the widget (content x 50..99) is its; the right half is transparent.
    CLeftPartDrawer half(CRGBColor(255, 0, 0));
    CRecordingWidget widget;
    widget.graphics = &half;
    widget.SetPosition(C2DPoint(50, 50));
    widget.SetSize(C2DSize(100, 60));
    ASSERT_TRUE(widget.CreateIn(m_content));
    // Counts the widget's mouse-over-changed notifications. The expected counts below are running
    // totals that rise by one at each change of IsMouseOver.
    CEventCounter mouseOver(widget.GetMouseOverChangedEvent());
    // Content (20, 20) lies above and left of the widget at (50, 50), so the first move starts
    // from outside it.
    MoveTo(20, 20);
    RecordLog().clear();

    struct Move
    {
        const char* what;
        double x, y;
        Log expected;
        bool over;
        int mouseOverEvents;
    };
    // Content x 120 is widget x 70, in the half the drawer leaves transparent, so the Leave
    // carries that point and IsMouseOver turns false; further moves there log nothing. The last
    // move, content (250, 20), lies outside the widget's rectangle, and its Leave carries no
    // point.
    const Move moves[] = {
        {"into the left half", 60, 70, {"Enter 10,20 -", "Move 10,20 -"}, true, 1},
        {"within it", 62, 71, {"Move 12,21 -"}, true, 1},
        {"onto the transparent half", 120, 70, {"Leave 70,20"}, false, 2},
        {"within the transparent half", 125, 70, {}, false, 2},
        {"back", 60, 70, {"Enter 10,20 -", "Move 10,20 -"}, true, 3},
        {"out of the view", 250, 20, {"Leave"}, false, 4},
    };
    for (const Move& move : moves)
    {
        SCOPED_TRACE(move.what);
        MoveTo(move.x, move.y);
        EXPECT_EQ(move.expected, RecordLog());
        EXPECT_EQ(move.over, widget.IsMouseOver());
        EXPECT_EQ(move.mouseOverEvents, mouseOver.count);
        RecordLog().clear();
    }

    // A widget that is not mouse sensitive is never entered.
    widget.SetMouseSensitive(false);
    MoveTo(60, 70);
    EXPECT_EQ(Log{}, RecordLog());
    EXPECT_FALSE(widget.IsMouseOver());
}

TEST_F(WidgetInputTest, TheViewTakesTheFocusWhenEitherInputTargetIsTheWidgetsOwn)
{
    struct Case
    {
        const char* what;
        bool nativeTargets;
        bool acceptsFirstResponder;
        Log onFocus;
        Log onUnfocus;
    };
    // With the native targets the view refuses to become first responder, so SetFocus logs nothing
    // and HasFocus stays false. The recording targets take the focus and log its gain and loss.
    const Case cases[] = {
        {"recording targets", false, true, {"FocusGained"}, {"FocusLost"}},
        {"the native targets", true, false, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CRecordingWidget widget;
        widget.nativeTargets = c.nativeTargets;
        widget.SetSize(C2DSize(20, 20));
        ASSERT_TRUE(widget.CreateIn(m_content));
        RecordLog().clear();
        // The view itself is asked, through a message send, whether it takes the focus.
        EXPECT_EQ(c.acceptsFirstResponder, Send<BOOL>(widget.View(), S("acceptsFirstResponder")) == YES);

        widget.SetFocus(true);
        EXPECT_EQ(c.onFocus, RecordLog());
        // HasFocus follows whether the view accepted the focus.
        EXPECT_EQ(c.acceptsFirstResponder, widget.HasFocus());
        RecordLog().clear();
        widget.SetFocus(false);
        EXPECT_EQ(c.onUnfocus, RecordLog());
        EXPECT_FALSE(widget.HasFocus());
        RecordLog().clear();
    }
}

} // namespace
