/*
 * Builds the grid widget: both configurations are constructed before the drawer that keeps them,
 * as the members' declaration order requires.
 */
#include "Tavro/DataModel/GUIWidgets/CGUIGrid.h"

namespace Tavro::DataModel::GUIWidgets {

CGUIGrid::CGUIGrid(const Objects::IConstParamInfo& xInfo, const Objects::IConstParamInfo& yInfo)
    : m_xConfig(xInfo),
      m_yConfig(yInfo),
      m_graphics(m_xConfig, m_yConfig)
{
    ConnectToGraphics();
    SetMouseSensitive(false);
}

CGUIGrid::~CGUIGrid()
{
    DisconnectFromGraphics();
}

} // namespace Tavro::DataModel::GUIWidgets
