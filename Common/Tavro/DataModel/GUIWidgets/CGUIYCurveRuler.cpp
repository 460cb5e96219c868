/*
 * Draws the Y scale of its own curve viewer: the ruler graphics take the viewer's Y configuration
 * and orientation 1 before being connected.
 */
#include "Tavro/DataModel/GUIWidgets/CGUIYCurveRuler.h"

namespace Tavro::DataModel::GUIWidgets {

CGUIYCurveRuler::CGUIYCurveRuler(Controls::IConstCurveObject& curve)
    : m_viewer(curve),
      m_graphics(m_viewer.GetYConfig())
{
    m_graphics.SetOrientation(1);
    ConnectToGraphics();
    SetMouseSensitive(false);
}

CGUIYCurveRuler::~CGUIYCurveRuler()
{
    DisconnectFromGraphics();
}

} // namespace Tavro::DataModel::GUIWidgets
