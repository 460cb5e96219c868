#pragma once

#include "Tavro/GUI/IKeyboardTarget.h"

namespace Tavro::GUI {

// The keyboard target of a native widget that handles nothing itself: every key and focus
// event goes back to the native handling (CallDefault of the widget with the event's native
// event), and WantsKey refuses every key, so that keys reach the native superclass directly.
//
// The window procedure is that of the widget that embeds this target; not owned.
// Threads: the widget's thread.
class CNativeKeyboardTarget : public IKeyboardTarget
{
public:
    explicit CNativeKeyboardTarget(IWindowProc* windowProc) : m_windowProc(windowProc) {}
    ~CNativeKeyboardTarget() override = default;

    CNativeKeyboardTarget(const CNativeKeyboardTarget&) = delete;
    CNativeKeyboardTarget& operator=(const CNativeKeyboardTarget&) = delete;

    void OnKeyDown(const IKeyEvent& event) override;
    void OnKeyUp(const IKeyEvent& event) override;
    void OnModifierKey(const IKeyEvent& event) override;
    // false.
    bool WantsKey(const IKeyEvent& event) override;
    // The native answer to becomeFirstResponder lands in the event.
    void OnFocusGained(const IEvent& event) override;
    // The native answer to resignFirstResponder lands in the event.
    void OnFocusLost(const IEvent& event) override;

private:
    void CallDefault(const IEvent& event);

    IWindowProc* m_windowProc;
};

} // namespace Tavro::GUI
