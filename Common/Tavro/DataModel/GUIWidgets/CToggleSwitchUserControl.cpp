/*
 * Turns mouse presses and switch keys into a momentary parameter pulse. Every handler goes through
 * SetPushed. On a real change of the one pushed flag, SetPushed begins the gesture and sets
 * normalised 1, or sets 0 and ends the gesture, then updates the look. Each event is passed on
 * afterwards.
 */
#include "Tavro/DataModel/GUIWidgets/CToggleSwitchUserControl.h"

#include "Tavro/DataModel/Controls/CParamControl.h"
#include "Tavro/DataModel/GUIWidgets/CParamKnobKeyboardControl.h"
#include "Tavro/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Tavro/GUI/IKeyEvent.h"

namespace Tavro::DataModel::GUIWidgets {

using GUI::IKeyEvent;

CToggleSwitchUserControl::CToggleSwitchUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard,
                                                   GUI::ILightWidget* widget, Controls::CParamControl* control,
                                                   CPushableWidgetState* look)
    : CMouseTarget(nextMouse),
      CKeyboardTarget(nextKeyboard),
      m_widget(widget),
      m_control(control),
      m_look(look),
      m_gesture(*control)
{
}

CToggleSwitchUserControl::~CToggleSwitchUserControl()
{
    // A held switch is released here, setting 0 and ending its gesture; an unheld one is left
    // alone.
    SetPushed(false);
}

bool CToggleSwitchUserControl::IsSwitchKey(int key)
{
    return key == IKeyEvent::kReturn || CParamKnobKeyboardControl::IsStepKey(key);
}

void CToggleSwitchUserControl::SetPushed(bool pushed)
{
    // The early return keeps begin and end paired when the mouse and the keys press or release the
    // same switch twice.
    if (pushed == m_pushed)
        return;
    m_pushed = pushed;
    if (pushed)
    {
        m_gesture.Begin();
        m_control->SetNormalizedValue(1.0f);
    }
    else
    {
        // 0 is set before End, just as Begin comes before 1, so both value changes fall inside the
        // gesture.
        m_control->SetNormalizedValue(0.0f);
        m_gesture.End();
    }
    m_look->SetPushed(pushed);
}

void CToggleSwitchUserControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    SetPushed(true);
    CMouseTarget::OnLeftButtonDown(event);
}

void CToggleSwitchUserControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    SetPushed(false);
    // Forgetting the leave state stops a later OnMouseEnter, with the button up, from pressing
    // again.
    m_pushedOnLeave = false;
    CMouseTarget::OnLeftButtonUp(event);
}

void CToggleSwitchUserControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    // Replays a full press and release, so the second click of a double click also gives a pulse.
    OnLeftButtonDown(event);
    OnLeftButtonUp(event);
    CMouseTarget::OnLeftDoubleClick(event);
}

void CToggleSwitchUserControl::OnMouseLeave(const GUI::IEvent& event)
{
    // The flag does not tell mouse from key, so a key-held switch is also released here and
    // pressed again on enter.
    m_pushedOnLeave = m_pushed;
    SetPushed(false);
    CMouseTarget::OnMouseLeave(event);
}

void CToggleSwitchUserControl::OnMouseEnter(const GUI::IMouseEvent& event)
{
    SetPushed(m_pushedOnLeave);
    CMouseTarget::OnMouseEnter(event);
}

bool CToggleSwitchUserControl::WantsKey(const IKeyEvent& event)
{
    if (IsSwitchKey(event.GetKey()))
        return true;
    return CKeyboardTarget::WantsKey(event);
}

void CToggleSwitchUserControl::OnKeyDown(const IKeyEvent& event)
{
    if (IsSwitchKey(event.GetKey()))
        SetPushed(true);
    CKeyboardTarget::OnKeyDown(event);
}

void CToggleSwitchUserControl::OnKeyUp(const IKeyEvent& event)
{
    if (IsSwitchKey(event.GetKey()))
        SetPushed(false);
    CKeyboardTarget::OnKeyUp(event);
}

void CToggleSwitchUserControl::OnFocusLost(const GUI::IEvent& event)
{
    // A key held while the focus goes never sends its release here.
    SetPushed(false);
    CKeyboardTarget::OnFocusLost(event);
}

} // namespace Tavro::DataModel::GUIWidgets
