#pragma once

#include "Tavro/DataModel/Controls/CCurveViewer.h"
#include "Tavro/DataModel/GUIWidgets/CGridGraphics.h"
#include "Tavro/GUI/CLightWidget.h"

namespace Tavro::DataModel::GUIWidgets {

// The curve grid (skin element CURVE_GRID): a lattice on the X and Y axes of a curve viewer
// of its own, so that it follows the zoom, offset, reverse and log scale of a curve graph
// configured alike. The X configuration always runs along the width, whatever the viewer's
// orientation. Only displays: created not mouse sensitive.
//
// The curve is not owned: it must outlive the widget or be replaced through the viewer's
// Connect first. GUI thread only.
class CGUICurveGridViewer : public GUI::CLightWidget
{
public:
    explicit CGUICurveGridViewer(Controls::IConstCurveObject& curve);
    ~CGUICurveGridViewer() override;

    Controls::CCurveViewer& GetViewer() { return m_viewer; }
    CGridGraphics& GetGridGraphics() { return m_graphics; }
    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }

private:
    Controls::CCurveViewer m_viewer;
    CGridGraphics m_graphics;
};

} // namespace Tavro::DataModel::GUIWidgets
