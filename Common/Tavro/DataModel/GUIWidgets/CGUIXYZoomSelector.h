#pragma once

#include "Tavro/DataModel/Controls/CParamControl.h"
#include "Tavro/DataModel/GUIWidgets/CGUIXYZoomSelectorGraphics.h"
#include "Tavro/DataModel/GUIWidgets/CGUIXYZoomSelectorMouseControl.h"
#include "Tavro/GUI/CLightWidget.h"

namespace Tavro::DataModel::GUIWidgets {

// A transparent pad over a graph on which the user drags a rubber band to zoom: the release
// writes the X and Y zoom and offset parameters so that the band fills the view; a right click
// or an Option-click resets them; plain pointer moves write the X and Y parameters like the
// mouse-coordinates pad (see CGUIXYZoomSelectorMouseControl). The current view is read from the
// viewer configurations of the X and Y controls. Takes no keys.
//
// The parameters are not owned and must outlive the selector or be replaced through the
// controls' Connect first. Main thread; no lock.
class CGUIXYZoomSelector : public GUI::CLightWidget
{
public:
    CGUIXYZoomSelector(Controls::IParamObject& x, Controls::IParamObject& y, Controls::IParamObject& xZoom,
                       Controls::IParamObject& xOffset, Controls::IParamObject& yZoom, Controls::IParamObject& yOffset);
    ~CGUIXYZoomSelector() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_Graphics; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_MouseControl; }

    Controls::CParamControl& GetXControl() { return m_X; }
    Controls::CParamControl& GetYControl() { return m_Y; }
    Controls::CParamControl& GetXZoomControl() { return m_XZoom; }
    Controls::CParamControl& GetYZoomControl() { return m_YZoom; }
    Controls::CParamControl& GetXOffsetControl() { return m_XOffset; }
    Controls::CParamControl& GetYOffsetControl() { return m_YOffset; }
    CGUIXYZoomSelectorGraphics& GetSelectorGraphics() { return m_Graphics; }

private:
    Controls::CParamControl m_X;
    Controls::CParamControl m_Y;
    Controls::CParamControl m_XZoom;
    Controls::CParamControl m_YZoom;
    Controls::CParamControl m_XOffset;
    Controls::CParamControl m_YOffset;
    CGUIXYZoomSelectorGraphics m_Graphics;
    CGUIXYZoomSelectorMouseControl m_MouseControl;
};

} // namespace Tavro::DataModel::GUIWidgets
