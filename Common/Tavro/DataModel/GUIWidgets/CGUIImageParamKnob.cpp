/*
 * Builds the knob and forwards its settings: SetPixelRange reaches both the mouse and keyboard
 * controls, while SetHorizontal reaches only the mouse control.
 */
#include "Tavro/DataModel/GUIWidgets/CGUIImageParamKnob.h"

namespace Tavro::DataModel::GUIWidgets {

CGUIImageParamKnob::CGUIImageParamKnob(Controls::IParamObject& param)
    : m_control(param),
      m_look(*this),
      m_graphics(m_control, m_look),
      m_mouseControl(CLightWidget::GetMouseTarget(), this, &m_look, &m_control),
      m_keyboardControl(CLightWidget::GetKeyboardTarget(), this, &m_control)
{
    ConnectToGraphics();
    SetAutoFocus(true);
    // Two images until the skin sets its own count.
    m_graphics.SetImagesCount(2);
}

CGUIImageParamKnob::~CGUIImageParamKnob()
{
    DisconnectFromGraphics();
}

void CGUIImageParamKnob::SetPixelRange(int pixels)
{
    m_mouseControl.SetPixelRange(pixels);
    m_keyboardControl.SetPixelRange(pixels);
}

void CGUIImageParamKnob::SetHorizontal(bool horizontal)
{
    m_mouseControl.SetHorizontal(horizontal);
}

} // namespace Tavro::DataModel::GUIWidgets
