/*
 * Turns mouse and key input into presses and releases of a button that steps a parameter. Every
 * press and release goes through SetPushed, which alone changes m_pushed, opens or ends the push
 * gesture and updates the look, so each handler only decides whether a release steps. The pointer
 * leaving saves the pushed state in m_pushedOnLeave and entering restores it, both without a step;
 * a left release clears it. Resets use their own gestures, apart from the push gesture.
 */
#include "Tavro/DataModel/GUIWidgets/CButtonUserControl.h"

#include "Tavro/DataModel/Controls/CParamControl.h"
#include "Tavro/DataModel/GUIWidgets/CParamKnobKeyboardControl.h"
#include "Tavro/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Tavro/GUI/IKeyEvent.h"
#include "Tavro/GUI/ILightWidget.h"
#include "Tavro/GUI/IMouseEvent.h"

namespace Tavro::DataModel::GUIWidgets {

using GUI::IKeyEvent;

namespace {

bool IsPushKey(int key)
{
    // Return, or any key the knob keyboard control counts as a step key, pushes and releases the
    // button.
    return key == IKeyEvent::kReturn || CParamKnobKeyboardControl::IsStepKey(key);
}

bool IsResetKey(const IKeyEvent& event)
{
    return event.GetKey() == IKeyEvent::kCharacter && event.GetCharacter() == 'd';
}

} // namespace

// Both gestures are built on *control here, so control must not be null.
CButtonUserControl::CButtonUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard,
                                       GUI::ILightWidget* widget, Controls::CParamControl* control,
                                       CPushableWidgetState* look)
    : CMouseTarget(nextMouse),
      CKeyboardTarget(nextKeyboard),
      m_widget(widget),
      m_control(control),
      m_look(look),
      m_pushGesture(*control),
      m_resetGesture(*control)
{
}

CButtonUserControl::~CButtonUserControl() = default;

void CButtonUserControl::SetPushed(bool pushed, bool advance)
{
    // Repeated key-downs of a held key, or a press while already pushed, stop here, so one hold
    // opens one gesture and gives one step.
    if (pushed == m_pushed)
        return;
    m_pushed = pushed;
    if (pushed)
    {
        m_pushGesture.Begin();
    }
    else
    {
        // The step comes before End so the value change lies inside the push gesture.
        if (advance)
            Advance();
        m_pushGesture.End();
    }
    m_look->SetPushed(pushed);
}

void CButtonUserControl::Advance()
{
    const int count = m_control->GetVisiblePositionsCount();
    // Zero or one position has nowhere to step to.
    if (count <= 1)
        return;
    const int last = count - 1;
    const float product = m_control->GetNormalizedValue() * static_cast<float>(last);
    // Rounds to the nearest position, half up: with 5 positions (last 4) and value 0.6, product
    // 2.4 gives index 2 and the next value 3/4 = 0.75; value 1.0 gives index 4, the last, so only
    // looping wraps it to 0.
    const int index = static_cast<int>(static_cast<double>(product) + 0.5);
    if (index < last)
        m_control->SetNormalizedValue(static_cast<float>(index + 1) / static_cast<float>(last));
    else if (m_loop)
        m_control->SetNormalizedValue(0.0f);
}

void CButtonUserControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    m_control->SetFineMode(event.IsModifierKeyDown(IKeyEvent::kModifierShift));
    if (event.IsModifierKeyDown(IKeyEvent::kModifierOption))
    {
        // Option-click resets inside a gesture that lives only for this branch and leaves the
        // button unpushed, so the matching release steps nothing.
        CParamGesture reset(*m_control);
        reset.Begin();
        m_control->ResetToDefault();
    }
    else
    {
        SetPushed(true, true);
    }
    CMouseTarget::OnLeftButtonDown(event);
}

void CButtonUserControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    m_control->SetFineMode(event.IsModifierKeyDown(IKeyEvent::kModifierShift));
    // Steps only when the pointer is still over the widget; a release outside just unpushes.
    SetPushed(false, m_widget->IsMouseOver());
    // Cleared so a later enter does not push the button again once it has been let go.
    m_pushedOnLeave = false;
    CMouseTarget::OnLeftButtonUp(event);
}

void CButtonUserControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    // Each click of a double click becomes a full press and release, so it steps once more.
    OnLeftButtonDown(event);
    OnLeftButtonUp(event);
    CMouseTarget::OnLeftDoubleClick(event);
}

void CButtonUserControl::OnRightButtonDown(const GUI::IMouseEvent& event)
{
    // The reset gesture stays open until the right button is released.
    m_resetGesture.Begin();
    m_control->ResetToDefault();
    CMouseTarget::OnRightButtonDown(event);
}

void CButtonUserControl::OnRightButtonUp(const GUI::IMouseEvent& event)
{
    m_resetGesture.End();
    CMouseTarget::OnRightButtonUp(event);
}

void CButtonUserControl::OnMouseEnter(const GUI::IMouseEvent& event)
{
    // Restores the state saved on leave: the button is pushed again only while it is still held.
    SetPushed(m_pushedOnLeave, false);
    CMouseTarget::OnMouseEnter(event);
}

void CButtonUserControl::OnMouseLeave(const GUI::IEvent& event)
{
    // Saved before the release; a release here never steps.
    m_pushedOnLeave = m_pushed;
    SetPushed(false, false);
    CMouseTarget::OnMouseLeave(event);
}

bool CButtonUserControl::WantsKey(const IKeyEvent& event)
{
    // Claims the push and reset keys; any other key is left to the base target.
    if (IsPushKey(event.GetKey()) || IsResetKey(event))
        return true;
    return CKeyboardTarget::WantsKey(event);
}

void CButtonUserControl::OnKeyDown(const IKeyEvent& event)
{
    if (IsPushKey(event.GetKey()))
        SetPushed(true, true);
    else if (IsResetKey(event))
        m_control->ResetToDefault();
    CKeyboardTarget::OnKeyDown(event);
}

void CButtonUserControl::OnKeyUp(const IKeyEvent& event)
{
    if (IsPushKey(event.GetKey()))
        SetPushed(false, true);
    CKeyboardTarget::OnKeyUp(event);
}

void CButtonUserControl::OnFocusLost(const GUI::IEvent& event)
{
    // A key held while the focus goes never sends its release here: release without a step.
    SetPushed(false, false);
    CKeyboardTarget::OnFocusLost(event);
}

} // namespace Tavro::DataModel::GUIWidgets
