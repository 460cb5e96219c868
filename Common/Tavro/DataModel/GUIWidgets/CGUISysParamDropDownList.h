#pragma once

#include "Tavro/Core/ICommand.h"
#include "Tavro/DataModel/Controls/CParamControl.h"
#include "Tavro/GUI/IDropDownListEventsHandler.h"
#include "Tavro/GUI/OSX/CDropDownListWidgetBase.h"

namespace Tavro::DataModel::GUIWidgets {

// A native drop-down list bound to a parameter through its own parameter control. The items
// are its user's (AddItem); they stand for evenly spaced normalised positions, item i of n at
// i / (n - 1). The list selects the item nearest the parameter's position on every change of
// it (an empty list changes nothing); choosing item i sets its position inside one begin and
// end of capture. A list of one item stands for position 0: choosing it sets 0.
//
// The parameter is not owned and must outlive the list or be replaced through the control's
// Connect first. Main thread; no lock.
class CGUISysParamDropDownList : public GUI::Widgets::CDropDownListWidgetBase
{
public:
    explicit CGUISysParamDropDownList(Controls::IParamObject& param);
    ~CGUISysParamDropDownList() override;

    // Selects the item of the parameter's position, then the view is redrawn.
    void Invalidate() override;
    IDropDownListEventsHandler& GetEventsHandler() override { return m_EventsHandler; }

    Controls::CParamControl& GetControl() { return m_Control; }

private:
    class CGUISysParamDropDownListEventsHandler : public IDropDownListEventsHandler
    {
    public:
        explicit CGUISysParamDropDownListEventsHandler(CGUISysParamDropDownList& owner) : m_Owner(&owner) {}
        void OnBeginSelect() override;
        void OnSelect(int index) override;
        void OnEndSelect() override;

    private:
        CGUISysParamDropDownList* m_Owner;
    };

    Controls::CParamControl m_Control;
    // Made here, deleted by the value-changed event when the list removes it.
    Core::ICommand* m_RefreshCommand;
    CGUISysParamDropDownListEventsHandler m_EventsHandler;
};

} // namespace Tavro::DataModel::GUIWidgets
