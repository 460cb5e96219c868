/*
 * Builds the curve graph on its own viewer, connecting the drawer for the widget's lifetime and
 * disconnecting it on destruction.
 */
#include "Tavro/DataModel/GUIWidgets/CGUICurveViewer.h"

namespace Tavro::DataModel::GUIWidgets {

CGUICurveViewer::CGUICurveViewer(Controls::IConstCurveObject& curve) : m_viewer(curve), m_graphics(m_viewer)
{
    ConnectToGraphics();
    SetMouseSensitive(false);
}

CGUICurveViewer::~CGUICurveViewer()
{
    DisconnectFromGraphics();
}

} // namespace Tavro::DataModel::GUIWidgets
