#pragma once

// The X11 viewer: shows the top-level windows of the headless window server on an X display
// and feeds the real mouse and keyboard into them through the injection path that tests use
// (Platform/Headless/EventInjection.h), so that a person can see and play a window on a
// Linux desktop. Linked by tools only (auhost, the window demo), never by a deliverable;
// headless runs never need it, and nothing changes while none is open.
//
// Showing. One X window per visible headless window without a parent window: of its content's
// size (at most the X screen's: a larger window shows its top-left part), titled like it, not
// resizable, opened where the headless content area is on screen 0 (moved onto the X screen
// where it would fall off); a borderless window (a menu) is left undecorated and unmoved by
// the window manager (override-redirect). Its pixels come from the backing bitmap with XPutImage: the
// rectangles each display pass painted, and the exposed ones. A window hidden or closed
// loses its X window; shown again, it gets a new one. The viewer follows the window server at
// the end of every pass over the windows (each time the run loop is about to wait, and
// DisplayWindowsNeedingDisplay), so it may be opened before or after the first window.
//
// Input. The run loop that opened the viewer waits on the display connection (its file
// descriptor source) in every mode; each X event becomes a queued injection (Delivery::Queued,
// so that a control's tracking loop pulls it), and live input is on (SetLiveInput) while the
// viewer is open:
//   - buttons 1, 3, 2: presses and releases of the left, right and other button, click counts
//     computed by the injection; buttons 4 and 5: wheel turns of +1 and -1; others dropped
//   - pointer motion and entering a window: a move, or a drag of the held button; leaving a
//     window: the pointer moves to where it went (MoveMouse, screen coordinates)
//   - keys: key down and up with the characters of X11Input.h (KeyCharacters) of the keysym
//     with every modifier and of the keysym without Control, Option and Command (for
//     charactersIgnoringModifiers); a key that gives no characters is dropped; a held key
//     repeats its key down
//   - modifier keys (the X modifier map's Shift, Control, Mod1 and Mod4): flags-changed events
//     with the flags after the key; every event carries the flags of its X state
//   - the keyboard focus coming to an X window makes its window key; the close box (the
//     window manager's WM_DELETE_WINDOW) sends the window close
// X pixel (x, y) of a window's content (top-left origin) is base point (x, H - 1 - y), H the
// content height, so that the toolkit's flip (y' = max(H - 1, 0) - y) gives the pixel's row.
//
// A lost display connection ends the viewer: it stops listening and following (IsConnected
// answers false), the headless windows go on as they were and the process is not ended (the
// viewer replaces Xlib's exit on a lost connection; X protocol errors are printed and
// ignored). Once lost, a viewer stays closed; open another one to show the windows again.
//
// One viewer per process. Main thread only (the thread that runs the windows).

#include "Platform/Foundation/ObjCRuntime.h"

#include <cstddef>
#include <memory>
#include <string>

namespace Platform::X11Viewer {

class X11Viewer
{
public:
    // A viewer on displayName (null or empty: the DISPLAY environment variable) that shows the
    // windows at once. Null when no viewer is available: no display named, the display cannot
    // be opened, it has no 24-bit true-colour visual, or a viewer is already open; reason (when
    // given) then says so, starting "no viewer available".
    static std::unique_ptr<X11Viewer> Open(const char* displayName = nullptr, std::string* reason = nullptr);

    // Destroys the X windows and closes the connection; the headless windows stay.
    ~X11Viewer();
    X11Viewer(const X11Viewer&) = delete;
    X11Viewer& operator=(const X11Viewer&) = delete;

    // ---- Following the window server

    // False once the display connection was lost.
    bool IsConnected() const;

    // Handles the X events already read, brings the X windows in line with the visible
    // top-level windows (made, destroyed, resized, retitled) and sends the painted rectangles;
    // what the end of each pass over the windows does.
    void Update();

    // A round trip to the X server, then every event it sent handled, repeated until a round
    // trip brings none (at most 16 rounds): afterwards the server has drawn what the viewer
    // sent and every input the server had made before the call is injected (queued). For tools
    // and tests that drive both sides.
    void Synchronize();

    // ---- What is shown

    // The X window (its XID) that shows window; 0 when none does.
    unsigned long XWindowOf(id window) const;

    // The number of X windows shown.
    size_t WindowCount() const;

private:
    struct State;
    explicit X11Viewer(std::unique_ptr<State> state);

    std::unique_ptr<State> m_state;
};

} // namespace Platform::X11Viewer
