#pragma once

#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/Controls/CParamControl.h"
#include "Tavro/DataModel/GUIWidgets/CImageJoystickGraphics.h"
#include "Tavro/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Tavro/DataModel/GUIWidgets/CScratchPadKeyboardControl.h"
#include "Tavro/DataModel/GUIWidgets/CScratchPadMouseControl.h"
#include "Tavro/GUI/CLightWidget.h"

namespace Tavro::DataModel::GUIWidgets {

// A thumb picture moving over a rectangle that edits two or three parameters: the thumb's place
// shows x (left to right) and y (bottom to top) inside the margins; the input is the scratch
// pad's (relative drags, arrow and page keys, the wheel and '+'/'-' on z, resets, the fine-edit
// dialog on z), with pixel ranges that follow the thumb's travel (size less twice the margin),
// so a drag across the whole travel moves a parameter by 1.0. Only the thumb takes the mouse;
// the joystick takes the keyboard focus when the pointer is over it.
//
// The parameters are not owned and must outlive the joystick or be replaced through the
// controls' Connect first. Main thread; no lock.
class CGUIImageParamJoystick : public GUI::CLightWidget
{
public:
    CGUIImageParamJoystick(Controls::IParamObject& x, Controls::IParamObject& y, Controls::IParamObject& z);
    ~CGUIImageParamJoystick() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_Graphics; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_KeyboardControl; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_MouseControl; }

    // Whether the double click and 'E' open the fine-edit dialog on z.
    void SetFineEditEnabled(bool enabled);

    Controls::CParamControl& GetXControl() { return m_X; }
    Controls::CParamControl& GetYControl() { return m_Y; }
    Controls::CParamControl& GetZControl() { return m_Z; }
    CImageJoystickGraphics& GetJoystickGraphics() { return m_Graphics; }
    CScratchPadMouseControl& GetMouseControl() { return m_MouseControl; }
    CScratchPadKeyboardControl& GetKeyboardControl() { return m_KeyboardControl; }

private:
    // The size or a margin changed: the pixel ranges follow the travel.
    void UpdatePadRanges();

    Controls::CParamControl m_X;
    Controls::CParamControl m_Y;
    Controls::CParamControl m_Z;
    CPushableWidgetState m_Look;
    CImageJoystickGraphics m_Graphics;
    CScratchPadMouseControl m_MouseControl;
    CScratchPadKeyboardControl m_KeyboardControl;
    Core::TCommand<CGUIImageParamJoystick> m_RangeUpdater;
};

} // namespace Tavro::DataModel::GUIWidgets
