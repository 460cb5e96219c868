/*
 * Builds the curve grid: the drawer takes the X and Y configurations of the widget's own viewer,
 * so the viewer must stay declared before it.
 */
#include "Tavro/DataModel/GUIWidgets/CGUICurveGridViewer.h"

namespace Tavro::DataModel::GUIWidgets {

CGUICurveGridViewer::CGUICurveGridViewer(Controls::IConstCurveObject& curve)
    : m_viewer(curve),
      m_graphics(m_viewer.GetXConfig(), m_viewer.GetYConfig())
{
    ConnectToGraphics();
    SetMouseSensitive(false);
}

CGUICurveGridViewer::~CGUICurveGridViewer()
{
    DisconnectFromGraphics();
}

} // namespace Tavro::DataModel::GUIWidgets
