#pragma once

#include "Tavro/Core/TConnectablePointer.h"
#include "Tavro/GUI/CKeyboardTarget.h"
#include "Tavro/GUI/CMouseTarget.h"

namespace Tavro::DataModel::Objects {
class IConstAction;
} // namespace Tavro::DataModel::Objects

namespace Tavro::GUI {
class ILightWidget;
} // namespace Tavro::GUI

namespace Tavro::DataModel::GUIWidgets {

class CPushableWidgetState;

// The input of an action button: a left press or Return pushes the button; the left release
// over the pushed button, or the release of Return whatever the pointer, unpushes it and runs
// the action the holder binds at that moment. A release outside runs nothing; the pointer
// leaving a pushed button unpushes it and coming back while still pressed pushes it again. The
// second press of a double click arrives as the double-click event, which presses and releases
// again: a double click runs the action twice. Space, Escape and the arrows are left to the next
// target.
//
// "Pushed" is the look: a disabled button is never pushed and runs nothing. A release always
// clears the look's pushed flag, so a button disabled between press and release does not come
// back pushed when it is enabled again.
//
// The action runs inside this control's handler, and the widget is used after the control
// returns: an action must never delete the button that runs it (removing it from its parent is
// safe); an action that tears the whole skin down (reload, close) posts that work.
//
// Widget, holder and look are not owned and must outlive this control. Every event is passed on
// to the next mouse or keyboard target afterwards. Main thread; no lock.
class CActionButtonUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
    using CActionHolder = Core::TConnectablePointer<Objects::IConstAction>;

    CActionButtonUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard,
                             GUI::ILightWidget* widget, CActionHolder* action, CPushableWidgetState* look);
    ~CActionButtonUserControl() override;

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
    void OnMouseEnter(const GUI::IMouseEvent& event) override;
    void OnMouseLeave(const GUI::IEvent& event) override;

    bool WantsKey(const GUI::IKeyEvent& event) override;
    void OnKeyDown(const GUI::IKeyEvent& event) override;
    void OnKeyUp(const GUI::IKeyEvent& event) override;

private:
    bool IsPushed() const;
    // Unpushes the button; true when it was pushed.
    bool Release();
    void ExecuteAction();

    GUI::ILightWidget* m_widget;
    bool m_pushedOnLeave = false;
    CActionHolder* m_action;
    CPushableWidgetState* m_look;
};

} // namespace Tavro::DataModel::GUIWidgets
