/*
 * Assembles the action button: the holder, look, drawer and user control are built in declaration
 * order, each on the ones before it. The binding then follows both the action and its holder.
 */
#include "Tavro/DataModel/GUIWidgets/CGUIImageActionButton.h"

namespace Tavro::DataModel::GUIWidgets {

CGUIImageActionButton::CGUIImageActionButton(Objects::IConstAction& action)
    : m_action(&action),
      m_look(*this),
      m_graphics(m_look),
      m_userControl(CLightWidget::GetMouseTarget(), CLightWidget::GetKeyboardTarget(), this, &m_action, &m_look),
      m_binding(m_action, *this)
{
    ConnectToGraphics();
    m_binding.FollowAction();
    SetAutoFocus(true);
    m_binding.FollowHolder();
}

CGUIImageActionButton::~CGUIImageActionButton()
{
    DisconnectFromGraphics();
}

} // namespace Tavro::DataModel::GUIWidgets
