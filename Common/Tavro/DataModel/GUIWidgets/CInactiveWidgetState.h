#pragma once

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/IUpdate.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/Core/TValue.h"

namespace Tavro::GUI {
class ILightWidget;
} // namespace Tavro::GUI

namespace Tavro::DataModel::GUIWidgets {

namespace InactiveWidget {

// The state of a read-only widget; also the index of its pictures (0 disabled, 1 enabled).
enum EStateValue
{
    Inactive = 0,
    Active = 1
};

} // namespace InactiveWidget

// Whether the owner widget is enabled, as an observable value: Active while enabled, Inactive
// while disabled. It follows every change of the owner's state value, so focus and hover,
// which change that value, leave this one (and its listeners) alone.
//
// A member of its widget, built after the widget's light-widget base and gone before it (it
// listens to the widget's state value). Main thread; no lock.
class CInactiveWidgetState : public Core::TValue<InactiveWidget::EStateValue, Core::CEventProvider>,
                             public virtual Core::IUpdate
{
public:
    explicit CInactiveWidgetState(GUI::ILightWidget& owner);
    ~CInactiveWidgetState() override;

    CInactiveWidgetState(const CInactiveWidgetState&) = delete;
    CInactiveWidgetState& operator=(const CInactiveWidgetState&) = delete;

    // Active when the owner is enabled, else Inactive.
    void Update() override;

private:
    Core::TCommand<CInactiveWidgetState> m_updateCommand;
    GUI::ILightWidget* m_owner;
};

} // namespace Tavro::DataModel::GUIWidgets
