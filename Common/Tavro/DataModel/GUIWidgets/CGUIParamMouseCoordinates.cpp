/*
 * Builds the mouse-coordinates pad from one control per axis and a mouse control built from the
 * empty graphics and both controls.
 */
#include "Tavro/DataModel/GUIWidgets/CGUIParamMouseCoordinates.h"

namespace Tavro::DataModel::GUIWidgets {

CGUIParamMouseCoordinates::CGUIParamMouseCoordinates(Controls::IParamObject& x, Controls::IParamObject& y)
    : m_X(x),
      m_Y(y),
      m_Graphics(true, true),
      m_MouseControl(CLightWidget::GetMouseTarget(), m_Graphics, m_X, m_Y)
{
    ConnectToGraphics();
}

CGUIParamMouseCoordinates::~CGUIParamMouseCoordinates()
{
    DisconnectFromGraphics();
}

} // namespace Tavro::DataModel::GUIWidgets
