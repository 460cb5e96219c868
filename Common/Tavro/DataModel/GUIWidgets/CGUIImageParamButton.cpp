/*
 * Builds the parameter button: the control, look, drawer and user control are constructed in
 * declaration order, each taking the ones before it. Auto focus is turned on and the drawer
 * connected.
 */
#include "Tavro/DataModel/GUIWidgets/CGUIImageParamButton.h"

namespace Tavro::DataModel::GUIWidgets {

CGUIImageParamButton::CGUIImageParamButton(Controls::IParamObject& param)
    : m_control(param),
      m_look(*this),
      m_graphics(m_control, m_look),
      m_userControl(CLightWidget::GetMouseTarget(), CLightWidget::GetKeyboardTarget(), this, &m_control, &m_look)
{
    SetAutoFocus(true);
    ConnectToGraphics();
}

CGUIImageParamButton::~CGUIImageParamButton()
{
    DisconnectFromGraphics();
}

} // namespace Tavro::DataModel::GUIWidgets
