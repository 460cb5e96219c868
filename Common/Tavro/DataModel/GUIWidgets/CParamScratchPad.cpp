/*
 * Builds the pad's three parameter controls, its empty drawer and its two input targets, then
 * sends each setting to both targets so the mouse and the keyboard use the same pixel ranges and
 * fine-edit switch. The getters read the mouse target's stored float range back as a rounded int.
 * The connection to its own graphics made in the constructor is undone in the destructor.
 */
#include "Tavro/DataModel/GUIWidgets/CParamScratchPad.h"

namespace Tavro::DataModel::GUIWidgets {

// The controls are declared before the input targets, so they exist before the targets take
// references to them; each target chains to the base light widget's own target as its next.
CParamScratchPad::CParamScratchPad(Controls::IParamObject& x, Controls::IParamObject& y, Controls::IParamObject& z)
    : m_X(x),
      m_Y(y),
      m_Z(z),
      m_Graphics(true, true),
      m_MouseControl(CLightWidget::GetMouseTarget(), *this, m_X, m_Y, m_Z),
      m_KeyboardControl(CLightWidget::GetKeyboardTarget(), *this, m_X, m_Y, m_Z)
{
    ConnectToGraphics();
    SetAutoFocus(true);
}

CParamScratchPad::~CParamScratchPad()
{
    DisconnectFromGraphics();
}

void CParamScratchPad::SetXPixelRange(int range)
{
    m_MouseControl.SetXPixelRange(range);
    m_KeyboardControl.SetXPixelRange(range);
}

void CParamScratchPad::SetYPixelRange(int range)
{
    m_MouseControl.SetYPixelRange(range);
    m_KeyboardControl.SetYPixelRange(range);
}

void CParamScratchPad::SetZPixelRange(int range)
{
    m_MouseControl.SetZPixelRange(range);
    m_KeyboardControl.SetZPixelRange(range);
}

int CParamScratchPad::GetXPixelRange() const
{
    // A stored 40.0 reads back as 40, and a negative range set earlier reads back as 0.
    return CScratchPadMouseControl::RoundedRange(m_MouseControl.GetXPixelRange());
}

int CParamScratchPad::GetYPixelRange() const
{
    return CScratchPadMouseControl::RoundedRange(m_MouseControl.GetYPixelRange());
}

int CParamScratchPad::GetZPixelRange() const
{
    return CScratchPadMouseControl::RoundedRange(m_MouseControl.GetZPixelRange());
}

void CParamScratchPad::SetFineEditEnabled(bool enabled)
{
    m_MouseControl.SetFineEditEnabled(enabled);
    m_KeyboardControl.SetFineEditEnabled(enabled);
}

} // namespace Tavro::DataModel::GUIWidgets
