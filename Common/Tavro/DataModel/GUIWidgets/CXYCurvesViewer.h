#pragma once

#include "Tavro/DataModel/Controls/CCurveViewer.h"
#include "Tavro/DataModel/GUIWidgets/CXYCurvesGraphics.h"
#include "Tavro/GUI/CLightWidget.h"

namespace Tavro::DataModel::GUIWidgets {

// The XY curves graph (skin element XY_CURVES_GRAPH): the parametric curve whose horizontal
// position is the first curve's value and whose vertical position is the second's, each
// through a curve viewer of the widget's own. Only displays: created not mouse sensitive.
//
// The curves are not owned: they must outlive the widget or be replaced through the viewers'
// Connect first. GUI thread only.
class CXYCurvesViewer : public GUI::CLightWidget
{
public:
    CXYCurvesViewer(Controls::IConstCurveObject& xCurve, Controls::IConstCurveObject& yCurve);
    ~CXYCurvesViewer() override;

    Controls::CCurveViewer& GetXViewer() { return m_xViewer; }
    Controls::CCurveViewer& GetYViewer() { return m_yViewer; }
    CXYCurvesGraphics& GetCurvesGraphics() { return m_graphics; }
    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }

private:
    Controls::CCurveViewer m_xViewer;
    Controls::CCurveViewer m_yViewer;
    CXYCurvesGraphics m_graphics;
};

} // namespace Tavro::DataModel::GUIWidgets
