/*
 * Builds the image toggle switch. The look feeds the pushable image graphics, and the toggle user
 * control acts on both the control and the look.
 */
#include "Tavro/DataModel/GUIWidgets/CGUIImageParamToggleSwitch.h"

namespace Tavro::DataModel::GUIWidgets {

CGUIImageParamToggleSwitch::CGUIImageParamToggleSwitch(Controls::IParamObject& param)
    : m_control(param),
      m_look(*this),
      m_graphics(m_look),
      m_userControl(CLightWidget::GetMouseTarget(), CLightWidget::GetKeyboardTarget(), this, &m_control, &m_look)
{
    SetAutoFocus(true);
    m_control.SetPositionsCount(2);
    ConnectToGraphics();
}

CGUIImageParamToggleSwitch::~CGUIImageParamToggleSwitch()
{
    DisconnectFromGraphics();
}

} // namespace Tavro::DataModel::GUIWidgets
