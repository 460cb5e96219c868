/*
 * Sits in front of the drop-down's next mouse and keyboard targets and adds the reset input. A
 * right click resets the parameter inside a local gesture, and the 'd' or 'D' character key resets
 * it directly. Each handler still passes its event on to the base target.
 */
#include "Tavro/DataModel/GUIWidgets/CSkinParamDropDownUserControl.h"

#include "Tavro/DataModel/Controls/CParamControl.h"
#include "Tavro/DataModel/GUIWidgets/CParamGesture.h"
#include "Tavro/GUI/IKeyEvent.h"

namespace Tavro::DataModel::GUIWidgets {

using GUI::IKeyEvent;

namespace {

// Only character events match, so GetCharacter is never read for other keys.
bool IsResetKey(const IKeyEvent& event)
{
    return event.GetKey() == IKeyEvent::kCharacter && (event.GetCharacter() == 'd' || event.GetCharacter() == 'D');
}

} // namespace

CSkinParamDropDownUserControl::CSkinParamDropDownUserControl(GUI::IMouseTarget* nextMouse,
                                                             GUI::IKeyboardTarget* nextKeyboard,
                                                             Controls::CParamControl* control)
    : CMouseTarget(nextMouse),
      CKeyboardTarget(nextKeyboard),
      m_control(control)
{
}

CSkinParamDropDownUserControl::~CSkinParamDropDownUserControl() = default;

void CSkinParamDropDownUserControl::OnRightClick(const GUI::IMouseEvent& event)
{
    // The base handler runs first, then the reset; the gesture is a local object, so its life ends
    // with this call.
    CMouseTarget::OnRightClick(event);
    CParamGesture reset(*m_control);
    reset.Begin();
    m_control->ResetToDefault();
}

bool CSkinParamDropDownUserControl::WantsKey(const IKeyEvent& event)
{
    if (IsResetKey(event))
        return true;
    return CKeyboardTarget::WantsKey(event);
}

void CSkinParamDropDownUserControl::OnKeyDown(const IKeyEvent& event)
{
    if (IsResetKey(event))
        m_control->ResetToDefault();
    CKeyboardTarget::OnKeyDown(event);
}

} // namespace Tavro::DataModel::GUIWidgets
