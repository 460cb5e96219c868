/*
 * Shows a drawer handed in by the creator, owned or borrowed according to the flag, and stays
 * subscribed to its redraw and size events for the widget's whole life.
 */
#include "Tavro/GUI/CGraphicsLightWidget.h"

namespace Tavro::GUI::LightWidgets {

CGraphicsLightWidget::CGraphicsLightWidget(Graphics::I2DGraphics* graphics, int ownership)
    : m_graphics(graphics, ownership)
{
    ConnectToGraphics();
}

CGraphicsLightWidget::~CGraphicsLightWidget()
{
    DisconnectFromGraphics();
}

Graphics::I2DGraphics* CGraphicsLightWidget::GetGraphics()
{
    return m_graphics.Get();
}

} // namespace Tavro::GUI::LightWidgets
