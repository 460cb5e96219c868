/*
 * Builds the joystick and keeps the pixel ranges of the scratch-pad controls matched to the
 * thumb's travel. A command bound to UpdatePadRanges listens to the drawer's size and margin
 * events and is detached in the destructor. It recomputes both axes for both the mouse and the
 * keyboard control.
 */
#include "Tavro/DataModel/GUIWidgets/CGUIImageParamJoystick.h"

#include "Tavro/Core/CIntSaturation.h"

namespace Tavro::DataModel::GUIWidgets {

CGUIImageParamJoystick::CGUIImageParamJoystick(Controls::IParamObject& x, Controls::IParamObject& y,
                                               Controls::IParamObject& z)
    : m_X(x),
      m_Y(y),
      m_Z(z),
      m_Look(*this),
      m_Graphics(m_Look, m_X, m_Y),
      m_MouseControl(CLightWidget::GetMouseTarget(), *this, m_X, m_Y, m_Z),
      m_KeyboardControl(CLightWidget::GetKeyboardTarget(), *this, m_X, m_Y, m_Z),
      m_RangeUpdater(this, &CGUIImageParamJoystick::UpdatePadRanges)
{
    ConnectToGraphics();
    // Nothing here calls UpdatePadRanges, so the controls keep their initial ranges until the
    // first size or margin event.
    m_Graphics.GetSizeChangedEvent().AddListener(&m_RangeUpdater);
    m_Graphics.GetMarginsChangedEvent().AddListener(&m_RangeUpdater);
    SetAutoFocus(true);
}

CGUIImageParamJoystick::~CGUIImageParamJoystick()
{
    DisconnectFromGraphics();
    m_Graphics.GetMarginsChangedEvent().DetachListener(&m_RangeUpdater);
    m_Graphics.GetSizeChangedEvent().DetachListener(&m_RangeUpdater);
}

void CGUIImageParamJoystick::SetFineEditEnabled(bool enabled)
{
    m_MouseControl.SetFineEditEnabled(enabled);
    m_KeyboardControl.SetFineEditEnabled(enabled);
}

void CGUIImageParamJoystick::UpdatePadRanges()
{
    const Core::C2DSize size = m_Graphics.GetSize();
    // The subtraction is done in 64 bits and clamped, so twice a large margin cannot overflow. For
    // example, width 200 with margin 20 gives 200 - 40 = 160.
    const int32_t xRange = Core::CIntSaturation::Clamp(int64_t(size.cx) - 2 * int64_t(m_Graphics.GetHMargin()));
    const int32_t yRange = Core::CIntSaturation::Clamp(int64_t(size.cy) - 2 * int64_t(m_Graphics.GetVMargin()));
    m_MouseControl.SetXPixelRange(xRange);
    m_MouseControl.SetYPixelRange(yRange);
    m_KeyboardControl.SetXPixelRange(xRange);
    m_KeyboardControl.SetYPixelRange(yRange);
}

} // namespace Tavro::DataModel::GUIWidgets
