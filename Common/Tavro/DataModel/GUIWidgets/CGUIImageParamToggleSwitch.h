#pragma once

#include "Tavro/DataModel/Controls/CParamControl.h"
#include "Tavro/DataModel/GUIWidgets/CPushableImageWidgetGraphics.h"
#include "Tavro/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Tavro/DataModel/GUIWidgets/CToggleSwitchUserControl.h"
#include "Tavro/GUI/CLightWidget.h"

namespace Tavro::DataModel::GUIWidgets {

// A momentary switch on a parameter: while the user holds it (left button, Return, an arrow or
// a page key) the parameter sits at normalised 1, and letting go returns it to normalised 0,
// each hold one gesture (CToggleSwitchUserControl). Its pictures (one per look: disabled,
// normal, focus, hover, pushed), which its skin loads into GetImageGraphics, follow the
// switch's own look, never the parameter's value.
//
// The control is set to 2 positions at construction, so the values set land on the two ends;
// a positions count set later by the skin keeps them there (normalised 0 and 1 are the ends
// whatever the count). The parameter is not owned and must outlive the switch or be replaced
// through the control's Connect first. Main thread; no lock.
class CGUIImageParamToggleSwitch : public GUI::CLightWidget
{
public:
    explicit CGUIImageParamToggleSwitch(Controls::IParamObject& param);
    ~CGUIImageParamToggleSwitch() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_userControl; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_userControl; }

    Controls::CParamControl& GetControl() { return m_control; }
    CPushableWidgetState& GetLook() { return m_look; }
    CPushableImageWidgetGraphics& GetImageGraphics() { return m_graphics; }
    CToggleSwitchUserControl& GetUserControl() { return m_userControl; }

private:
    Controls::CParamControl m_control;
    CPushableWidgetState m_look;
    CPushableImageWidgetGraphics m_graphics;
    CToggleSwitchUserControl m_userControl;
};

} // namespace Tavro::DataModel::GUIWidgets
