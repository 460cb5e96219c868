/*
 * Builds the invisible toggle switch from a control, a look, empty graphics, and a toggle user
 * control acting on the control and the look.
 */
#include "Tavro/DataModel/GUIWidgets/CGUIInvisibleParamToggleSwitch.h"

namespace Tavro::DataModel::GUIWidgets {

CGUIInvisibleParamToggleSwitch::CGUIInvisibleParamToggleSwitch(Controls::IParamObject& param)
    : m_control(param),
      m_look(*this),
      m_graphics(true, true),
      m_userControl(CLightWidget::GetMouseTarget(), CLightWidget::GetKeyboardTarget(), this, &m_control, &m_look)
{
    SetAutoFocus(true);
    m_control.SetPositionsCount(2);
    ConnectToGraphics();
}

CGUIInvisibleParamToggleSwitch::~CGUIInvisibleParamToggleSwitch()
{
    DisconnectFromGraphics();
}

} // namespace Tavro::DataModel::GUIWidgets
