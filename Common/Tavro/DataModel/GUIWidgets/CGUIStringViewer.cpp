/*
 * Builds the read-only string widget: the viewer follows the string, and the text drawer draws the
 * viewer's text as the widget's graphics until destruction.
 */
#include "Tavro/DataModel/GUIWidgets/CGUIStringViewer.h"

namespace Tavro::DataModel::GUIWidgets {

CGUIStringViewer::CGUIStringViewer(Controls::IConstStringObject& string, bool transparent)
    : m_Viewer(string),
      m_Drawer(m_Viewer)
{
    m_Drawer.SetTransparent(transparent);
    ConnectToGraphics();
}

CGUIStringViewer::~CGUIStringViewer()
{
    DisconnectFromGraphics();
}

} // namespace Tavro::DataModel::GUIWidgets
