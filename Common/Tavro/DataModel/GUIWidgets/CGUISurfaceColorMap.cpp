/*
 * Wires the colour map widget: the viewer wraps the surface and the drawer draws it, with mouse
 * sensitivity off before the drawer is connected.
 */
#include "Tavro/DataModel/GUIWidgets/CGUISurfaceColorMap.h"

namespace Tavro::DataModel::GUIWidgets {

CGUISurfaceColorMap::CGUISurfaceColorMap(Controls::IConstSurfaceObject& surface) : m_viewer(surface), m_drawer(m_viewer)
{
    SetMouseSensitive(false);
    ConnectToGraphics();
}

CGUISurfaceColorMap::~CGUISurfaceColorMap()
{
    DisconnectFromGraphics();
}

} // namespace Tavro::DataModel::GUIWidgets
