// Views and windows that record the input messages they get, for the tests of event
// dispatch, tracking areas and tooltips: each follows a plain struct that says what it
// accepts and handles and where it logs.
#pragma once

#include "TestViews.h"

#include "Platform/AppKit/NSEvent.h"
#include "Platform/Headless/EventInjection.h"
#include "Platform/Headless/HeadlessDriver.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace PlatformGUITest {

struct InputScript
{
    std::string name;
    std::vector<std::string>* log = nullptr; // "<name> <message>"
    bool acceptsFirstResponder = false;
    bool acceptsFirstMouse = false;
    // The messages it handles itself; the others go to the default (up the chain).
    std::set<std::string> handles = {"mouseDown:",         "mouseUp:",           "mouseDragged:",   "rightMouseDown:",
                                     "rightMouseUp:",      "rightMouseDragged:", "otherMouseDown:", "otherMouseUp:",
                                     "otherMouseDragged:", "scrollWheel:",       "keyDown:",        "keyUp:",
                                     "flagsChanged:",      "mouseEntered:",      "mouseExited:",    "mouseMoved:"};
    std::function<void(id self, const std::string& message, id event)> onEvent;
    std::vector<id> events; // every event seen (not retained; read during the test only)
};

namespace Detail {

inline InputScript* InputScriptOf(id self)
{
    void* script = nullptr;
    object_getInstanceVariable(self, "_inputScript", &script);
    return static_cast<InputScript*>(script);
}

template <const char* SuperName>
void HandleInput(id self, SEL selector, id event)
{
    InputScript* script = InputScriptOf(self);
    const std::string message = sel_getName(selector);
    if (script != nullptr && script->handles.count(message) != 0)
    {
        if (script->log != nullptr)
            script->log->push_back(script->name + " " + message);
        script->events.push_back(event);
        if (script->onEvent)
            script->onEvent(self, message, event);
        return;
    }
    const objc_super super = {self, objc_getClass(SuperName)};
    SendSuper<void, id>(&super, selector, event);
}

inline BOOL InputAcceptsFirstResponder(id self, SEL)
{
    InputScript* script = InputScriptOf(self);
    return script != nullptr && script->acceptsFirstResponder ? YES : NO;
}

inline BOOL InputAcceptsFirstMouse(id self, SEL, id)
{
    InputScript* script = InputScriptOf(self);
    return script != nullptr && script->acceptsFirstMouse ? YES : NO;
}

inline constexpr char kNSView[] = "NSView";
inline constexpr char kNSObject[] = "NSObject";
inline constexpr char kNSWindow[] = "NSWindow";

inline const char* const kInputMessages[] = {
    "mouseDown:",      "mouseUp:",      "mouseDragged:",      "rightMouseDown:", "rightMouseUp:", "rightMouseDragged:",
    "otherMouseDown:", "otherMouseUp:", "otherMouseDragged:", "scrollWheel:",    "keyDown:",      "keyUp:",
    "flagsChanged:",   "mouseEntered:", "mouseExited:",       "mouseMoved:"};

} // namespace Detail

// A view that records its input (subclass of NSView).
inline Class InputViewClass()
{
    static const Class cls = [] {
        Class c = objc_allocateClassPair(Platform::AppKit::NSViewClass(), "PlatformGUITestInputView", 0);
        class_addIvar(c, "_inputScript", sizeof(void*), 3, "^v");
        for (const char* message : Detail::kInputMessages)
            class_addMethod(c, Sel(message), reinterpret_cast<IMP>(&Detail::HandleInput<Detail::kNSView>), "v@:@");
        class_addMethod(c, Sel("acceptsFirstResponder"), reinterpret_cast<IMP>(&Detail::InputAcceptsFirstResponder),
                        "c@:");
        class_addMethod(c, Sel("acceptsFirstMouse:"), reinterpret_cast<IMP>(&Detail::InputAcceptsFirstMouse), "c@:@");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

// A window that records its input (subclass of NSWindow).
inline Class InputWindowClass()
{
    static const Class cls = [] {
        Class c = objc_allocateClassPair(Platform::AppKit::NSWindowClass(), "PlatformGUITestInputWindow", 0);
        class_addIvar(c, "_inputScript", sizeof(void*), 3, "^v");
        for (const char* message : Detail::kInputMessages)
            class_addMethod(c, Sel(message), reinterpret_cast<IMP>(&Detail::HandleInput<Detail::kNSWindow>), "v@:@");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

// An owner of tracking areas and tooltips (subclass of NSObject) that records what it is
// told; it answers view:stringForToolTip:point:userData: with its script's tooltip text (a
// null text: nil) and remembers the question.
struct OwnerScript : InputScript
{
    const char* tooltip = nullptr;
    int questions = 0;
    id lastView = nullptr;
    NSInteger lastTag = 0;
    NSPoint lastPoint = {0, 0};
    void* lastUserData = nullptr;
    int* deallocs = nullptr;
};

namespace Detail {

inline id AnswerToolTip(id self, SEL, id view, NSInteger tag, NSPoint point, void* userData)
{
    auto* script = static_cast<OwnerScript*>(InputScriptOf(self));
    ++script->questions;
    script->lastView = view;
    script->lastTag = tag;
    script->lastPoint = point;
    script->lastUserData = userData;
    if (script->tooltip == nullptr)
        return nullptr;
    return Send<id, const char*>(objc_getClass("NSString"), Sel("stringWithUTF8String:"), script->tooltip);
}

inline void OwnerDealloc(id self, SEL selector)
{
    auto* script = static_cast<OwnerScript*>(InputScriptOf(self));
    if (script != nullptr && script->deallocs != nullptr)
        ++*script->deallocs;
    const objc_super super = {self, objc_getClass("NSObject")};
    SendSuper<void>(&super, selector);
}

} // namespace Detail

inline id MakeOwner(OwnerScript* script)
{
    static const Class cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSObject"), "PlatformGUITestOwner", 0);
        class_addIvar(c, "_inputScript", sizeof(void*), 3, "^v");
        for (const char* message : {"mouseEntered:", "mouseExited:", "mouseMoved:", "cursorUpdate:"})
            class_addMethod(c, Sel(message), reinterpret_cast<IMP>(&Detail::HandleInput<Detail::kNSObject>), "v@:@");
        class_addMethod(c, Sel("view:stringForToolTip:point:userData:"), reinterpret_cast<IMP>(&Detail::AnswerToolTip),
                        "@@:@q{CGPoint=dd}^v");
        class_addMethod(c, Sel("dealloc"), reinterpret_cast<IMP>(&Detail::OwnerDealloc), "v@:");
        objc_registerClassPair(c);
        return c;
    }();
    id owner = Send<id>(Send<id>(cls, Sel("alloc")), Sel("init"));
    object_setInstanceVariable(owner, "_inputScript", static_cast<InputScript*>(script));
    return owner;
}

// Adds a recording view to parent (which holds the only reference).
inline id AddInputView(id parent, NSRect frame, InputScript* script)
{
    id view = Send<id, NSRect>(Send<id>(InputViewClass(), Sel("alloc")), Sel("initWithFrame:"), frame);
    object_setInstanceVariable(view, "_inputScript", script);
    Send<void, id>(parent, Sel("addSubview:"), view);
    Send<void>(view, Sel("release"));
    return view;
}

// A titled recording window with its content at (x, y) of the screen, shown; one reference
// for the caller. Its content view records too when contentScript is given.
inline id MakeInputWindow(NSRect content, InputScript* script, InputScript* contentScript = nullptr)
{
    id window = Send<id, NSRect, NSUInteger, NSUInteger, BOOL>(
        Send<id>(InputWindowClass(), Sel("alloc")), Sel("initWithContentRect:styleMask:backing:defer:"), content,
        NSWindowStyleMaskTitled, NSBackingStoreBuffered, YES);
    object_setInstanceVariable(window, "_inputScript", script);
    if (contentScript != nullptr)
    {
        id view = Send<id, NSRect>(Send<id>(InputViewClass(), Sel("alloc")), Sel("initWithFrame:"),
                                   CGRectMake(0, 0, content.size.width, content.size.height));
        object_setInstanceVariable(view, "_inputScript", contentScript);
        Send<void, id>(window, Sel("setContentView:"), view);
        Send<void>(view, Sel("release"));
    }
    Send<void, id>(window, Sel("orderFront:"), nullptr);
    return window;
}

// A clean start for each test: no queued events, no press held, the virtual clock.
struct InputFixtureState
{
    InputFixtureState()
    {
        Platform::Headless::UseVirtualClock(true);
        Platform::Headless::DiscardPendingEvents();
    }
    ~InputFixtureState()
    {
        Platform::Headless::DiscardPendingEvents();
        Platform::Headless::UseVirtualClock(false);
    }
};

} // namespace PlatformGUITest
