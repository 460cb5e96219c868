/*
 * Builds the invisible parameter button from a control on the parameter, a look, empty graphics,
 * and a button user control acting on the control and the look.
 */
#include "Tavro/DataModel/GUIWidgets/CGUIInvisibleParamButton.h"

namespace Tavro::DataModel::GUIWidgets {

CGUIInvisibleParamButton::CGUIInvisibleParamButton(Controls::IParamObject& param)
    : m_control(param),
      m_look(*this),
      m_graphics(true, true),
      m_userControl(CLightWidget::GetMouseTarget(), CLightWidget::GetKeyboardTarget(), this, &m_control, &m_look)
{
    SetAutoFocus(true);
    ConnectToGraphics();
}

CGUIInvisibleParamButton::~CGUIInvisibleParamButton()
{
    DisconnectFromGraphics();
}

} // namespace Tavro::DataModel::GUIWidgets
