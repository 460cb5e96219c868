/*
 * Turns mouse and Return-key gestures into running the held action. A press shows the button
 * pushed through the look. The release runs the action only if the look was still pushed, and for
 * the mouse only if the pointer is over the widget. Leaving while pressed unpushes the look, and
 * entering again restores it. Every handler then hands the event on to its base target.
 */
#include "Tavro/DataModel/GUIWidgets/CActionButtonUserControl.h"

#include "Tavro/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Tavro/DataModel/Objects/IConstAction.h"
#include "Tavro/GUI/IKeyEvent.h"
#include "Tavro/GUI/ILightWidget.h"

namespace Tavro::DataModel::GUIWidgets {

using GUI::IKeyEvent;

CActionButtonUserControl::CActionButtonUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard,
                                                   GUI::ILightWidget* widget, CActionHolder* action,
                                                   CPushableWidgetState* look)
    : CMouseTarget(nextMouse),
      CKeyboardTarget(nextKeyboard),
      m_widget(widget),
      m_action(action),
      m_look(look)
{
}

CActionButtonUserControl::~CActionButtonUserControl() = default;

bool CActionButtonUserControl::IsPushed() const
{
    return m_look->GetValue() == PushableWidget::Pushed;
}

// Unpushes the look and returns whether it had been pushed, which lets a release act only once.
bool CActionButtonUserControl::Release()
{
    const bool pushed = IsPushed();
    m_look->SetPushed(false);
    return pushed;
}

void CActionButtonUserControl::ExecuteAction()
{
    // With no action held, nothing runs.
    if (Objects::IConstAction* action = m_action->GetTarget())
        action->Execute();
}

void CActionButtonUserControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    if (!IsPushed())
        m_look->SetPushed(true);
    CMouseTarget::OnLeftButtonDown(event);
}

void CActionButtonUserControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    const bool over = m_widget->IsMouseOver();
    if (Release() && over)
        ExecuteAction();
    // Cleared so that a later mouse entry does not re-push a button that is no longer pressed.
    m_pushedOnLeave = false;
    CMouseTarget::OnLeftButtonUp(event);
}

void CActionButtonUserControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    // Replaying down then up makes a double click push and execute like a single click.
    OnLeftButtonDown(event);
    OnLeftButtonUp(event);
    CMouseTarget::OnLeftDoubleClick(event);
}

void CActionButtonUserControl::OnMouseLeave(const GUI::IEvent& event)
{
    m_pushedOnLeave = IsPushed();
    if (m_pushedOnLeave)
        m_look->SetPushed(false);
    CMouseTarget::OnMouseLeave(event);
}

void CActionButtonUserControl::OnMouseEnter(const GUI::IMouseEvent& event)
{
    if (m_pushedOnLeave != IsPushed())
        m_look->SetPushed(m_pushedOnLeave);
    CMouseTarget::OnMouseEnter(event);
}

bool CActionButtonUserControl::WantsKey(const IKeyEvent& event)
{
    if (event.GetKey() == IKeyEvent::kReturn)
        return true;
    return CKeyboardTarget::WantsKey(event);
}

void CActionButtonUserControl::OnKeyDown(const IKeyEvent& event)
{
    if (event.GetKey() == IKeyEvent::kReturn && !IsPushed())
        m_look->SetPushed(true);
    CKeyboardTarget::OnKeyDown(event);
}

void CActionButtonUserControl::OnKeyUp(const IKeyEvent& event)
{
    // Unlike the mouse release, the key release makes no mouse-over test.
    if (event.GetKey() == IKeyEvent::kReturn && Release())
        ExecuteAction();
    CKeyboardTarget::OnKeyUp(event);
}

} // namespace Tavro::DataModel::GUIWidgets
