/*
 * Builds the read-only image meter. The viewer and the inactive state are declared, and so built,
 * before the film-strip graphics, which are constructed from both.
 */
#include "Tavro/DataModel/GUIWidgets/CGUIImageParamMeter.h"

namespace Tavro::DataModel::GUIWidgets {

CGUIImageParamMeter::CGUIImageParamMeter(Controls::IConstParamObject& param)
    : m_viewer(param),
      m_inactiveState(*this),
      m_graphics(m_viewer, m_inactiveState)
{
    ConnectToGraphics();
    SetMouseSensitive(false);
}

CGUIImageParamMeter::~CGUIImageParamMeter()
{
    DisconnectFromGraphics();
}

} // namespace Tavro::DataModel::GUIWidgets
