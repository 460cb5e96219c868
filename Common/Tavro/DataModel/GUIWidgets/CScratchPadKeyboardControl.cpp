/*
 * Turns key presses into value steps on three parameter controls. OnKeyDown sets every control's
 * fine mode from Shift. It then moves one axis by the key's repeat count times the step from
 * ComputeStep, resets all three controls, or opens the fine-edit dialog on z. AxisOf lets OnKeyUp
 * find the axis whose gesture a released key began, and a focus loss ends all key gestures. Every
 * event then goes on to the base target.
 */
#include "Tavro/DataModel/GUIWidgets/CScratchPadKeyboardControl.h"

#include "Tavro/DataModel/GUIWidgets/CGUISysParamFineEditDialog.h"
#include "Tavro/DataModel/GUIWidgets/CScratchPadMouseControl.h"
#include "Tavro/GUI/IKeyEvent.h"
#include "Tavro/GUI/ILightWidget.h"
#include "Tavro/Graphics/I2DGraphics.h"

namespace Tavro::DataModel::GUIWidgets {

namespace {

using GUI::IKeyEvent;

// The character of a character key, else -1.
int CharacterOf(const IKeyEvent& event)
{
    return event.GetKey() == IKeyEvent::kCharacter ? event.GetCharacter() : -1;
}

} // namespace

CScratchPadKeyboardControl::CScratchPadKeyboardControl(GUI::IKeyboardTarget* next, GUI::ILightWidget& widget,
                                                       Controls::IParamControl& x, Controls::IParamControl& y,
                                                       Controls::IParamControl& z)
    : GUI::CKeyboardTarget(next),
      m_Widget(&widget),
      m_Controls{&x, &y, &z},
      m_KeyGestures{CParamGesture(x), CParamGesture(y), CParamGesture(z)}
{
}

CScratchPadKeyboardControl::~CScratchPadKeyboardControl() = default;

void CScratchPadKeyboardControl::SetXPixelRange(int range)
{
    // Uses the mouse control's rule, so both targets agree: a range of 0 or less is stored as 0.
    m_Ranges[kAxisX] = CScratchPadMouseControl::StoredRange(range);
}

void CScratchPadKeyboardControl::SetYPixelRange(int range)
{
    m_Ranges[kAxisY] = CScratchPadMouseControl::StoredRange(range);
}

void CScratchPadKeyboardControl::SetZPixelRange(int range)
{
    m_Ranges[kAxisZ] = CScratchPadMouseControl::StoredRange(range);
}

CScratchPadKeyboardControl::EAxis CScratchPadKeyboardControl::AxisOf(const IKeyEvent& event)
{
    switch (event.GetKey())
    {
    case IKeyEvent::kLeft:
    case IKeyEvent::kRight:
        return kAxisX;
    case IKeyEvent::kUp:
    case IKeyEvent::kDown:
    case IKeyEvent::kPageUp:
    case IKeyEvent::kPageDown:
        return kAxisY;
    default:
        break;
    }
    const int character = CharacterOf(event);
    // '+' and '-' are the only characters mapped to an axis; 'D' and 'E' belong to no axis.
    return character == '+' || character == '-' ? kAxisZ : kNoAxis;
}

float CScratchPadKeyboardControl::ComputeStep(const Controls::IParamControl& control, float range)
{
    const float visible = control.GetVisiblePositionsCount();
    // For a stepped parameter one step is one position: 5 visible positions give 1/4 = 0.25 per
    // step.
    if (visible > 0.0f)
        // One position (or less) visible: nothing to step to.
        return visible > 1.0f ? 1.0f / (visible - 1.0f) : 0.0f;
    // A range of 0 freezes the axis.
    if (range == 0.0f)
        return 0.0f;
    // For a continuous parameter, range 40 gives 0.025 per step; in fine mode with fine ratio 10
    // it gives 0.0025.
    float step = 1.0f / range;
    if (control.IsFineMode() && control.GetFineRatio() > 0)
        step /= static_cast<float>(control.GetFineRatio());
    return step;
}

void CScratchPadKeyboardControl::SetFineModes(bool fine)
{
    for (Controls::IParamControl* control : m_Controls)
        control->SetFineMode(fine);
}

void CScratchPadKeyboardControl::Move(EAxis axis, float steps)
{
    Controls::IParamControl& control = *m_Controls[axis];
    // The axis's gesture is opened before the value changes, so the change falls inside it.
    m_KeyGestures[axis].Begin();
    control.SetNormalizedValue(control.GetNormalizedValue() + steps * ComputeStep(control, m_Ranges[axis]));
}

void CScratchPadKeyboardControl::OnKeyDown(const IKeyEvent& event)
{
    // Fine mode is set from Shift on every key-down, so ComputeStep divides by the fine ratio only
    // while Shift is held.
    SetFineModes(event.IsModifierKeyDown(IKeyEvent::kModifierShift));
    // The repeat count multiplies the step: a count of 3 on Up with range 40 moves y by 3 x 0.025
    // = 0.075.
    const float n = static_cast<float>(event.GetCount());
    Controls::IParamControl& y = *m_Controls[kAxisY];
    switch (event.GetKey())
    {
    case IKeyEvent::kUp:
        Move(kAxisY, n);
        break;
    case IKeyEvent::kDown:
        Move(kAxisY, -n);
        break;
    case IKeyEvent::kLeft:
        Move(kAxisX, -n);
        break;
    case IKeyEvent::kRight:
        Move(kAxisX, n);
        break;
    case IKeyEvent::kPageUp:
        // Page keys move y by the page factor times the repeat count, in key steps.
        Move(kAxisY, n * y.GetPageFactor());
        break;
    case IKeyEvent::kPageDown:
        Move(kAxisY, -n * y.GetPageFactor());
        break;
    case IKeyEvent::kCharacter: {
        const int character = event.GetCharacter();
        // A reversed z swaps the directions of '+' and '-'.
        const float sign = m_Controls[kAxisZ]->IsReversed() ? -1.0f : 1.0f;
        if (character == '+')
            Move(kAxisZ, sign * n);
        else if (character == '-')
            Move(kAxisZ, -sign * n);
        else if (character == 'D' || character == 'd')
        {
            for (Controls::IParamControl* control : m_Controls)
                control->ResetToDefault();
        }
        else if ((character == 'E' || character == 'e') && m_FineEditEnabled)
        {
            // The dialog opens at the centre of the drawer: a 100 x 60 size gives the point (50,
            // 30) in widget coordinates, which OpenDialog turns into a screen point.
            const Core::C2DSize size = m_Widget->GetGraphics()->GetSize();
            CScratchPadMouseControl::OpenDialog(m_Dialog, *m_Widget, *m_Controls[kAxisZ],
                                                Core::C2DPoint(size.cx / 2, size.cy / 2));
        }
        break;
    }
    default:
        break;
    }
    GUI::CKeyboardTarget::OnKeyDown(event);
}

void CScratchPadKeyboardControl::OnKeyUp(const IKeyEvent& event)
{
    // Only the keys that move an axis end a gesture; releasing any other key ends nothing.
    const EAxis axis = AxisOf(event);
    if (axis != kNoAxis)
        m_KeyGestures[axis].End();
    // Fine mode is set again from Shift, so releasing Shift takes the controls out of fine mode.
    SetFineModes(event.IsModifierKeyDown(IKeyEvent::kModifierShift));
    GUI::CKeyboardTarget::OnKeyUp(event);
}

bool CScratchPadKeyboardControl::WantsKey(const IKeyEvent& event)
{
    switch (event.GetKey())
    {
    case IKeyEvent::kUp:
    case IKeyEvent::kDown:
    case IKeyEvent::kLeft:
    case IKeyEvent::kRight:
    case IKeyEvent::kPageUp:
    case IKeyEvent::kPageDown:
        return true;
    default:
        break;
    }
    // Character keys other than the six handled here are left to the base target to decide.
    switch (CharacterOf(event))
    {
    case '+':
    case '-':
    case 'D':
    case 'd':
    case 'E':
    case 'e':
        return true;
    default:
        return GUI::CKeyboardTarget::WantsKey(event);
    }
}

void CScratchPadKeyboardControl::OnFocusLost(const GUI::IEvent& event)
{
    // The key-ups of keys still held go elsewhere now: their gestures end here.
    for (CParamGesture& key : m_KeyGestures)
        key.End();
    GUI::CKeyboardTarget::OnFocusLost(event);
}

} // namespace Tavro::DataModel::GUIWidgets
