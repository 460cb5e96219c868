/*
 * Builds the colour scale widget on its own configuration, which is declared before the drawer
 * that keeps it, and connects the drawer for the widget's lifetime.
 */
#include "Tavro/DataModel/GUIWidgets/CGUIColorScaleViewer.h"

namespace Tavro::DataModel::GUIWidgets {

CGUIColorScaleViewer::CGUIColorScaleViewer(const Objects::IConstParamInfo& info) : m_config(info), m_drawer(m_config)
{
    ConnectToGraphics();
    SetMouseSensitive(false);
}

CGUIColorScaleViewer::~CGUIColorScaleViewer()
{
    DisconnectFromGraphics();
}

} // namespace Tavro::DataModel::GUIWidgets
