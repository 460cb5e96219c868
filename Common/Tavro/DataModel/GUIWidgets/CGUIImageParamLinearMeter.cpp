/*
 * Builds the read-only meter, giving its drawer the current state and value before connecting it,
 * so the first drawing already shows them.
 */
#include "Tavro/DataModel/GUIWidgets/CGUIImageParamLinearMeter.h"

namespace Tavro::DataModel::GUIWidgets {

CGUIImageParamLinearMeter::CGUIImageParamLinearMeter(Controls::IConstParamObject& param)
    : m_viewer(param),
      m_graphics(m_viewer, GetStateValue())
{
    m_graphics.UpdateState();
    m_graphics.UpdateValue();
    SetMouseSensitive(false);
    ConnectToGraphics();
}

CGUIImageParamLinearMeter::~CGUIImageParamLinearMeter()
{
    DisconnectFromGraphics();
}

} // namespace Tavro::DataModel::GUIWidgets
