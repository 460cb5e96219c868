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

// The input of a button that steps a parameter through its positions: a press (left button,
// Return, an arrow or a page key) pushes the button and opens a gesture; the release steps the
// parameter once to its next position (back to the first after the last one while looping) and
// ends the gesture. A release with the pointer outside the button, or the pointer leaving while
// pushed, releases without a step; coming back with the button still held pushes again. Each
// click of a double click steps once. Option-click and the right button reset to the default;
// 'd' resets without a gesture. Shift at press and release steps through the fine positions.
//
// The pushed state is this control's own, not the look's: a press always gets its release and
// its gesture its end, also when the widget is disabled in between (its look is then Disabled).
// Every event is passed on to the next mouse or keyboard target afterwards.
//
// Widget, control and look are not owned and must outlive this control. Main thread; no lock.
class CButtonUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
    CButtonUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard, GUI::ILightWidget* widget,
                       Controls::CParamControl* control, CPushableWidgetState* look);
    ~CButtonUserControl() override;

    void SetLoop(bool loop) { m_loop = loop; }
    bool IsLoop() const { return m_loop; }
    bool IsPushed() const { return m_pushed; }
    // Presses or releases the button; a release with `advance` steps the parameter. Nothing
    // when the button already is in that state.
    void SetPushed(bool pushed, bool advance);

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
    void OnRightButtonDown(const GUI::IMouseEvent& event) override;
    void OnRightButtonUp(const GUI::IMouseEvent& event) override;
    void OnMouseEnter(const GUI::IMouseEvent& event) override;
    void OnMouseLeave(const GUI::IEvent& event) override;

    bool WantsKey(const GUI::IKeyEvent& event) override;
    void OnKeyDown(const GUI::IKeyEvent& event) override;
    void OnKeyUp(const GUI::IKeyEvent& event) override;
    void OnFocusLost(const GUI::IEvent& event) override;

private:
    // One position further, or back to the first.
    void Advance();

    GUI::ILightWidget* m_widget;
    bool m_pushedOnLeave = false;
    Controls::CParamControl* m_control;
    CPushableWidgetState* m_look;
    bool m_loop = true;
    bool m_pushed = false;
    CParamGesture m_pushGesture;
    CParamGesture m_resetGesture;
};

} // namespace Tavro::DataModel::GUIWidgets
