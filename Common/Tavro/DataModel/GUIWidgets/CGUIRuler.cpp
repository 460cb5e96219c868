/*
 * Builds the ruler from its own viewer configuration over the description and ruler graphics
 * drawing from that configuration.
 */
#include "Tavro/DataModel/GUIWidgets/CGUIRuler.h"

namespace Tavro::DataModel::GUIWidgets {

CGUIRuler::CGUIRuler(const Objects::IConstParamInfo& info) : m_config(info), m_graphics(m_config)
{
    ConnectToGraphics();
    SetMouseSensitive(false);
}

CGUIRuler::~CGUIRuler()
{
    DisconnectFromGraphics();
}

} // namespace Tavro::DataModel::GUIWidgets
