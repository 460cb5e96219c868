#pragma once

// The desktop user of the application: while the X11 viewer shows the windows, a person
// answers the application's menus, message boxes and open and save panels on screen, in
// windows of ours that the viewer shows like any other (DesktopMenu.h, DesktopAlert.h,
// DesktopFilePanel.h), instead of the default answers of Platform/Headless/AnswerHandlers.h
// (alerts printed, panels cancelled, menus dismissed). Tools that open the viewer (auhost's
// live window, the window demo) install them; nothing of the plug-ins knows them.
//
// The windows are drawn into their backing bitmaps through the graphics layer, so they are
// snapshot and driven by injected events like the application's own: headless runs and tests
// answer them through AnswerWindow::SetWaitHook (AnswerWindow.h), which runs each time they
// wait for input with nothing queued; headless, a window for which no input comes gives the
// default answer rather than waiting.
//
// One set of handlers per process (the answer handlers are the application's). Main thread
// only.

namespace Platform::X11Viewer {

class DesktopAnswers
{
public:
    // ---- Construction

    DesktopAnswers() = default;
    // Uninstalls the handlers when this object's are installed.
    ~DesktopAnswers();
    DesktopAnswers(const DesktopAnswers&) = delete;
    DesktopAnswers& operator=(const DesktopAnswers&) = delete;

    // ---- Installing

    // Makes this object answer every alert, panel and menu of the application (replacing the
    // handlers installed before, another DesktopAnswers' among them).
    void Install();
    // Restores the default answers when this object's handlers are installed; nothing
    // otherwise.
    void Uninstall();
    bool IsInstalled() const;
};

} // namespace Platform::X11Viewer
