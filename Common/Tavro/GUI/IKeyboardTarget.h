#pragma once

#include "Tavro/GUI/GUIForward.h"

namespace Tavro::GUI {

// The receiver of a widget's keyboard input. Shift and Option changes arrive through OnKeyDown
// and OnKeyUp with key codes 5 and 6. Threads: the GUI thread.
class IKeyboardTarget
{
public:
    // A key (or Shift or Option) went down and WantsKey accepted the event.
    virtual void OnKeyDown(const IKeyEvent& event) = 0;
    // A key (or Shift or Option) went up and WantsKey accepted the event.
    virtual void OnKeyUp(const IKeyEvent& event) = 0;
    // A modifier event that hosts forward to their focused child; the native dispatch never
    // calls it.
    virtual void OnModifierKey(const IKeyEvent& event) = 0;
    // Asked before OnKeyDown and OnKeyUp; false hands the key to the native handling (a
    // refused modifier change is simply not delivered).
    virtual bool WantsKey(const IKeyEvent& event) = 0;
    // The widget became the first responder.
    virtual void OnFocusGained(const IEvent& event) = 0;
    // The widget stopped being the first responder.
    virtual void OnFocusLost(const IEvent& event) = 0;

    virtual ~IKeyboardTarget() = default;
};

} // namespace Tavro::GUI
