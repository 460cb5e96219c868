#pragma once

// What a drop-down list (Tavro::GUI::Widgets::CDropDownListWidgetBase) tells its owner when
// the user chooses an item: OnBeginSelect, OnSelect with the chosen index, OnEndSelect, in
// that order, once per choice, also when the chosen item was already the selected one. The
// list shows the chosen item before the first call. Selecting from code
// (CDropDownListWidgetBase::SelectItem) calls none of them. Implemented by the list's
// subclasses (GetEventsHandler); a handler that edits a parameter brackets its change between
// the first and the last call.
// Threads: the GUI thread, from inside the menu tracking of the native control.
class IDropDownListEventsHandler
{
public:
    virtual void OnBeginSelect() = 0;
    // index: the chosen item, counted from 0 in the order the items were added.
    virtual void OnSelect(int index) = 0;
    virtual void OnEndSelect() = 0;

    virtual ~IDropDownListEventsHandler() = default;
};
