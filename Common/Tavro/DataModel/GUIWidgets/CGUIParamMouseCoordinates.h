#pragma once

#include "Tavro/DataModel/Controls/CParamControl.h"
#include "Tavro/DataModel/GUIWidgets/C2DEmptyGraphics.h"
#include "Tavro/DataModel/GUIWidgets/CMouseCoordinatesMouseControl.h"
#include "Tavro/GUI/CLightWidget.h"

namespace Tavro::DataModel::GUIWidgets {

// An invisible pad that reports where the pointer hovers over it as two normalised parameter
// values, x from the horizontal position and y from the vertical one (bottom 0, top 1): plain
// pointer moves set them, with no click and no gesture (see CMouseCoordinatesMouseControl).
// It takes the mouse exactly inside its size, which starts at 0 x 0 (a pad that changes
// nothing) and is set on its graphics; it takes no keys.
//
// The parameters are not owned and must outlive the pad or be replaced through the controls'
// Connect first. Main thread; no lock.
class CGUIParamMouseCoordinates : public GUI::CLightWidget
{
public:
    CGUIParamMouseCoordinates(Controls::IParamObject& x, Controls::IParamObject& y);
    ~CGUIParamMouseCoordinates() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_Graphics; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_MouseControl; }

    Controls::CParamControl& GetXControl() { return m_X; }
    Controls::CParamControl& GetYControl() { return m_Y; }

private:
    Controls::CParamControl m_X;
    Controls::CParamControl m_Y;
    Graphics::C2DEmptyGraphics m_Graphics;
    CMouseCoordinatesMouseControl m_MouseControl;
};

} // namespace Tavro::DataModel::GUIWidgets
