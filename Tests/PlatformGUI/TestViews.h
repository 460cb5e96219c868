// Views and observers for the tests of the view layer: a view class whose behaviour each test
// sets through a plain struct (its colour, flipping, what it records), and an observer of
// notifications that counts them.
#pragma once

#include "Platform/AppKit/NSGraphicsContext.h"
#include "Platform/AppKit/NSView.h"
#include "Platform/AppKit/NSWindow.h"
#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Platform/Foundation/AutoreleasePool.h"

#include <functional>
#include <string>
#include <vector>

namespace PlatformGUITest {

using Platform::Foundation::Sel;

// What a TestView does and what it saw. Owned by the test; the view only points at it.
struct ViewScript
{
    // Drawing: the bounds filled with this colour (alpha 0: nothing drawn).
    double red = 0, green = 0, blue = 0, alpha = 0;
    bool flipped = false;
    std::function<void(id view)> onDraw;
    // hitTest: answers nil without asking the default behaviour.
    bool transparentToHits = false;

    int draws = 0;
    NSRect lastDrawRect = CGRectZero;
    std::vector<NSRect> rectsBeingDrawn;
    CGContextRef portSeen = nullptr;
    int hitTests = 0;
    std::vector<id> windowsMovedTo;
    int hides = 0;
    int unhides = 0;
    int* deallocs = nullptr;

    // The responder messages: answers and a log ("accept", "become", "resign") when given.
    bool acceptsFirstResponder = false;
    bool becomes = true;
    bool resigns = true;
    std::vector<std::string>* responderLog = nullptr;
    std::string name;
};

namespace Detail {

inline ViewScript* ScriptOf(id self)
{
    void* script = nullptr;
    object_getInstanceVariable(self, "_testScript", &script);
    return static_cast<ViewScript*>(script);
}

inline void DrawRect(id self, SEL, NSRect rect)
{
    ViewScript* script = ScriptOf(self);
    if (script == nullptr)
        return;
    ++script->draws;
    script->lastDrawRect = rect;
    const NSRect* rects = nullptr;
    NSInteger count = 0;
    Send<void, const NSRect**, NSInteger*>(self, Sel("getRectsBeingDrawn:count:"), &rects, &count);
    script->rectsBeingDrawn.assign(rects, rects + count);
    id context = Send<id>(objc_getClass("NSGraphicsContext"), Sel("currentContext"));
    auto port = static_cast<CGContextRef>(Send<void*>(context, Sel("graphicsPort")));
    script->portSeen = port;
    if (script->alpha > 0)
    {
        CGContextSetRGBFillColor(port, script->red, script->green, script->blue, script->alpha);
        CGContextFillRect(port, Send<NSRect>(self, Sel("bounds")));
    }
    if (script->onDraw)
        script->onDraw(self);
}

inline BOOL IsFlipped(id self, SEL)
{
    ViewScript* script = ScriptOf(self);
    return script != nullptr && script->flipped ? YES : NO;
}

inline id HitTest(id self, SEL selector, NSPoint point)
{
    ViewScript* script = ScriptOf(self);
    if (script != nullptr)
    {
        ++script->hitTests;
        if (script->transparentToHits)
            return nullptr;
    }
    const objc_super super = {self, objc_getClass("NSView")};
    return SendSuper<id, NSPoint>(&super, selector, point);
}

inline void DidMoveToWindow(id self, SEL)
{
    if (ViewScript* script = ScriptOf(self))
        script->windowsMovedTo.push_back(Send<id>(self, Sel("window")));
}

inline void DidHide(id self, SEL)
{
    if (ViewScript* script = ScriptOf(self))
        ++script->hides;
}

inline void DidUnhide(id self, SEL)
{
    if (ViewScript* script = ScriptOf(self))
        ++script->unhides;
}

inline void Dealloc(id self, SEL selector)
{
    if (ViewScript* script = ScriptOf(self); script != nullptr && script->deallocs != nullptr)
        ++*script->deallocs;
    const objc_super super = {self, objc_getClass("NSView")};
    SendSuper<void>(&super, selector);
}

inline BOOL Answer(id self, const char* what, bool ViewScript::*answer)
{
    ViewScript* script = ScriptOf(self);
    if (script == nullptr)
        return what[0] == 'a' ? NO : YES;
    if (script->responderLog != nullptr)
        script->responderLog->push_back(script->name + " " + what);
    return script->*answer ? YES : NO;
}

inline BOOL AcceptsFirstResponder(id self, SEL)
{
    return Answer(self, "accept", &ViewScript::acceptsFirstResponder);
}

inline BOOL BecomeFirstResponder(id self, SEL)
{
    return Answer(self, "become", &ViewScript::becomes);
}

inline BOOL ResignFirstResponder(id self, SEL)
{
    return Answer(self, "resign", &ViewScript::resigns);
}

inline void FrameChanged(id self, SEL, id)
{
    void* count = nullptr;
    object_getInstanceVariable(self, "_count", &count);
    ++*static_cast<int*>(count);
}

} // namespace Detail

// The run-time subclass of NSView that follows a ViewScript.
inline Class TestViewClass()
{
    static const Class cls = [] {
        Class c = objc_allocateClassPair(Platform::AppKit::NSViewClass(), "PlatformGUITestView", 0);
        class_addIvar(c, "_testScript", sizeof(void*), 3, "^v");
        class_addMethod(c, Sel("drawRect:"), reinterpret_cast<IMP>(&Detail::DrawRect),
                        "v@:{CGRect={CGPoint=dd}{CGSize=dd}}");
        class_addMethod(c, Sel("isFlipped"), reinterpret_cast<IMP>(&Detail::IsFlipped), "c@:");
        class_addMethod(c, Sel("hitTest:"), reinterpret_cast<IMP>(&Detail::HitTest), "@@:{CGPoint=dd}");
        class_addMethod(c, Sel("viewDidMoveToWindow"), reinterpret_cast<IMP>(&Detail::DidMoveToWindow), "v@:");
        class_addMethod(c, Sel("viewDidHide"), reinterpret_cast<IMP>(&Detail::DidHide), "v@:");
        class_addMethod(c, Sel("viewDidUnhide"), reinterpret_cast<IMP>(&Detail::DidUnhide), "v@:");
        class_addMethod(c, Sel("dealloc"), reinterpret_cast<IMP>(&Detail::Dealloc), "v@:");
        class_addMethod(c, Sel("acceptsFirstResponder"), reinterpret_cast<IMP>(&Detail::AcceptsFirstResponder), "c@:");
        class_addMethod(c, Sel("becomeFirstResponder"), reinterpret_cast<IMP>(&Detail::BecomeFirstResponder), "c@:");
        class_addMethod(c, Sel("resignFirstResponder"), reinterpret_cast<IMP>(&Detail::ResignFirstResponder), "c@:");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

// A new view (one reference for the caller) with the frame, following script (may be null).
inline id MakeView(NSRect frame, ViewScript* script = nullptr)
{
    id view = Send<id, NSRect>(Send<id>(TestViewClass(), Sel("alloc")), Sel("initWithFrame:"), frame);
    object_setInstanceVariable(view, "_testScript", script);
    return view;
}

// Adds a new view to parent; the parent holds the only reference.
inline id AddView(id parent, NSRect frame, ViewScript* script = nullptr)
{
    id view = MakeView(frame, script);
    Send<void, id>(parent, Sel("addSubview:"), view);
    Send<void>(view, Sel("release"));
    return view;
}

// A borderless window with the given content size at (100, 100); one reference for the caller.
inline id MakeWindow(double width, double height, NSUInteger styleMask = NSWindowStyleMaskBorderless)
{
    return Send<id, NSRect, NSUInteger, NSUInteger, BOOL>(
        Send<id>(Platform::AppKit::NSWindowClass(), Sel("alloc")), Sel("initWithContentRect:styleMask:backing:defer:"),
        CGRectMake(100, 100, width, height), styleMask, NSBackingStoreBuffered, YES);
}

// An object that counts the notifications it receives with frameChanged:.
inline id MakeCountingObserver(int* count)
{
    static const Class cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSObject"), "PlatformGUITestObserver", 0);
        class_addIvar(c, "_count", sizeof(void*), 3, "^v");
        class_addMethod(c, Sel("frameChanged:"), reinterpret_cast<IMP>(&Detail::FrameChanged), "v@:@");
        objc_registerClassPair(c);
        return c;
    }();
    id observer = Send<id>(Send<id>(cls, Sel("alloc")), Sel("init"));
    object_setInstanceVariable(observer, "_count", count);
    return observer;
}

// The subviews of a view in order, read through the subviews message.
inline std::vector<id> SubviewsOf(id view)
{
    id array = Send<id>(view, Sel("subviews"));
    std::vector<id> result;
    const NSUInteger count = Send<NSUInteger>(array, Sel("count"));
    for (NSUInteger i = 0; i < count; ++i)
        result.push_back(Send<id, NSUInteger>(array, Sel("objectAtIndex:"), i));
    return result;
}

// Whether two rectangles have the same origin and size, exactly (no standardising: a negative
// size differs from its positive twin).
inline bool SameRect(NSRect a, NSRect b)
{
    return a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.size.width == b.size.width &&
           a.size.height == b.size.height;
}

// An autorelease pool for the length of a test.
class ScopedPool
{
public:
    ScopedPool() : m_pool(Platform::Foundation::AutoreleasePoolPush()) {}
    ~ScopedPool() { Platform::Foundation::AutoreleasePoolPop(m_pool); }
    ScopedPool(const ScopedPool&) = delete;
    ScopedPool& operator=(const ScopedPool&) = delete;

private:
    void* m_pool;
};

} // namespace PlatformGUITest
