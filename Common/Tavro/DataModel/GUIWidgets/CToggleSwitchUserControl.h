#pragma once

#include "Tavro/DataModel/GUIWidgets/CParamGesture.h"
#include "Tavro/GUI/CKeyboardTarget.h"
#include "Tavro/GUI/CMouseTarget.h"

namespace Tavro::DataModel::Controls {
class CParamControl;
} // namespace Tavro::DataModel::Controls

namespace Tavro::GUI {
class ILightWidget;
} // namespace Tavro::GUI

namespace Tavro::DataModel::GUIWidgets {

class CPushableWidgetState;

// The input of a momentary switch: while the left button, Return, an arrow or a page key holds
// it, the parameter sits at normalised 1; letting go sets normalised 0. Each hold is one
// gesture: begun, then 1, at the press; 0, then ended, at the release. The pointer leaving a
// held switch releases it and coming back with the button still down presses it again; the
// double-click event (the second press of a double click) gives a second pulse. Mouse and keys
// share one pushed flag: whichever lets go first releases the switch. Space is not a switch key.
//
// Beyond the plain event handling, a switch never stays held without its release: losing the
// keyboard focus with a key held (its key-up goes elsewhere) and the destruction of a held
// switch release it (normalised 0, gesture ended).
//
// The pushed flag is this control's own; the look (CPushableWidgetState) shows it unless the
// widget is disabled. Widget, control and look are not owned and must outlive this control.
// Every event is passed on to the next mouse or keyboard target afterwards. Main thread; no lock.
class CToggleSwitchUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
    CToggleSwitchUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard,
                             GUI::ILightWidget* widget, Controls::CParamControl* control, CPushableWidgetState* look);
    ~CToggleSwitchUserControl() override;

    // Presses (begin, normalised 1) or releases (normalised 0, end) the switch; nothing when it
    // already is in that state.
    void SetPushed(bool pushed);
    bool IsPushed() const { return m_pushed; }

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
    void OnMouseEnter(const GUI::IMouseEvent& event) override;
    void OnMouseLeave(const GUI::IEvent& event) override;

    bool WantsKey(const GUI::IKeyEvent& event) override;
    void OnKeyDown(const GUI::IKeyEvent& event) override;
    void OnKeyUp(const GUI::IKeyEvent& event) override;
    void OnFocusLost(const GUI::IEvent& event) override;

    // Return, the arrows and the page keys.
    static bool IsSwitchKey(int key);

private:
    GUI::ILightWidget* m_widget;
    bool m_pushed = false;
    bool m_pushedOnLeave = false;
    Controls::CParamControl* m_control;
    CPushableWidgetState* m_look;
    CParamGesture m_gesture;
};

} // namespace Tavro::DataModel::GUIWidgets
