#pragma once

#include "Tavro/DataModel/Controls/CParamControl.h"
#include "Tavro/DataModel/GUIWidgets/CParamKnobGraphics.h"
#include "Tavro/DataModel/GUIWidgets/CParamKnobKeyboardControl.h"
#include "Tavro/DataModel/GUIWidgets/CParamKnobMouseControl.h"
#include "Tavro/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Tavro/GUI/CLightWidget.h"

namespace Tavro::DataModel::GUIWidgets {

// The skin's rotary knob: edits one parameter by dragging, the wheel, clicks and keys (see
// CParamKnobMouseControl and CParamKnobKeyboardControl) and shows one frame of an image strip
// per position, one strip per look (CParamKnobGraphics). Takes the focus while the pointer is
// over it; two images by default.
//
// The parameter is not owned and must outlive the knob. Main thread; no lock.
class CGUIImageParamKnob : public GUI::CLightWidget
{
public:
    explicit CGUIImageParamKnob(Controls::IParamObject& param);
    ~CGUIImageParamKnob() override;

    // Pixels of drag for the whole range, also 1 / the continuous key and wheel step.
    void SetPixelRange(int pixels);
    void SetHorizontal(bool horizontal);

    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_keyboardControl; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_mouseControl; }

    Controls::CParamControl& GetControl() { return m_control; }
    CPushableWidgetState& GetLook() { return m_look; }
    CParamKnobGraphics& GetKnobGraphics() { return m_graphics; }
    CParamKnobMouseControl& GetMouseControl() { return m_mouseControl; }
    CParamKnobKeyboardControl& GetKeyboardControl() { return m_keyboardControl; }

private:
    Controls::CParamControl m_control;
    CPushableWidgetState m_look;
    CParamKnobGraphics m_graphics;
    CParamKnobMouseControl m_mouseControl;
    CParamKnobKeyboardControl m_keyboardControl;
};

} // namespace Tavro::DataModel::GUIWidgets
