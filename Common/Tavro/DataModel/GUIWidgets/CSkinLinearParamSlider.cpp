/*
 * Assembles the linear slider around one parameter control that its look, graphics, mouse target
 * and keyboard control all share. It keeps the pixel range of both input targets equal to the
 * bar's track length. The size listener is attached in the constructor and detached in the
 * destructor, so every bar resize reaches UpdatePixelRange and then SetPixelRange.
 */
#include "Tavro/DataModel/GUIWidgets/CSkinLinearParamSlider.h"

namespace Tavro::DataModel::GUIWidgets {

// Members are built in declaration order, so the control, look and graphics exist before the
// targets that are given their addresses.
CSkinLinearParamSlider::CSkinLinearParamSlider(Controls::IParamObject& param)
    : m_control(param),
      m_look(*this),
      m_graphics(m_control, GetStateValue()),
      m_mouseTarget(CLightWidget::GetMouseTarget(), this, &m_look, &m_control, &m_graphics),
      m_keyboardControl(CLightWidget::GetKeyboardTarget(), this, &m_control),
      m_pixelRangeCommand(this, &CSkinLinearParamSlider::UpdatePixelRange)
{
    m_graphics.UpdateState();
    m_graphics.UpdateValue();
    SetAutoFocus(true);
    ConnectToGraphics();
    m_graphics.GetBarDrawer().GetSizeChangedEvent().AddListener(&m_pixelRangeCommand);
}

CSkinLinearParamSlider::~CSkinLinearParamSlider()
{
    DisconnectFromGraphics();
    m_graphics.GetBarDrawer().GetSizeChangedEvent().DetachListener(&m_pixelRangeCommand);
}

void CSkinLinearParamSlider::UpdatePixelRange()
{
    // A negative track would drag the value the wrong way: no track, no dragging.
    const int track = m_graphics.GetBarDrawer().GetTrackLength();
    SetPixelRange(track > 0 ? track : 0);
}

void CSkinLinearParamSlider::SetHorizontal(bool horizontal)
{
    m_graphics.GetBarDrawer().SetHorizontal(horizontal);
    m_mouseTarget.SetHorizontal(horizontal);
}

void CSkinLinearParamSlider::SetPixelRange(int pixels)
{
    m_mouseTarget.SetPixelRange(pixels);
    m_keyboardControl.SetPixelRange(pixels);
}

} // namespace Tavro::DataModel::GUIWidgets
