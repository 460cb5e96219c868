#pragma once

#include "Tavro/DataModel/Controls/CCurveViewer.h"
#include "Tavro/DataModel/GUIWidgets/CGUIRulerGraphics.h"
#include "Tavro/GUI/CLightWidget.h"

namespace Tavro::DataModel::GUIWidgets {

// The horizontal scale of a curve's X axis (skin element CURVE_XSCALE): the labels of the X
// configuration of a curve viewer of its own, horizontal, configured like the curve graph
// whose axis it labels. Only displays: created not mouse sensitive.
//
// The curve is not owned: it must outlive the widget or be replaced through the viewer's
// Connect first. GUI thread only.
class CGUIXCurveRuler : public GUI::CLightWidget
{
public:
    explicit CGUIXCurveRuler(Controls::IConstCurveObject& curve);
    ~CGUIXCurveRuler() override;

    Controls::CCurveViewer& GetViewer() { return m_viewer; }
    CGUIRulerGraphics& GetRulerGraphics() { return m_graphics; }
    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }

private:
    Controls::CCurveViewer m_viewer;
    CGUIRulerGraphics m_graphics;
};

} // namespace Tavro::DataModel::GUIWidgets
