#pragma once

#include "Tavro/DataModel/Controls/CCurveViewer.h"
#include "Tavro/DataModel/GUIWidgets/CCurveGraphics.h"
#include "Tavro/GUI/CLightWidget.h"

namespace Tavro::DataModel::GUIWidgets {

// The curve graph (skin element CURVE_GRAPH): a light widget that plots one curve through its
// own curve viewer and a CCurveGraphics. It only displays: created not mouse sensitive, so
// clicks reach whatever lies under it.
//
// The curve is not owned: it must outlive the widget or be replaced through the viewer's
// Connect first. GUI thread only.
class CGUICurveViewer : public GUI::CLightWidget
{
public:
    explicit CGUICurveViewer(Controls::IConstCurveObject& curve);
    ~CGUICurveViewer() override;

    Controls::CCurveViewer& GetViewer() { return m_viewer; }
    CCurveGraphics& GetCurveGraphics() { return m_graphics; }
    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }

private:
    Controls::CCurveViewer m_viewer;
    CCurveGraphics m_graphics;
};

} // namespace Tavro::DataModel::GUIWidgets
