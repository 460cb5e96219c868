// Native windows and views for the tests of widgets in windows: selectors by name, a shown
// titled window, a plain window of the toolkit, a plain view in a superview, the class name
// of an object and the texts the tests compare. Main thread.
#pragma once

#include "Tavro/GUI/OSX/CWindow.h"

#include "Platform/AppKit/NSApplication.h"
#include "Platform/AppKit/NSWindow.h"
#include "Platform/Foundation/ObjCRuntime.h"

#include "Tavro/Core/C2DPoint.h"
#include "Tavro/Core/C2DRectangle.h"
#include "Tavro/Core/C2DSize.h"

#include <string>
#include <vector>

namespace GUITest {

using Platform::Foundation::Sel;
// The short name the tests use for it.
inline constexpr auto* S = &Platform::Foundation::Sel;

// A titled window with its content area at (x, y) of the screen, shown; released by the
// caller (close, release).
inline id MakeWindow(CGRect content)
{
    id window = Send<id>(objc_getClass("NSWindow"), Sel("alloc"));
    window = Send<id, CGRect, NSUInteger, NSUInteger, BOOL>(window, Sel("initWithContentRect:styleMask:backing:defer:"),
                                                            content, NSWindowStyleMaskTitled, 2, NO);
    Send<void, BOOL>(window, Sel("setReleasedWhenClosed:"), NO);
    Send<void, id>(window, Sel("makeKeyAndOrderFront:"), nil);
    return window;
}

inline void CloseWindow(id window)
{
    Send<void>(window, Sel("close"));
    Send<void>(window, Sel("release"));
}

// A plain window of the toolkit (a window, not a panel).
class CPlainWindow : public Tavro::GUI::CWindow
{
public:
    id Native() const { return static_cast<id>(GetNativeHandle()); }

protected:
    bool CreateNative(void* nativeParent) override { return CreateWindow(nativeParent); }
};

// A plain view in a superview (native frame), held only by the superview.
inline id AddView(id superview, CGRect frame, Class cls = nullptr)
{
    id view = Send<id>(cls != nullptr ? cls : objc_getClass("NSView"), Sel("alloc"));
    view = Send<id, CGRect>(view, Sel("initWithFrame:"), frame);
    Send<void, id>(superview, Sel("addSubview:"), view);
    Send<void>(view, Sel("release"));
    return view;
}

inline std::string ClassName(id object)
{
    return class_getName(object_getClass(object));
}

// "10,20", "40x30" and "10,20 40x30".
inline std::string Text(const Tavro::Core::C2DPoint& point)
{
    return std::to_string(point.x) + "," + std::to_string(point.y);
}

inline std::string Text(const Tavro::Core::C2DSize& size)
{
    return std::to_string(size.cx) + "x" + std::to_string(size.cy);
}

inline std::string Text(const Tavro::Core::C2DRectangle& rectangle)
{
    return Text(Tavro::Core::C2DPoint(rectangle.x, rectangle.y)) + " " +
           Text(Tavro::Core::C2DSize(rectangle.cx, rectangle.cy));
}

// A log's entries joined by single spaces; the log is emptied.
inline std::string Joined(std::vector<std::string>& log)
{
    std::string text;
    for (const std::string& entry : log)
        text += (text.empty() ? "" : " ") + entry;
    log.clear();
    return text;
}

} // namespace GUITest
