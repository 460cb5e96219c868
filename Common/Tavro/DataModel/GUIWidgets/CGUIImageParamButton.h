#pragma once

#include "Tavro/DataModel/Controls/CParamControl.h"
#include "Tavro/DataModel/GUIWidgets/CButtonUserControl.h"
#include "Tavro/DataModel/GUIWidgets/CParamKnobGraphics.h"
#include "Tavro/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Tavro/GUI/CLightWidget.h"

namespace Tavro::DataModel::GUIWidgets {

// A push button that steps a parameter through its positions, one per click or key stroke
// (CButtonUserControl), drawn like the knob: one frame per position, one strip per look
// (CParamKnobGraphics). Its skin sets the images count, which is also the positions count.
//
// The parameter is not owned and must outlive the button. Main thread; no lock.
class CGUIImageParamButton : public GUI::CLightWidget
{
public:
    explicit CGUIImageParamButton(Controls::IParamObject& param);
    ~CGUIImageParamButton() override;

    void SetLoop(bool loop) { m_userControl.SetLoop(loop); }

    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_userControl; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_userControl; }

    Controls::CParamControl& GetControl() { return m_control; }
    CPushableWidgetState& GetLook() { return m_look; }
    CParamKnobGraphics& GetKnobGraphics() { return m_graphics; }
    CButtonUserControl& GetUserControl() { return m_userControl; }

private:
    Controls::CParamControl m_control;
    CPushableWidgetState m_look;
    CParamKnobGraphics m_graphics;
    CButtonUserControl m_userControl;
};

} // namespace Tavro::DataModel::GUIWidgets
