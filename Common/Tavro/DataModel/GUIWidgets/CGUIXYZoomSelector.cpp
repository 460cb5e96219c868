/*
 * Holds the six parameter controls, the band drawer and the mouse control of the zoom pad, and
 * joins the drawer to the widget.
 */
#include "Tavro/DataModel/GUIWidgets/CGUIXYZoomSelector.h"

namespace Tavro::DataModel::GUIWidgets {

CGUIXYZoomSelector::CGUIXYZoomSelector(Controls::IParamObject& x, Controls::IParamObject& y,
                                       Controls::IParamObject& xZoom, Controls::IParamObject& xOffset,
                                       Controls::IParamObject& yZoom, Controls::IParamObject& yOffset)
    : m_X(x),
      m_Y(y),
      m_XZoom(xZoom),
      m_YZoom(yZoom),
      m_XOffset(xOffset),
      m_YOffset(yOffset),
      m_MouseControl(CLightWidget::GetMouseTarget(), *this)
{
    ConnectToGraphics();
}

CGUIXYZoomSelector::~CGUIXYZoomSelector()
{
    DisconnectFromGraphics();
}

} // namespace Tavro::DataModel::GUIWidgets
