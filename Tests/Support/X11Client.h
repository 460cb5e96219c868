// What tests that stand on an X server beside a program under test share: the top-level
// windows found by title, and the close box clicked as a window manager reports it.
// Header-only; a test that uses it links Xlib, and includes it after gtest (Xlib defines macros
// that clash with gtest's names).
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace Tavro::Test {

// The top-level X windows (children of the root window) titled title, in stacking order.
inline std::vector<Window> TopLevelWindowsTitled(Display* display, const std::string& title)
{
    std::vector<Window> found;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return found;
    for (unsigned i = 0; i < count; ++i)
    {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) != 0 && name != nullptr)
        {
            if (title == name)
                found.push_back(children[i]);
            XFree(name);
        }
    }
    if (children != nullptr)
        XFree(children);
    return found;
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
