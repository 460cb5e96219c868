// A window class for the tests of window management: its answers and what it saw are set
// and read through a plain struct, like the test views.
#pragma once

#include "TestViews.h"

#include "Platform/AppKit/NSPanel.h"

#include <string>
#include <vector>

namespace PlatformGUITest {

// What a test window answers and records; the test owns it and must keep it alive until the
// window's dealloc, which still reads it.
struct WindowScript
{
    std::string name;
    // The answer to canBecomeKeyWindow.
    bool canBecomeKey = true;
    std::vector<std::string>* log = nullptr; // "<name> become key", "<name> resign key", "<name> dealloc"
    // Bumped once per dealloc when not null, so a test can see the window freed.
    int* deallocs = nullptr;
};

namespace Detail {

// Reads the pointer that MakeTestWindow stored; a window without one gives null.
inline WindowScript* WindowScriptOf(id self)
{
    void* script = nullptr;
    object_getInstanceVariable(self, "_testWindowScript", &script);
    return static_cast<WindowScript*>(script);
}

inline void LogWindow(id self, const char* what)
{
    WindowScript* script = WindowScriptOf(self);
    if (script != nullptr && script->log != nullptr)
        script->log->push_back(script->name + " " + what);
}

// With no script the answer is YES, so a bare test window can still become key.
inline BOOL CanBecomeKeyWindow(id self, SEL)
{
    WindowScript* script = WindowScriptOf(self);
    return script == nullptr || script->canBecomeKey ? YES : NO;
}

// NSWindow's handling runs first, so each log entry is written after the key change it names has
// taken effect.
inline void SuperThenLog(id self, SEL selector, const char* what)
{
    const objc_super super = {self, Platform::AppKit::NSWindowClass()};
    SendSuper<void>(&super, selector);
    LogWindow(self, what);
}

inline void BecomeKeyWindow(id self, SEL selector)
{
    SuperThenLog(self, selector, "become key");
}

inline void ResignKeyWindow(id self, SEL selector)
{
    SuperThenLog(self, selector, "resign key");
}

inline void WindowDealloc(id self, SEL selector)
{
    // Logged and counted before the super dealloc, while the instance variable can still be read.
    LogWindow(self, "dealloc");
    if (WindowScript* script = WindowScriptOf(self); script != nullptr && script->deallocs != nullptr)
        ++*script->deallocs;
    const objc_super super = {self, Platform::AppKit::NSWindowClass()};
    SendSuper<void>(&super, selector);
}

} // namespace Detail

inline Class TestWindowClass()
{
    // The class is made and registered only on the first call; later calls return the same class.
    static const Class cls = [] {
        Class c = objc_allocateClassPair(Platform::AppKit::NSWindowClass(), "PlatformGUITestWindow", 0);
        // One pointer-sized slot with alignment 2^3 bytes, holding the WindowScript pointer.
        class_addIvar(c, "_testWindowScript", sizeof(void*), 3, "^v");
        class_addMethod(c, Sel("canBecomeKeyWindow"), reinterpret_cast<IMP>(&Detail::CanBecomeKeyWindow), "c@:");
        class_addMethod(c, Sel("becomeKeyWindow"), reinterpret_cast<IMP>(&Detail::BecomeKeyWindow), "v@:");
        class_addMethod(c, Sel("resignKeyWindow"), reinterpret_cast<IMP>(&Detail::ResignKeyWindow), "v@:");
        class_addMethod(c, Sel("dealloc"), reinterpret_cast<IMP>(&Detail::WindowDealloc), "v@:");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

// A new test window (one reference for the caller) with the content rectangle in screen
// coordinates.
inline id MakeTestWindow(NSRect content, NSUInteger styleMask, WindowScript* script)
{
    id window = Send<id, NSRect, NSUInteger, NSUInteger, BOOL>(Send<id>(TestWindowClass(), Sel("alloc")),
                                                               Sel("initWithContentRect:styleMask:backing:defer:"),
                                                               content, styleMask, NSBackingStoreBuffered, YES);
    // Stored after init, so nothing that init itself sends sees a script yet.
    object_setInstanceVariable(window, "_testWindowScript", script);
    return window;
}

} // namespace PlatformGUITest
