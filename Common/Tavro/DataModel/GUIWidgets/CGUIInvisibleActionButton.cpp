/*
 * Builds an invisible button on an action from empty graphics, a look, a button user control
 * acting on the held action, and a binding between the action and this widget.
 */
#include "Tavro/DataModel/GUIWidgets/CGUIInvisibleActionButton.h"

namespace Tavro::DataModel::GUIWidgets {

CGUIInvisibleActionButton::CGUIInvisibleActionButton(Objects::IConstAction& action)
    : m_action(&action),
      m_look(*this),
      m_graphics(true, true),
      m_userControl(CLightWidget::GetMouseTarget(), CLightWidget::GetKeyboardTarget(), this, &m_action, &m_look),
      m_binding(m_action, *this)
{
    ConnectToGraphics();
    m_binding.FollowAction();
    SetAutoFocus(true);
    m_binding.FollowHolder();
}

CGUIInvisibleActionButton::~CGUIInvisibleActionButton()
{
    DisconnectFromGraphics();
}

} // namespace Tavro::DataModel::GUIWidgets
