/*
 * Draws the X scale of its own curve viewer; the viewer is declared first, so it exists before the
 * ruler graphics take its X configuration.
 */
#include "Tavro/DataModel/GUIWidgets/CGUIXCurveRuler.h"

namespace Tavro::DataModel::GUIWidgets {

CGUIXCurveRuler::CGUIXCurveRuler(Controls::IConstCurveObject& curve)
    : m_viewer(curve),
      m_graphics(m_viewer.GetXConfig())
{
    ConnectToGraphics();
    SetMouseSensitive(false);
}

CGUIXCurveRuler::~CGUIXCurveRuler()
{
    DisconnectFromGraphics();
}

} // namespace Tavro::DataModel::GUIWidgets
