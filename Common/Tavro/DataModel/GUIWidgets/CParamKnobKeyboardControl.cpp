/*
 * Maps key events on a knob onto a parameter control. Arrow and page keys step the normalised
 * value inside this target's CParamGesture, and their release closes it. Character keys reset the
 * value or open the fine-edit dialog through CParamKnobMouseControl's helpers. Shift is read on
 * every event to set fine mode. The last opened dialog is owned here. Handled or not, every event
 * then goes to the next target.
 */
#include "Tavro/DataModel/GUIWidgets/CParamKnobKeyboardControl.h"

#include "Tavro/DataModel/Controls/IParamControl.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysParamFineEditDialog.h"
#include "Tavro/DataModel/GUIWidgets/CParamKnobMouseControl.h"
#include "Tavro/GUI/IKeyEvent.h"
#include "Tavro/GUI/ILightWidget.h"
#include "Tavro/GUI/LightWidgetFunctions.h"

namespace Tavro::DataModel::GUIWidgets {

using GUI::IKeyEvent;

namespace {

// Only these six characters are claimed by WantsKey; any other character is left to the next
// target.
bool IsOwnCharacter(const IKeyEvent& event)
{
    if (event.GetKey() != IKeyEvent::kCharacter)
        return false;
    switch (event.GetCharacter())
    {
    case '+':
    case '-':
    case 'D':
    case 'd':
    case 'E':
    case 'e':
        return true;
    default:
        return false;
    }
}

} // namespace

bool CParamKnobKeyboardControl::IsStepKey(int key)
{
    switch (key)
    {
    case IKeyEvent::kUp:
    case IKeyEvent::kDown:
    case IKeyEvent::kLeft:
    case IKeyEvent::kRight:
    case IKeyEvent::kPageUp:
    case IKeyEvent::kPageDown:
        return true;
    default:
        return false;
    }
}

CParamKnobKeyboardControl::CParamKnobKeyboardControl(GUI::IKeyboardTarget* next, GUI::ILightWidget* widget,
                                                     Controls::IParamControl* control)
    : CKeyboardTarget(next),
      m_control(control),
      m_widget(widget),
      m_gesture(*control)
{
}

CParamKnobKeyboardControl::~CParamKnobKeyboardControl()
{
    // The dialog is released first. Otherwise members are destroyed in reverse order, so
    // m_gesture, declared last, would end before the dialog.
    m_dialog.reset();
}

float CParamKnobKeyboardControl::GetStep() const
{
    // The step uses a single key unit; Step and PageStep then scale it by the count.
    return CParamKnobMouseControl::GetStep(*m_control, m_pixelRange, 1.0f);
}

void CParamKnobKeyboardControl::Step(float units)
{
    // Begin does nothing when a drag or the dialog already holds the control's gesture, so the
    // step joins that gesture.
    m_gesture.Begin();
    m_control->SetNormalizedValue(m_control->GetNormalizedValue() + units * GetStep());
}

void CParamKnobKeyboardControl::PageStep(int count)
{
    m_gesture.Begin();
    // Example: page factor 10, pixel range 60 and no visible positions give 10 / 60 per page, so
    // one Page Up press moves by 0.1667.
    m_control->SetNormalizedValue(m_control->GetNormalizedValue() +
                                  static_cast<float>(count) * (m_control->GetPageFactor() * GetStep()));
}

void CParamKnobKeyboardControl::OnKeyDown(const IKeyEvent& event)
{
    // Fine mode is set before any step, so GetStep already sees the new Shift state.
    m_control->SetFineMode(event.IsModifierKeyDown(IKeyEvent::kModifierShift));
    // The count carries any repeats packed into one event, so they are applied as a single
    // multiplied step.
    const int count = event.GetCount();
    const float units = static_cast<float>(count);
    const float reversed = m_control->IsReversed() ? -1.0f : 1.0f;
    switch (event.GetKey())
    {
    case IKeyEvent::kUp:
    case IKeyEvent::kRight:
        Step(units);
        break;
    case IKeyEvent::kDown:
    case IKeyEvent::kLeft:
        Step(-units);
        break;
    case IKeyEvent::kPageUp:
        PageStep(count);
        break;
    case IKeyEvent::kPageDown:
        PageStep(-count);
        break;
    case IKeyEvent::kCharacter:
        switch (event.GetCharacter())
        {
        case '+':
            Step(reversed * units);
            break;
        case '-':
            Step(-reversed * units);
            break;
        case 'D':
        case 'd':
            // The reset runs outside any gesture; only a step opened earlier by this target is
            // still open.
            m_control->ResetToDefault();
            break;
        case 'E':
        case 'e':
            // The dialog opens at the widget's screen position, not at a pointer position.
            CParamKnobMouseControl::OpenDialog(m_dialog, *m_control, *m_widget,
                                               GUI::GetLightWidgetScreenPosition(*m_widget));
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    CKeyboardTarget::OnKeyDown(event);
}

void CParamKnobKeyboardControl::OnKeyUp(const IKeyEvent& event)
{
    m_control->SetFineMode(event.IsModifierKeyDown(IKeyEvent::kModifierShift));
    // Shift is wanted (for fine mode) but never ends a gesture.
    if (event.GetKey() != IKeyEvent::kShift && WantsKey(event))
        m_gesture.End();
    CKeyboardTarget::OnKeyUp(event);
}

bool CParamKnobKeyboardControl::WantsKey(const IKeyEvent& event)
{
    if (event.GetKey() == IKeyEvent::kShift || IsStepKey(event.GetKey()) || IsOwnCharacter(event))
        return true;
    return CKeyboardTarget::WantsKey(event);
}

void CParamKnobKeyboardControl::OnFocusLost(const GUI::IEvent& event)
{
    // A key held while the focus goes never sends its release here.
    m_gesture.End();
    CKeyboardTarget::OnFocusLost(event);
}

} // namespace Tavro::DataModel::GUIWidgets
