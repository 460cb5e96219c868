/*
 * Keeps the widget's enabled flag in step with the held action through three commands. The
 * holder's before-change event detaches from the outgoing action. Its after-change event attaches
 * to the incoming action and copies its flag. The action's enabled-changed event copies the flag
 * again.
 */
#include "Tavro/DataModel/GUIWidgets/CActionButtonBinding.h"

#include "Tavro/Core/IEnable.h"
#include "Tavro/Core/IEventProvider.h"
#include "Tavro/DataModel/Objects/IConstAction.h"

namespace Tavro::DataModel::GUIWidgets {

// Listens to nothing yet; FollowAction and FollowHolder start the listening.
CActionButtonBinding::CActionButtonBinding(CActionHolder& holder, Core::IEnable& widget)
    : m_holder(holder),
      m_widget(widget),
      m_connectedCommand(this, &CActionButtonBinding::OnActionConnected),
      m_disconnectingCommand(this, &CActionButtonBinding::OnActionDisconnecting),
      m_enabledChangedCommand(this, &CActionButtonBinding::OnActionEnabledChanged)
{
}

CActionButtonBinding::~CActionButtonBinding()
{
    // The holder is detached first, so no connect can reattach while the action listener is being
    // removed.
    m_holder.GetAfterChangeEvent().DetachListener(&m_connectedCommand);
    m_holder.GetBeforeChangeEvent().DetachListener(&m_disconnectingCommand);
    OnActionDisconnecting();
}

void CActionButtonBinding::FollowAction()
{
    if (Objects::IConstAction* action = m_holder.GetTarget())
        action->GetEnabledChangedEvent().AttachListener(&m_enabledChangedCommand);
    // Called even when no action is held, which disables the widget.
    OnActionEnabledChanged();
}

void CActionButtonBinding::FollowHolder()
{
    m_holder.GetAfterChangeEvent().AttachListener(&m_connectedCommand);
    m_holder.GetBeforeChangeEvent().AttachListener(&m_disconnectingCommand);
}

void CActionButtonBinding::OnActionConnected()
{
    FollowAction();
}

void CActionButtonBinding::OnActionDisconnecting()
{
    if (Objects::IConstAction* action = m_holder.GetTarget())
        action->GetEnabledChangedEvent().DetachListener(&m_enabledChangedCommand);
}

void CActionButtonBinding::OnActionEnabledChanged()
{
    const Objects::IConstAction* action = m_holder.GetTarget();
    m_widget.SetEnabled(action != nullptr && action->IsEnabled());
}

} // namespace Tavro::DataModel::GUIWidgets
