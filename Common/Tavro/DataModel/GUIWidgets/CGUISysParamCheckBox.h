#pragma once

#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/Controls/CParamControl.h"
#include "Tavro/GUI/IButtonEventsHandler.h"
#include "Tavro/GUI/OSX/CCheckBoxBase.h"

namespace Tavro::DataModel::GUIWidgets {

// A native check box bound to a parameter through its own parameter control: the box is on
// exactly when the parameter's normalised position is above 0.5 (0.5 itself is off), updated
// on every change of the position and when the native button is made; a click sets the
// position 1 (on) or 0 (off) inside one begin and end of capture, after first putting the
// parameter on one of the control's positions.
//
// The parameter is not owned and must outlive the box or be replaced through the control's
// Connect first. Main thread; no lock.
class CGUISysParamCheckBox : public GUI::Widgets::CCheckBoxBase
{
public:
    explicit CGUISysParamCheckBox(Controls::IParamObject& param);
    ~CGUISysParamCheckBox() override;

    // The box takes the parameter's state, then the view is redrawn.
    void Invalidate() override;
    GUI::IButtonEventsHandler& GetButtonEventsHandler() override { return m_EventsHandler; }

    Controls::CParamControl& GetControl() { return m_Control; }

private:
    class CGUISysParamCheckBoxEventsHandler : public GUI::IButtonEventsHandler
    {
    public:
        explicit CGUISysParamCheckBoxEventsHandler(CGUISysParamCheckBox& owner) : m_Owner(&owner) {}
        void OnClick() override;

    private:
        CGUISysParamCheckBox* m_Owner;
    };

    Controls::CParamControl m_Control;
    Core::TCommand<CGUISysParamCheckBox> m_RefreshCommand;
    CGUISysParamCheckBoxEventsHandler m_EventsHandler;
};

} // namespace Tavro::DataModel::GUIWidgets
