/*
 * Ties the widget to its own image drawer, listening to the drawer's redraw and size events from
 * construction to destruction.
 */
#include "Tavro/GUI/CBitmapLightWidget.h"

namespace Tavro::GUI::LightWidgets {

CBitmapLightWidget::CBitmapLightWidget()
{
    ConnectToGraphics();
}

CBitmapLightWidget::~CBitmapLightWidget()
{
    DisconnectFromGraphics();
}

Graphics::I2DGraphics* CBitmapLightWidget::GetGraphics()
{
    return &m_graphics;
}

} // namespace Tavro::GUI::LightWidgets
