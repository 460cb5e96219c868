#pragma once

#include "Tavro/GUI/CKeyboardTarget.h"
#include "Tavro/GUI/CMouseTarget.h"

namespace Tavro::DataModel::Controls {
class CParamControl;
} // namespace Tavro::DataModel::Controls

namespace Tavro::DataModel::GUIWidgets {

// The reset gestures of a parameter drop-down list, in front of its action button's input: a
// right click sets the parameter's default value as one gesture; 'd' or 'D' sets it without a
// gesture. Everything else (the click and Return that open the menu) goes on unchanged to the
// next targets, the button's CActionButtonUserControl.
//
// The control is not owned and must outlive this target. Main thread; no lock.
class CSkinParamDropDownUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
    CSkinParamDropDownUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard,
                                  Controls::CParamControl* control);
    ~CSkinParamDropDownUserControl() override;

    void OnRightClick(const GUI::IMouseEvent& event) override;

    bool WantsKey(const GUI::IKeyEvent& event) override;
    void OnKeyDown(const GUI::IKeyEvent& event) override;

private:
    Controls::CParamControl* m_control;
};

} // namespace Tavro::DataModel::GUIWidgets
