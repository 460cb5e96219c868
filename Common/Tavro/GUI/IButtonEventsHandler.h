#pragma once

namespace Tavro::GUI {

// What a check box (Widgets::CCheckBoxBase) tells its owner when the user clicks it: the
// check box calls OnClick after the native button has changed its state, so IsChecked already
// answers the new state. Implemented by the check box's subclasses (GetButtonEventsHandler).
// Threads: the GUI thread, from inside the native action.
class IButtonEventsHandler
{
public:
    virtual void OnClick() = 0;

    virtual ~IButtonEventsHandler() = default;
};

} // namespace Tavro::GUI
