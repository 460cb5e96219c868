#pragma once

#include "Tavro/DataModel/Controls/CParamControl.h"
#include "Tavro/DataModel/GUIWidgets/C2DEmptyGraphics.h"
#include "Tavro/DataModel/GUIWidgets/CButtonUserControl.h"
#include "Tavro/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Tavro/GUI/CLightWidget.h"

namespace Tavro::DataModel::GUIWidgets {

// The parameter button of CGUIImageParamButton without pictures: each click or key stroke
// steps the parameter to its next position, back to the first after the last one while looping
// (CButtonUserControl). It paints nothing and takes the mouse exactly inside its size
// (C2DEmptyGraphics, transparent and hit-testable); at 0 x 0 it takes none until its skin or
// layout sizes it. It sets no positions count of its own: the parameter's type or the skin's
// settings give it.
//
// The parameter is not owned and must outlive the button or be replaced through the control's
// Connect first. Main thread; no lock.
class CGUIInvisibleParamButton : public GUI::CLightWidget
{
public:
    explicit CGUIInvisibleParamButton(Controls::IParamObject& param);
    ~CGUIInvisibleParamButton() override;

    // With loop set (the default), a click on the last position steps to the first.
    void SetLoop(bool loop) { m_userControl.SetLoop(loop); }

    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_userControl; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_userControl; }

    Controls::CParamControl& GetControl() { return m_control; }
    CPushableWidgetState& GetLook() { return m_look; }
    Graphics::C2DEmptyGraphics& GetEmptyGraphics() { return m_graphics; }
    CButtonUserControl& GetUserControl() { return m_userControl; }

private:
    Controls::CParamControl m_control;
    CPushableWidgetState m_look;
    Graphics::C2DEmptyGraphics m_graphics;
    CButtonUserControl m_userControl;
};

} // namespace Tavro::DataModel::GUIWidgets
