// Input of light widgets: the display state, the pointer-over and focus handling of the
// internal targets, auto focus in the key window, the default targets that forward to a next
// target, and the widget's cursor and screen position.
#include "Support/GUI/HeadlessFixtures.h"
#include "LightWidgetFakes.h"

#include "Support/RecordingListener.h"
#include "Tavro/GUI/CCursor.h"
#include "Tavro/GUI/CKeyboardTarget.h"
#include "Tavro/GUI/CMouseTarget.h"
#include "Tavro/GUI/CResourcesManager.h"
#include "Tavro/GUI/IKeyEvent.h"
#include "Tavro/GUI/IMouseWheelEvent.h"
#include "Tavro/GUI/OSX/OSXGUIUtils.h"
#include "Tavro/GUI/OSX/RuntimeClasses.h"

#include "Platform/AppKit/NSApplication.h"
#include "Platform/AppKit/NSCursor.h"
#include "Platform/AppKit/NSWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Tavro;
using namespace Tavro::Test;
using GUI::IWidgetBase;
using Tests::CRecordingListener;
using Tests::TRecordingArgListener;

namespace {

// Logs the name of every operation, then forwards it as the default target does.
class CLoggingMouseTarget : public GUI::CMouseTarget
{
public:
    // The log string is borrowed and must outlive the target. With no next target the base class
    // drops each event, so a target built with only a log is the end of a chain.
    explicit CLoggingMouseTarget(std::string* log, GUI::IMouseTarget* next = nullptr) : CMouseTarget(next), m_log(log)
    {
    }
    // Each override logs its name before calling the base. The base passes the event to the next
    // target, so in a chain the outer target's name appears before the inner one's.
    void OnLeftButtonDown(const GUI::IMouseEvent& e) override
    {
        Log("LeftDown");
        CMouseTarget::OnLeftButtonDown(e);
    }
    void OnLeftButtonUp(const GUI::IMouseEvent& e) override
    {
        Log("LeftUp");
        CMouseTarget::OnLeftButtonUp(e);
    }
    void OnLeftClick(const GUI::IMouseEvent& e) override
    {
        Log("LeftClick");
        CMouseTarget::OnLeftClick(e);
    }
    void OnLeftDoubleClick(const GUI::IMouseEvent& e) override
    {
        Log("LeftDouble");
        CMouseTarget::OnLeftDoubleClick(e);
    }
    void OnRightButtonDown(const GUI::IMouseEvent& e) override
    {
        Log("RightDown");
        CMouseTarget::OnRightButtonDown(e);
    }
    void OnRightButtonUp(const GUI::IMouseEvent& e) override
    {
        Log("RightUp");
        CMouseTarget::OnRightButtonUp(e);
    }
    void OnRightClick(const GUI::IMouseEvent& e) override
    {
        Log("RightClick");
        CMouseTarget::OnRightClick(e);
    }
    void OnRightDoubleClick(const GUI::IMouseEvent& e) override
    {
        Log("RightDouble");
        CMouseTarget::OnRightDoubleClick(e);
    }
    void OnMouseEnter(const GUI::IMouseEvent& e) override
    {
        Log("Enter");
        CMouseTarget::OnMouseEnter(e);
    }
    void OnMouseMove(const GUI::IMouseEvent& e) override
    {
        Log("Move");
        CMouseTarget::OnMouseMove(e);
    }
    void OnMouseHover(const GUI::IMouseEvent& e) override
    {
        Log("Hover");
        CMouseTarget::OnMouseHover(e);
    }
    // The leave handler takes a plain event rather than a mouse event, so the tests pass a dummy
    // event here.
    void OnMouseLeave(const GUI::IEvent& e) override
    {
        Log("Leave");
        CMouseTarget::OnMouseLeave(e);
    }
    void OnMouseDrag(const GUI::IMouseEvent& e) override
    {
        Log("Drag");
        CMouseTarget::OnMouseDrag(e);
    }
    void OnMouseWheel(const GUI::IMouseWheelEvent& e) override
    {
        Log("Wheel");
        CMouseTarget::OnMouseWheel(e);
    }

private:
    // Names are separated by one space, with none before the first, so a log reads "LeftDown
    // LeftUp" and can be compared as a whole string.
    void Log(const char* name) { *m_log += std::string(m_log->empty() ? "" : " ") + name; }
    std::string* m_log;
};

class CLoggingKeyboardTarget : public GUI::CKeyboardTarget
{
public:
    // The wants flag defaults to true, so a logging keyboard target accepts every key unless told
    // otherwise.
    explicit CLoggingKeyboardTarget(std::string* log, GUI::IKeyboardTarget* next = nullptr, bool wants = true)
        : CKeyboardTarget(next),
          m_log(log),
          m_wants(wants)
    {
    }
    void OnKeyDown(const GUI::IKeyEvent& e) override
    {
        Log("KeyDown");
        CKeyboardTarget::OnKeyDown(e);
    }
    void OnKeyUp(const GUI::IKeyEvent& e) override
    {
        Log("KeyUp");
        CKeyboardTarget::OnKeyUp(e);
    }
    void OnModifierKey(const GUI::IKeyEvent& e) override
    {
        Log("Modifier");
        CKeyboardTarget::OnModifierKey(e);
    }
    bool WantsKey(const GUI::IKeyEvent& e) override
    {
        Log("WantsKey");
        // The base is called first, so the question still reaches the next target, which logs its
        // own "WantsKey", even when m_wants alone would give true. The result is true if either
        // the chain or m_wants says yes.
        return CKeyboardTarget::WantsKey(e) || m_wants;
    }
    void OnFocusGained(const GUI::IEvent& e) override
    {
        Log("Gained");
        CKeyboardTarget::OnFocusGained(e);
    }
    void OnFocusLost(const GUI::IEvent& e) override
    {
        Log("Lost");
        CKeyboardTarget::OnFocusLost(e);
    }

private:
    void Log(const char* name) { *m_log += std::string(m_log->empty() ? "" : " ") + name; }
    std::string* m_log;
    bool m_wants;
};

// A fixed key event: the space key, character ' ', repeat count 1 and no modifiers, backed by a
// dummy native event.
class CPlainKeyEvent : public GUI::IKeyEvent
{
public:
    const GUI::INativeEvent& GetNativeEvent() const override { return m_native; }
    int GetKey() const override { return kSpace; }
    int GetCharacter() const override { return ' '; }
    bool IsModifierKeyDown(int) const override { return false; }
    int GetCount() const override { return 1; }

private:
    GUI::Private::CDummyEvent m_native;
};

// A fixed wheel event with a delta of 1 and no modifiers.
class CPlainWheelEvent : public GUI::IMouseWheelEvent
{
public:
    const GUI::INativeEvent& GetNativeEvent() const override { return m_native; }
    int GetWheelDelta() const override { return 1; }
    bool IsModifierKeyDown(int) const override { return false; }

private:
    GUI::Private::CDummyEvent m_native;
};

// The events seen by a widget's input event.
struct CInputLog : Core::TIArgCommand<const GUI::IEvent&>
{
    // Only addresses are stored, so entries are valid only while the events live. The tests
    // compare them by identity against their local event objects.
    void Execute(const GUI::IEvent& event) override { events.push_back(&event); }
    std::vector<const GUI::IEvent*> events;
};

// A light widget whose controls log what reaches them.
class CControlledWidget : public CFlatLightWidget
{
public:
    // Both controls are built with only the shared log and no next target, so each event they
    // receive ends with them after being logged.
    CControlledWidget() : mouse(&log), keyboard(&log) {}
    // These overrides hand the logging controls to the widget, so the internal targets pass events
    // to them.
    GUI::IMouseTarget* GetMouseTarget() override { return &mouse; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &keyboard; }

    std::string log;
    CLoggingMouseTarget mouse;
    CLoggingKeyboardTarget keyboard;
};

// A root on a recording host and manager.
struct CInputTree
{
    // Attaches the widget and registers the three recording listeners. The destructor detaches
    // them in its body, while every member is still alive. The widget is declared after the host
    // and manager, so it is destroyed before them.
    CInputTree()
    {
        widget.AttachToHost(&host, &manager);
        widget.GetStateValue().GetValueChangedEvent().AddListener(&stateChanged);
        widget.GetMouseOverChangedEvent().AddListener(&mouseOverChanged);
        widget.GetFocusChangedEvent().AddListener(&focusChanged);
    }
    ~CInputTree()
    {
        widget.GetStateValue().GetValueChangedEvent().DetachListener(&stateChanged);
        widget.GetMouseOverChangedEvent().DetachListener(&mouseOverChanged);
        widget.GetFocusChangedEvent().DetachListener(&focusChanged);
    }
    // Reads the display state as an int. These tests expect 0 when disabled, 1 for normal, 2 for
    // focused and 3 for mouse over.
    int State() { return widget.GetStateValue().GetValue(); }

    CRecordingHost host;
    CRecordingInputManager manager;
    CControlledWidget widget;
    CRecordingListener stateChanged;
    CRecordingListener mouseOverChanged;
    CRecordingListener focusChanged;
};

// Disabled rows give 0 whatever the inputs. On an enabled widget, mouse over beats focus, so
// {true, true, true} gives 3 rather than 2.
TEST(LightWidgetInput, DisplayStateOfEnabledMouseOverAndFocus)
{
    struct Case
    {
        bool enabled, mouseOver, focus;
        int state;
    };
    const Case cases[] = {
        {false, false, false, 0}, {false, true, false, 0}, {false, false, true, 0}, {false, true, true, 0},
        {true, false, false, 1},  {true, false, true, 2},  {true, true, false, 3},  {true, true, true, 3},
    };
    // Each row builds a fresh tree, so no state carries over from the previous row.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << ", mouse over " << c.mouseOver << ", focus "
                                        << c.focus);
        CInputTree t;
        CPlainMouseEvent event;
        // Each input in both orders relative to the enabled flag gives the same state.
        for (bool disableFirst : {true, false})
        {
            // These three calls reset the widget to enabled, not mouse over and not focused, so
            // the second pass starts from the same place as the first.
            t.widget.SetEnabled(true);
            t.widget.GetInternalMouseTarget()->OnMouseLeave(event);
            t.widget.SetFocus(false);
            if (disableFirst)
                t.widget.SetEnabled(c.enabled);
            if (c.mouseOver)
                t.widget.GetInternalMouseTarget()->OnMouseEnter(event);
            if (c.focus)
                t.widget.SetFocus(true);
            // When disableFirst is true this repeats the earlier call. When it is false this is
            // the only place the flag is applied, after the inputs.
            t.widget.SetEnabled(c.enabled);
            EXPECT_EQ(c.state, t.State());
        }
    }
}

// Trace: state starts at 1, focus gives 2, enter gives 3, the hover and the second focus leave it
// unchanged, leave gives 2 and unfocus gives 1. That is four state changes. The focus event still
// fires on the repeated SetFocus(true), so it counts 3.
TEST(LightWidgetInput, MouseOverWinsOverFocusAndTheStateFiresOnlyOnAChange)
{
    CInputTree t;
    CPlainMouseEvent event;
    t.widget.SetFocus(true);
    EXPECT_EQ(IWidgetBase::kFocused, t.State());
    t.widget.GetInternalMouseTarget()->OnMouseEnter(event);
    EXPECT_EQ(IWidgetBase::kMouseOver, t.State());
    t.widget.GetInternalMouseTarget()->OnMouseHover(event); // still over: no change
    t.widget.SetFocus(true);                                // focus again: no change
    t.widget.GetInternalMouseTarget()->OnMouseLeave(event);
    EXPECT_EQ(IWidgetBase::kFocused, t.State());
    t.widget.SetFocus(false);
    EXPECT_EQ(IWidgetBase::kNormal, t.State());
    EXPECT_EQ(4, t.stateChanged.GetCount()); // 2, 3, 2, 1
    EXPECT_EQ(3, t.focusChanged.GetCount()); // gained, gained again, lost
}

// The mouse-over event fires on every enter and leave, even repeated ones, so the count is 4,
// unlike the state event. Turning sensitivity off and on changes neither the state nor the
// mouse-over count.
TEST(LightWidgetInput, EveryEnterAndLeaveFiresMouseOverAndSensitivityFiresNothing)
{
    CInputTree t;
    CPlainMouseEvent event;
    t.widget.GetInternalMouseTarget()->OnMouseEnter(event);
    t.widget.GetInternalMouseTarget()->OnMouseEnter(event);
    t.widget.GetInternalMouseTarget()->OnMouseLeave(event);
    t.widget.GetInternalMouseTarget()->OnMouseLeave(event);
    EXPECT_EQ(4, t.mouseOverChanged.GetCount());
    EXPECT_FALSE(t.widget.IsMouseOver());

    const int before = t.stateChanged.GetCount();
    t.widget.SetMouseSensitive(false);
    EXPECT_FALSE(t.widget.IsMouseSensitive());
    t.widget.SetMouseSensitive(true);
    EXPECT_EQ(before, t.stateChanged.GetCount());
    EXPECT_EQ(4, t.mouseOverChanged.GetCount());
}

// Each event reaches the widget's control, then the input event; presses and the pointer
// enter set the pointer-over flag, presses take the focus, hovers fire the point event.
TEST(LightWidgetInput, InternalTargetsHandEventsToTheControlsThenToTheInputEvent)
{
    CInputTree t;
    CInputLog input;
    TRecordingArgListener<const C2DPoint&, C2DPoint> points;
    t.widget.GetEventProvider().AddListener(&input);
    t.widget.GetPointEventProvider().AddListener(&points);
    CPlainMouseEvent at(C2DPoint(3, 4));
    CPlainWheelEvent wheel;
    CPlainKeyEvent key;
    GUI::Private::CDummyEvent plain;
    GUI::IMouseTarget& mouse = *t.widget.GetInternalMouseTarget();
    GUI::IKeyboardTarget& keyboard = *t.widget.GetInternalKeyboardTarget();

    // A hover marks the pointer over the widget but does not take the focus.
    mouse.OnMouseHover(at);
    EXPECT_TRUE(t.widget.IsMouseOver());
    EXPECT_FALSE(t.widget.HasFocus());
    mouse.OnMouseLeave(plain);
    // A right press sets both flags. The log shows "Gained" after "RightDown", so the control sees
    // the press before the focus is taken.
    mouse.OnRightButtonDown(at);
    EXPECT_TRUE(t.widget.IsMouseOver());
    EXPECT_TRUE(t.widget.HasFocus());
    // Calls each member through a pointer with the same event at (3, 4). The left press logs a
    // second "Gained" even though the widget already has focus.
    for (auto call :
         {&GUI::IMouseTarget::OnRightButtonUp, &GUI::IMouseTarget::OnRightClick, &GUI::IMouseTarget::OnRightDoubleClick,
          &GUI::IMouseTarget::OnLeftButtonDown, &GUI::IMouseTarget::OnLeftButtonUp, &GUI::IMouseTarget::OnLeftClick,
          &GUI::IMouseTarget::OnLeftDoubleClick, &GUI::IMouseTarget::OnMouseMove, &GUI::IMouseTarget::OnMouseDrag})
        (mouse.*call)(at);
    mouse.OnMouseWheel(wheel);
    keyboard.OnKeyDown(key);
    keyboard.OnKeyUp(key);
    keyboard.OnModifierKey(key);
    // True because the control's wants flag defaults to true.
    EXPECT_TRUE(keyboard.WantsKey(key));
    keyboard.OnFocusLost(plain);

    EXPECT_EQ("Hover Leave RightDown Gained RightUp RightClick RightDouble LeftDown Gained LeftUp LeftClick "
              "LeftDouble Move Drag Wheel KeyDown KeyUp Modifier WantsKey Lost",
              t.widget.log);
    // There is one input event for each of the 20 names in the log. The first is the hover's own
    // event object and the last is the plain focus-lost event.
    ASSERT_EQ(20u, input.events.size()); // every event above, the two focus gains included
    EXPECT_EQ(&at, dynamic_cast<const GUI::IMouseEvent*>(input.events[0]));
    EXPECT_EQ(&plain, input.events.back());
    // Only the hover fires the point event, with its point (3, 4). The move and drag at the same
    // point do not fire it.
    ASSERT_EQ(1, points.GetCount());
    EXPECT_EQ(C2DPoint(3, 4), points.GetArguments()[0]);

    t.widget.GetEventProvider().DetachListener(&input);
    t.widget.GetPointEventProvider().DetachListener(&points);
}

// The wrapping targets forward every call to the logging ones. The lonely targets have no next
// target, so their calls must complete without effect. The log therefore holds exactly one round
// of names.
TEST(LightWidgetInput, DefaultTargetsForwardToTheNextTargetOrDropTheEvent)
{
    std::string log;
    CLoggingMouseTarget nextMouse(&log);
    CLoggingKeyboardTarget nextKeyboard(&log, nullptr, true);
    GUI::CMouseTarget mouse(&nextMouse);
    GUI::CKeyboardTarget keyboard(&nextKeyboard);
    GUI::CMouseTarget lonelyMouse;
    GUI::CKeyboardTarget lonelyKeyboard;
    CPlainMouseEvent at;
    CPlainWheelEvent wheel;
    CPlainKeyEvent key;
    GUI::Private::CDummyEvent plain;
    for (GUI::IMouseTarget* target :
         {static_cast<GUI::IMouseTarget*>(&mouse), static_cast<GUI::IMouseTarget*>(&lonelyMouse)})
    {
        target->OnLeftButtonDown(at);
        target->OnLeftButtonUp(at);
        target->OnLeftClick(at);
        target->OnLeftDoubleClick(at);
        target->OnRightButtonDown(at);
        target->OnRightButtonUp(at);
        target->OnRightClick(at);
        target->OnRightDoubleClick(at);
        target->OnMouseEnter(at);
        target->OnMouseMove(at);
        target->OnMouseHover(at);
        target->OnMouseLeave(plain);
        target->OnMouseDrag(at);
        target->OnMouseWheel(wheel);
    }
    // A keyboard target with a next target asks that target, which logs "WantsKey" first in the
    // keyboard part of the log. With no next target the answer is false.
    EXPECT_TRUE(keyboard.WantsKey(key));
    EXPECT_FALSE(lonelyKeyboard.WantsKey(key));
    for (GUI::IKeyboardTarget* target :
         {static_cast<GUI::IKeyboardTarget*>(&keyboard), static_cast<GUI::IKeyboardTarget*>(&lonelyKeyboard)})
    {
        target->OnKeyDown(key);
        target->OnKeyUp(key);
        target->OnModifierKey(key);
        target->OnFocusGained(plain);
        target->OnFocusLost(plain);
    }
    EXPECT_EQ("LeftDown LeftUp LeftClick LeftDouble RightDown RightUp RightClick RightDouble Enter Move Hover Leave "
              "Drag Wheel WantsKey KeyDown KeyUp Modifier Gained Lost",
              log);
}

// Native windows for the auto focus and the screen position.
class LightWidgetInNativeWindow : public GUITest::HeadlessTest
{
protected:
    // Every window made by the test is closed before the base fixture tears down.
    void TearDown() override
    {
        for (id window : m_windows)
            GUITest::CloseWindow(window);
        HeadlessTest::TearDown();
    }
    // A titled window whose content is at (100, 200) from the bottom-left, 300 x 150.
    id MakeWindow()
    {
        // Allocates the window and then initializes it with the content rectangle in screen
        // coordinates and only a title in its style.
        id window = Send<id>(objc_getClass("NSWindow"), sel_registerName("alloc"));
        window = Send<id, CGRect, NSUInteger, NSUInteger, BOOL>(
            window, sel_registerName("initWithContentRect:styleMask:backing:defer:"), CGRect{{100, 200}, {300, 150}},
            NSWindowStyleMaskTitled, 2, NO);
        // With release on close turned off, closing the window in TearDown does not free it.
        Send<void, BOOL>(window, sel_registerName("setReleasedWhenClosed:"), NO);
        // Recorded so that TearDown closes it.
        m_windows.push_back(window);
        return window;
    }

    std::vector<id> m_windows;
};

// Focus comes from entering the widget only when auto focus is on and the host's window is the key
// window. Another window or no window gives no focus.
TEST_F(LightWidgetInNativeWindow, AutoFocusTakesTheFocusOnlyInTheKeyWindow)
{
    id key = MakeWindow();
    id other = MakeWindow();
    GUI::OSXGUIUtils::MakeKeyAndOrderFront(key);
    ASSERT_TRUE(GUI::OSXGUIUtils::IsKeyWindow(key));
    struct Case
    {
        const char* name;
        bool autoFocus;
        id window;
        bool focused;
    };
    const Case cases[] = {
        {"auto focus in the key window", true, key, true},
        {"auto focus in another window", true, other, false},
        {"auto focus in no window", true, nullptr, false},
        {"no auto focus in the key window", false, key, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CInputTree t;
        // The widget reports the host's native window, as the check below confirms, including
        // null.
        t.host.nativeWindow = c.window;
        t.widget.SetAutoFocus(c.autoFocus);
        EXPECT_FALSE(t.widget.HasFocus());
        CPlainMouseEvent event;
        t.widget.GetInternalMouseTarget()->OnMouseEnter(event);
        EXPECT_EQ(c.focused, t.widget.HasFocus());
        EXPECT_EQ(c.window, t.widget.GetNativeWindow());
    }

    // Turned on while the pointer is already over the widget, it takes the focus at once,
    // whichever window holds it.
    CInputTree t;
    t.host.nativeWindow = other;
    CPlainMouseEvent event;
    t.widget.GetInternalMouseTarget()->OnMouseEnter(event);
    t.widget.SetAutoFocus(true);
    EXPECT_TRUE(t.widget.HasFocus());
    EXPECT_TRUE(t.widget.IsAutoFocus());
}

TEST_F(LightWidgetInNativeWindow, ScreenPositionGoesThroughTheHostView)
{
    id window = MakeWindow();
    // The content view is handed to the host as its native view, and the screen position is
    // computed through it.
    id content = Send<id>(window, sel_registerName("contentView"));
    CRecordingHost host;
    host.nativeView = content;
    CFlatLightWidget root(C2DSize(100, 100));
    CFlatLightWidget child(C2DSize(10, 10), {}, C2DPoint(7, 9));
    // The root is attached with no input manager; only the host view is needed for the position.
    root.AttachToHost(&host, nullptr);
    root.AddChild(&child, 0);
    // Content top-left on a 900-high screen: (100, 900 - 200 - 150).
    EXPECT_EQ(C2DPoint(107, 559), child.GetScreenPosition());
    // Unlinks the child from the root before both widgets go out of scope.
    root.RemoveChild(&child);
}

TEST(LightWidgetCursor, StartsWithTheArrowAndKeepsClones)
{
    // Loads the application so cursor objects can be created before the widget's default cursor is
    // made.
    NSApplicationLoad();
    CFlatLightWidget widget;
    ASSERT_NE(nullptr, widget.GetCursor());
    EXPECT_EQ("arrowCursor", Platform::AppKit::CursorName(static_cast<id>(widget.GetCursor()->GetNativeHandle())));

    std::unique_ptr<GUI::ICursor> hand(GUI::CResourcesManager::CreateCursor(1));
    // SetCursor stores a clone: its pointer differs from the one passed in, but it wraps the same
    // native cursor.
    widget.SetCursor(hand.get());
    ASSERT_NE(nullptr, widget.GetCursor());
    EXPECT_NE(hand.get(), widget.GetCursor());
    EXPECT_EQ(hand->GetNativeHandle(), widget.GetCursor()->GetNativeHandle());
    // The clone stays usable after the original is destroyed.
    hand.reset();
    // Passing the widget's own cursor back in leaves it holding the same native cursor.
    widget.SetCursor(widget.GetCursor()); // its own cursor again
    EXPECT_EQ("pointingHandCursor",
              Platform::AppKit::CursorName(static_cast<id>(widget.GetCursor()->GetNativeHandle())));
    // Passing null clears the cursor instead of restoring the arrow.
    widget.SetCursor(nullptr);
    EXPECT_EQ(nullptr, widget.GetCursor());
}

} // namespace
