/*
 * Mirrors the owner widget's enabled flag into an observable value, re-reading IsEnabled on every
 * change of the owner's state value.
 */
#include "Tavro/DataModel/GUIWidgets/CInactiveWidgetState.h"

#include "Tavro/GUI/ILightWidget.h"

namespace Tavro::DataModel::GUIWidgets {

CInactiveWidgetState::CInactiveWidgetState(GUI::ILightWidget& owner)
    : Core::TValue<InactiveWidget::EStateValue, Core::CEventProvider>(InactiveWidget::Active),
      m_updateCommand(this, &CInactiveWidgetState::Update),
      m_owner(&owner)
{
    m_owner->GetStateValue().GetValueChangedEvent().AddListener(&m_updateCommand);
    // Syncs at once, since the owner may already be disabled when this value is built.
    Update();
}

CInactiveWidgetState::~CInactiveWidgetState()
{
    m_owner->GetStateValue().GetValueChangedEvent().DetachListener(&m_updateCommand);
}

void CInactiveWidgetState::Update()
{
    SetValue(m_owner->IsEnabled() ? InactiveWidget::Active : InactiveWidget::Inactive);
}

} // namespace Tavro::DataModel::GUIWidgets
