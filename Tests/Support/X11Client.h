// What tests that stand on an X server beside a program under test share: the top-level
// windows found by title (or the override-redirect ones: the viewer's menus), and the close box
// clicked as a window manager reports it.
// Header-only; a test that uses it links Xlib, and includes it after gtest (Xlib defines macros
// that clash with gtest's names).
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace Tavro::Test {

// The top-level X windows (children of the root window) for which keep(window) holds, in
// stacking order. The program under test may destroy a window between the query and keep's
// look at it: the protocol errors that brings are ignored meanwhile (Xlib's default would end
// the test).
template <typename Keep>
std::vector<Window> TopLevelWindowsWhere(Display* display, Keep keep)
{
    std::vector<Window> found;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return found;
    const XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    for (unsigned i = 0; i < count; ++i)
        if (keep(children[i]))
            found.push_back(children[i]);
    XSync(display, False);
    XSetErrorHandler(previous);
    if (children != nullptr)
        XFree(children);
    return found;
}

// The top-level X windows titled title, in stacking order.
inline std::vector<Window> TopLevelWindowsTitled(Display* display, const std::string& title)
{
    return TopLevelWindowsWhere(display, [&](Window window) {
        char* name = nullptr;
        if (XFetchName(display, window, &name) == 0 || name == nullptr)
            return false;
        const bool titled = title == name;
        XFree(name);
        return titled;
    });
}

// The top-level X windows shown that the window manager leaves alone (override-redirect: the
// X11 viewer's borderless windows, such as menus), in stacking order.
inline std::vector<Window> ShownOverrideRedirectWindows(Display* display)
{
    return TopLevelWindowsWhere(display, [&](Window window) {
        XWindowAttributes attributes = {};
        return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.override_redirect &&
               attributes.map_state == IsViewable;
    });
}

// What a window manager sends when the close box of window is clicked (WM_DELETE_WINDOW),
// sent and flushed to the server.
inline void SendCloseBoxClick(Display* display, Window window)
{
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

} // namespace Tavro::Test
