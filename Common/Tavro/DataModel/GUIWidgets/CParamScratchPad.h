#pragma once

#include "Tavro/DataModel/Controls/CParamControl.h"
#include "Tavro/DataModel/GUIWidgets/C2DEmptyGraphics.h"
#include "Tavro/DataModel/GUIWidgets/CScratchPadKeyboardControl.h"
#include "Tavro/DataModel/GUIWidgets/CScratchPadMouseControl.h"
#include "Tavro/GUI/CLightWidget.h"

namespace Tavro::DataModel::GUIWidgets {

// An invisible rectangle that edits three parameters at once: drags move x and y relative to
// the press, the wheel and '+'/'-' move z, the arrow and page keys x and y, a double click or
// 'E' opens the fine-edit dialog on z (see CScratchPadMouseControl and
// CScratchPadKeyboardControl). It takes the mouse exactly inside its size and the keyboard
// focus when the pointer is over it. Pixel ranges (pixels for a change of 1.0) start at 40.
//
// The parameters are not owned and must outlive the pad or be replaced through the controls'
// Connect first. Main thread; no lock.
class CParamScratchPad : public GUI::CLightWidget
{
public:
    CParamScratchPad(Controls::IParamObject& x, Controls::IParamObject& y, Controls::IParamObject& z);
    ~CParamScratchPad() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_Graphics; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_KeyboardControl; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_MouseControl; }

    // Each range goes to both input controls; 0 freezes the axis, a negative range is stored
    // as 0.
    void SetXPixelRange(int range);
    void SetYPixelRange(int range);
    void SetZPixelRange(int range);
    int GetXPixelRange() const;
    int GetYPixelRange() const;
    int GetZPixelRange() const;
    // Whether the double click and 'E' open the fine-edit dialog on z.
    void SetFineEditEnabled(bool enabled);

    Controls::CParamControl& GetXControl() { return m_X; }
    Controls::CParamControl& GetYControl() { return m_Y; }
    Controls::CParamControl& GetZControl() { return m_Z; }
    CScratchPadMouseControl& GetMouseControl() { return m_MouseControl; }
    CScratchPadKeyboardControl& GetKeyboardControl() { return m_KeyboardControl; }

private:
    Controls::CParamControl m_X;
    Controls::CParamControl m_Y;
    Controls::CParamControl m_Z;
    Graphics::C2DEmptyGraphics m_Graphics;
    CScratchPadMouseControl m_MouseControl;
    CScratchPadKeyboardControl m_KeyboardControl;
};

} // namespace Tavro::DataModel::GUIWidgets
