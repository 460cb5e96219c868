// The native widget's input: scripted native event sequences, injected as the window server
// delivers them, and the calls they make on the widget's targets, on its native superclass
// and on the view behind it; the pointer crossing the part of the view its drawer hits; the
// answers to the responder questions.
#include "HeadlessFixtures.h"
#include "NativeWidgetFakes.h"

#include "Platform/AppKit/NSEvent.h"
#include "Platform/Headless/EventInjection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace GUITest;
using namespace Tavro::GUI;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;
using Tavro::Graphics::CRGBColor;
using Platform::Headless::Delivery;

namespace {

using Log = std::vector<std::string>;

// One native input event of a script. Points are in the window content's top-left
// coordinates; the widget lies at (50, 50), so (60, 70) is its (10, 20).
struct Step
{
    enum class Kind
    {
        Mouse,        // injected press, release or drag
        LoneRelease,  // a left release sent to the view itself: its press went to another view
        Key,          // injected key down or up, with its character
        Flags,        // injected modifier change: the flags now held
        Wheel         // injected wheel turn
    };
    Kind kind;
    NSUInteger type = 0;
    double x = 0, y = 0;
    NSInteger clicks = 0;
    NSUInteger flags = 0;
    char16_t character = 0;
    double deltaY = 0;
};

Step Mouse(NSUInteger type, double x, double y, NSInteger clicks = 1)
{
    return {Step::Kind::Mouse, type, x, y, clicks};
}
Step Press(double x, double y, NSInteger clicks = 1)
{
    return Mouse(NSEventTypeLeftMouseDown, x, y, clicks);
}
Step Release(double x, double y, NSInteger clicks = 1)
{
    return Mouse(NSEventTypeLeftMouseUp, x, y, clicks);
}
Step LoneRelease(double x, double y)
{
    return {Step::Kind::LoneRelease, NSEventTypeLeftMouseUp, x, y, 1};
}
Step Key(NSUInteger type, char16_t character)
{
    Step step{Step::Kind::Key, type};
    step.character = character;
    return step;
}
Step Flags(NSUInteger flags)
{
    Step step{Step::Kind::Flags, NSEventTypeFlagsChanged};
    step.flags = flags;
    return step;
}
Step Wheel(double x, double y, double deltaY)
{
    Step step{Step::Kind::Wheel, NSEventTypeScrollWheel, x, y};
    step.deltaY = deltaY;
    return step;
}

constexpr NSUInteger kShift = NSEventModifierFlagShift;
constexpr NSUInteger kOption = NSEventModifierFlagOption;
constexpr NSUInteger kCommand = NSEventModifierFlagCommand;

// A key window (content 300 x 200 at (100, 100)) holding a recording view behind everything
// and the widget at (50, 50), 100 x 60, over the recording native superclass.
class WidgetInputTest : public HeadlessWindowTest
{
protected:
    WidgetInputTest() : HeadlessWindowTest({{100, 100}, {300, 200}}) {}

    void SetUp() override
    {
        HeadlessWindowTest::SetUp();
        m_behind = AddBehindView(m_content, {{0, 0}, {300, 200}});
        SuperclassOpaque() = NO;
        RecordLog().clear();
    }
    void TearDown() override
    {
        HeadlessWindowTest::TearDown();
        RecordLog().clear();
    }

    // A content point in the window's base coordinates (origin at the bottom left).
    static CGPoint Base(double x, double y) { return CGPoint{x, 199 - y}; }

    void MoveTo(double x, double y)
    {
        Platform::Headless::MoveMouse(CGPoint{100 + x, 100 + 199 - y}, Delivery::Now);
    }

    void Run(const Step& step, CRecordingWidget& widget)
    {
        using namespace Platform::Headless;
        switch (step.kind)
        {
        case Step::Kind::Mouse:
            InjectMouse(m_window, Base(step.x, step.y), step.type, step.clicks, 0, Delivery::Now);
            break;
        case Step::Kind::LoneRelease:
        {
            Platform::AppKit::EventRecord record;
            record.type = step.type;
            record.window = m_window;
            record.locationInWindow = Base(step.x, step.y);
            record.clickCount = step.clicks;
            id event = Platform::AppKit::MakeEvent(record);
            Send<void, id>(widget.View(), S("mouseUp:"), event);
            Send<void>(event, S("release"));
            break;
        }
        case Step::Kind::Key:
            InjectKey(m_window, std::u16string(1, step.character), std::u16string(1, step.character), step.type, 0,
                      Delivery::Now);
            break;
        case Step::Kind::Flags:
            InjectKey(m_window, u"", u"", NSEventTypeFlagsChanged, step.flags, Delivery::Now);
            break;
        case Step::Kind::Wheel:
            InjectWheel(m_window, Base(step.x, step.y), step.deltaY, 0, Delivery::Now);
            break;
        }
    }

    id m_behind = nullptr;
};

TEST_F(WidgetInputTest, NativeEventSequencesReachTheTargetsTheSuperclassOrTheViewBehind)
{
    enum class Widget
    {
        Recording,        // recording targets, no drawer
        NativeTargets,    // the native default targets
        TransparentHalf,  // a transparent drawer that takes the left half only
        Insensitive       // not mouse sensitive
    };
    struct Case
    {
        const char* what;
        Widget widget;
        std::vector<Step> steps;
        Log expected;
        std::set<int> wantedKeys = {0, 5, 6};
    };
    const Case cases[] = {
        {"single click", Widget::Recording, {Press(60, 70), Release(60, 70)},
         {"LeftButtonDown 10,20 L", "LeftButtonUp 10,20 -", "LeftClick 10,20 -"}},
        {"double click", Widget::Recording, {Press(60, 70), Release(60, 70), Press(60, 70, 2), Release(60, 70, 2)},
         {"LeftButtonDown 10,20 L", "LeftButtonUp 10,20 -", "LeftClick 10,20 -", "LeftButtonUp 10,20 -",
          "LeftDoubleClick 10,20 -"}},
        {"triple click",
         Widget::Recording,
         {Press(60, 70), Release(60, 70), Press(60, 70, 2), Release(60, 70, 2), Press(60, 70, 3), Release(60, 70, 3)},
         {"LeftButtonDown 10,20 L", "LeftButtonUp 10,20 -", "LeftClick 10,20 -", "LeftButtonUp 10,20 -",
          "LeftDoubleClick 10,20 -", "LeftButtonUp 10,20 -"}},
        {"a press that began on another view", Widget::Recording, {LoneRelease(60, 70)}, {"LeftButtonUp 10,20 -"}},
        {"a drag out of the widget", Widget::Recording,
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
        {"the third button", Widget::Recording,
         {Mouse(NSEventTypeOtherMouseDown, 60, 70), Mouse(NSEventTypeOtherMouseDragged, 70, 70),
          Mouse(NSEventTypeOtherMouseUp, 70, 70)},
         {"super otherMouseDown:", "Drag 20,20 -", "super otherMouseUp:"}},
        {"Shift pressed and released", Widget::Recording, {Flags(kShift), Flags(0)},
         {"KeyDown 5", "super flagsChanged:", "KeyUp 5", "super flagsChanged:"}},
        {"Option pressed and released", Widget::Recording, {Flags(kOption), Flags(0)},
         {"KeyDown 6", "super flagsChanged:", "KeyUp 6", "super flagsChanged:"}},
        {"Option and Shift at once", Widget::Recording, {Flags(kOption | kShift), Flags(kShift), Flags(0)},
         {"KeyDown 6", "KeyDown 5", "super flagsChanged:", "KeyUp 6", "super flagsChanged:", "KeyUp 5",
          "super flagsChanged:"}},
        {"Command", Widget::Recording, {Flags(kCommand), Flags(kCommand | kShift), Flags(0)},
         {"super flagsChanged:", "KeyDown 5", "super flagsChanged:", "KeyUp 5", "super flagsChanged:"}},
        {"Shift refused by WantsKey", Widget::Recording, {Flags(kShift), Flags(0)},
         {"super flagsChanged:", "super flagsChanged:"}, {0, 6}},
        {"a key that WantsKey accepts", Widget::Recording,
         {Key(NSEventTypeKeyDown, u'a'), Key(NSEventTypeKeyUp, u'a')}, {"KeyDown 0", "KeyUp 0"}},
        {"a key that WantsKey refuses reaches the superclass", Widget::Recording,
         {Key(NSEventTypeKeyDown, u'a'), Key(NSEventTypeKeyUp, u'a'), Key(NSEventTypeKeyDown, u'\r')},
         {"super keyDown:", "super keyUp:", "KeyDown 1"}, {1}},
        {"the wheel", Widget::Recording, {Wheel(60, 70, -1.2), Wheel(60, 70, 0.9)}, {"Wheel -1", "Wheel 0"}},
        {"a click on a transparent pixel goes behind", Widget::TransparentHalf,
         {Press(120, 70), Release(120, 70), Press(60, 70), Release(60, 70)},
         {"behind mouseDown:", "behind mouseUp:", "LeftButtonDown 10,20 L", "LeftButtonUp 10,20 -",
          "LeftClick 10,20 -"}},
        {"a widget that is not mouse sensitive passes clicks", Widget::Insensitive,
         {Press(60, 70), Release(60, 70), Wheel(60, 70, 1)},
         {"behind mouseDown:", "behind mouseUp:", "behind scrollWheel:"}},
        {"the native targets hand presses and releases to the superclass", Widget::NativeTargets,
         {Press(60, 70), Release(60, 70), Mouse(NSEventTypeRightMouseDown, 60, 70),
          Mouse(NSEventTypeRightMouseUp, 60, 70)},
         {"super mouseDown:", "super mouseUp:", "super mouseUp:", "super rightMouseDown:", "super rightMouseUp:"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Platform::Headless::DiscardPendingEvents();
        CLeftPartDrawer half(CRGBColor(255, 0, 0));
        CRecordingWidget widget(RecordingSuperclass());
        widget.nativeTargets = c.widget == Widget::NativeTargets;
        widget.targets.wantedKeys = c.wantedKeys;
        if (c.widget == Widget::TransparentHalf)
            widget.graphics = &half;
        widget.SetMouseSensitive(c.widget != Widget::Insensitive);
        widget.SetPosition(C2DPoint(50, 50));
        widget.SetSize(C2DSize(100, 60));
        ASSERT_TRUE(widget.CreateIn(m_content));
        widget.SetFocus(true);
        MoveTo(60, 70);
        RecordLog().clear();

        for (const Step& step : c.steps)
            Run(step, widget);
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
    CEventCounter mouseOver(widget.GetMouseOverChangedEvent());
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
        EXPECT_EQ(c.acceptsFirstResponder, Send<BOOL>(widget.View(), S("acceptsFirstResponder")) == YES);

        widget.SetFocus(true);
        EXPECT_EQ(c.onFocus, RecordLog());
        EXPECT_EQ(c.acceptsFirstResponder, widget.HasFocus());
        RecordLog().clear();
        widget.SetFocus(false);
        EXPECT_EQ(c.onUnfocus, RecordLog());
        EXPECT_FALSE(widget.HasFocus());
        RecordLog().clear();
    }
}

} // namespace
