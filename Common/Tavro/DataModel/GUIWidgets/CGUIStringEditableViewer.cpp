/*
 * Builds the editable string widget: its control wraps the string, the text drawer shows the
 * control, and the mouse target opens a fine-edit dialog on a left click or writes the default
 * text on a right press. Events not handled here pass on to the light widget's own mouse target.
 */
#include "Tavro/DataModel/GUIWidgets/CGUIStringEditableViewer.h"

#include "Tavro/DataModel/GUIWidgets/CGUISysStringFineEditDialog.h"
#include "Tavro/DataModel/Objects/IConstStringInfo.h"
#include "Tavro/GUI/IMouseEvent.h"
#include "Tavro/GUI/LightWidgetFunctions.h"

namespace Tavro::DataModel::GUIWidgets {

CGUIStringEditableViewer::CGUIStringEditableViewer(Controls::IStringObject& string, bool transparent)
    : m_Control(string),
      m_Drawer(m_Control),
      m_MouseEvents(CLightWidget::GetMouseTarget(), *this)
{
    m_Drawer.SetTransparent(transparent);
    SetMouseSensitive(true);
    ConnectToGraphics();
}

CGUIStringEditableViewer::~CGUIStringEditableViewer()
{
    DisconnectFromGraphics();
}

CGUIStringEditableViewer::CMouseEvents::CMouseEvents(GUI::IMouseTarget* next, CGUIStringEditableViewer& owner)
    : GUI::CMouseTarget(next),
      m_Owner(&owner)
{
}

CGUIStringEditableViewer::CMouseEvents::~CMouseEvents() = default;

void CGUIStringEditableViewer::CMouseEvents::OnLeftClick(const GUI::IMouseEvent& event)
{
    OpenDialog(event);
    GUI::CMouseTarget::OnLeftClick(event);
}

void CGUIStringEditableViewer::CMouseEvents::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    GUI::CMouseTarget::OnLeftDoubleClick(event);
}

void CGUIStringEditableViewer::CMouseEvents::OnRightButtonDown(const GUI::IMouseEvent&)
{
    Controls::CStringControl& control = m_Owner->m_Control;
    control.BeginCapture();
    const char* text = control.GetInfo().GetDefaultValue();
    // A description without a default text gives the empty string, so the reset still happens
    // inside the gesture.
    control.SetValue(text != nullptr ? text : "");
    control.EndCapture();
}

void CGUIStringEditableViewer::CMouseEvents::OpenDialog(const GUI::IMouseEvent& event)
{
    // The earlier dialog is deleted before the new one is made, so its gesture has ended before
    // the new panel begins another.
    m_Dialog.reset();
    void* nativeWindow = m_Owner->GetNativeWindow();
    m_Dialog = std::make_unique<CGUISysStringFineEditDialog>(m_Owner->m_Control);
    // The dialog stays hidden while it is created in the owner's native window and moved to the
    // click point in screen coordinates, and is shown only once it is in place.
    m_Dialog->Show(false);
    m_Dialog->CreateInNativeWindow(nativeWindow);
    Core::C2DPoint corner = event.GetPosition();
    GUI::LightWidgetToScreen(*m_Owner, corner);
    m_Dialog->SetPosition(corner);
    m_Dialog->BringToFront();
    m_Dialog->Show(true);
}

} // namespace Tavro::DataModel::GUIWidgets
