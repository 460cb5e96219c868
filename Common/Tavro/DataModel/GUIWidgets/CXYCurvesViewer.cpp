/*
 * Builds the XY graph widget: it connects to its graphics on construction, disconnects on
 * destruction, and starts insensitive to the mouse.
 */
#include "Tavro/DataModel/GUIWidgets/CXYCurvesViewer.h"

namespace Tavro::DataModel::GUIWidgets {

// The graphics takes the two viewers, which are declared before it and so are initialised first.
CXYCurvesViewer::CXYCurvesViewer(Controls::IConstCurveObject& xCurve, Controls::IConstCurveObject& yCurve)
    : m_xViewer(xCurve),
      m_yViewer(yCurve),
      m_graphics(m_xViewer, m_yViewer)
{
    ConnectToGraphics();
    SetMouseSensitive(false);
}

CXYCurvesViewer::~CXYCurvesViewer()
{
    DisconnectFromGraphics();
}

} // namespace Tavro::DataModel::GUIWidgets
