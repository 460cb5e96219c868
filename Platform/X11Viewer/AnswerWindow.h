#pragma once

// What the desktop answers (DesktopAnswers.h) build their windows from: a top-level window of
// the headless window server whose content view draws through a C++ function (into the
// window's backing bitmap, through the graphics layer, so it can be snapshot and is shown by
// the X11 viewer like any other window), the AppKit stand-in's push buttons and text field
// placed on it, and the wait for the next input event of a menu, message box or panel.
//
// Coordinates: the content rectangle is in screen coordinates (bottom left of screen 0, y
// upwards); control frames and the drawing function's bounds are the content view's (origin
// at the bottom left). Main thread only.

#include "Platform/CoreFoundation/CFRunLoop.h"
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/Foundation/ObjCRuntime.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform::X11Viewer {

class AnswerWindow
{
public:
    // Draws the content: the window's port, the content view's bounds.
    using Draw = std::function<void(CGContextRef context, CGRect bounds)>;

    // The push buttons of boxes and panels, in points.
    static constexpr double kButtonWidth = 80;
    static constexpr double kButtonHeight = 24;

    // ---- Construction

    // A content rectangle of width x height in the middle of the main screen's visible frame,
    // at whole points (where boxes and panels show).
    static CGRect CentredContent(double width, double height);
    // A window (ordered out) of the style mask (NSWindowStyleMaskBorderless for menus) and
    // title at level, its content at content.
    AnswerWindow(CGRect content, NSUInteger styleMask, const std::string& title, NSInteger level, Draw draw);
    // Closes the window and releases it, its controls and their targets; the window that was
    // key when it showed becomes key again (when it still shows).
    ~AnswerWindow();
    AnswerWindow(const AnswerWindow&) = delete;
    AnswerWindow& operator=(const AnswerWindow&) = delete;

    // ---- Set-up

    // A push button (momentary, rounded) titled title that runs click when pressed; the
    // button (owned by the content view).
    id AddButton(CGRect frame, const std::string& title, std::function<void()> click);
    // A bordered one-line text field holding text; the field (owned by the content view).
    id AddTextField(CGRect frame, const std::string& text);

    // Orders the window front (and makes it key when it can become key).
    void Show();
    // Moves and resizes the content area (screen coordinates) and draws it again.
    void SetContentRect(CGRect content);
    // Marks the whole content for display.
    void Redraw();

    // ---- Reading

    id Window() const { return m_window; }
    id ContentView() const;
    // The content area in screen coordinates.
    CGRect ContentRect() const;
    // Whether the window is still shown (a person may close it through the viewer).
    bool IsShown() const;

    // ---- Waiting for input

    // Called with the window that waits each time the answer windows wait for input with
    // nothing queued: tests and scripts inject the user's input there. Null removes it.
    using WaitHook = std::function<void(id window)>;
    static void SetWaitHook(WaitHook hook);

    // The next injected event of any window (autoreleased: a pool must be open), taken from
    // the queue while the run loop turns in mode (the modal-panel mode for boxes and panels,
    // the event-tracking mode for menus), so that no other window dispatches it. nil when no
    // input can come: the queue is dry and nothing turned up after the wait hook, without live
    // input (headless runs, or the viewer lost its display), or once window was closed. With
    // live input (a person at the viewer) it waits as long as the person takes, in turns of
    // the run loop.
    static id NextInput(id window, CFStringRef mode);

    // The answer a key press gives a box or panel: 1 for Return or Enter, -1 for Escape, 0 for
    // any other input.
    static int KeyAnswer(id event);

    // Runs the window as a modal box until done is set: the input (NextInput, modal-panel
    // mode) is offered to intercept first (true: taken); what it leaves reaches the window
    // (sendEvent:) when it is the window's, or a key typed into another window; the pointer
    // input of other windows is dropped. True when done was set; false when the input ran out
    // or the window was closed first.
    bool RunModal(const std::function<bool(id event)>& intercept, const bool& done);

private:
    id m_window = nullptr;
    id m_view = nullptr;
    Draw m_draw;
    id m_previousKey = nullptr; // compared with the shown windows before it is sent to
    // The buttons' targets (released by the destructor) and what each runs.
    std::vector<id> m_targets;
    std::vector<std::unique_ptr<std::function<void()>>> m_clicks;
};

} // namespace Platform::X11Viewer
