#pragma once

#include "Tavro/DataModel/Controls/CParamControl.h"
#include "Tavro/DataModel/GUIWidgets/C2DEmptyGraphics.h"
#include "Tavro/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Tavro/DataModel/GUIWidgets/CToggleSwitchUserControl.h"
#include "Tavro/GUI/CLightWidget.h"

namespace Tavro::DataModel::GUIWidgets {

// The momentary switch of CGUIImageParamToggleSwitch without pictures: it paints nothing and
// takes the mouse exactly inside its size (C2DEmptyGraphics, transparent and hit-testable); at
// 0 x 0 it takes none until its skin or layout sizes it. While held the parameter sits at
// normalised 1, and letting go returns it to normalised 0, each hold one gesture
// (CToggleSwitchUserControl).
//
// The control is set to 2 positions at construction. The parameter is not owned and must
// outlive the switch or be replaced through the control's Connect first. Main thread; no lock.
class CGUIInvisibleParamToggleSwitch : public GUI::CLightWidget
{
public:
    explicit CGUIInvisibleParamToggleSwitch(Controls::IParamObject& param);
    ~CGUIInvisibleParamToggleSwitch() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_userControl; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_userControl; }

    Controls::CParamControl& GetControl() { return m_control; }
    CPushableWidgetState& GetLook() { return m_look; }
    Graphics::C2DEmptyGraphics& GetEmptyGraphics() { return m_graphics; }
    CToggleSwitchUserControl& GetUserControl() { return m_userControl; }

private:
    Controls::CParamControl m_control;
    CPushableWidgetState m_look;
    Graphics::C2DEmptyGraphics m_graphics;
    CToggleSwitchUserControl m_userControl;
};

} // namespace Tavro::DataModel::GUIWidgets
