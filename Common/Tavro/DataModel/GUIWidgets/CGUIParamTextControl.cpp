/*
 * Assembles the text control from a control and a text viewer on the same parameter, a look, and
 * text graphics drawing the viewer's text by that look. The knob's mouse and keyboard controls
 * edit through the control. Size settings are passed on to those controls.
 */
#include "Tavro/DataModel/GUIWidgets/CGUIParamTextControl.h"

#include "Tavro/GUI/OSX/GUIUtils.h"

namespace Tavro::DataModel::GUIWidgets {

CGUIParamTextControl::CGUIParamTextControl(Controls::IParamObject& param, bool transparent)
    : m_control(param),
      m_viewer(param),
      m_look(*this),
      m_graphics(m_viewer, m_look),
      m_mouseControl(CLightWidget::GetMouseTarget(), this, &m_look, &m_control),
      m_keyboardControl(CLightWidget::GetKeyboardTarget(), this, &m_control)
{
    SetAutoFocus(true);
    // Mouse sensitivity is set explicitly here, where the display-only widgets turn it off.
    SetMouseSensitive(true);
    ConnectToGraphics();
    Graphics::CTextDrawer& drawer = m_graphics.GetTextDrawer();
    drawer.SetTransparent(transparent);
    drawer.SetBackgroundColor(Graphics::CRGBColor::Unpack(GUI::GetSystemColor(2)));
    drawer.SetTextColor(Graphics::CRGBColor::Unpack(GUI::GetSystemColor(0)));
}

CGUIParamTextControl::~CGUIParamTextControl()
{
    DisconnectFromGraphics();
}

void CGUIParamTextControl::SetPixelRange(int pixels)
{
    // Mouse and keyboard editing share one pixel range.
    m_mouseControl.SetPixelRange(pixels);
    m_keyboardControl.SetPixelRange(pixels);
}

void CGUIParamTextControl::SetHorizontal(bool horizontal)
{
    // Only the mouse control takes the direction; the keyboard control is not told.
    m_mouseControl.SetHorizontal(horizontal);
}

} // namespace Tavro::DataModel::GUIWidgets
