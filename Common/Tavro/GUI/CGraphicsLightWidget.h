#pragma once

#include "Tavro/Core/TOwnership.h"
#include "Tavro/GUI/CLightWidget.h"

namespace Tavro::GUI::LightWidgets {

// A light widget that shows any drawer given to it, with the default (inert) input targets.
// Its size is the drawer's; the drawer's redraw requests and size changes repaint it.
// Threads: the GUI thread.
class CGraphicsLightWidget : public CLightWidget
{
public:
    // graphics must not be null. ownership 1: the widget deletes the drawer; any other value:
    // the drawer is borrowed and must outlive the widget.
    CGraphicsLightWidget(Graphics::I2DGraphics* graphics, int ownership);
    ~CGraphicsLightWidget() override;

    Graphics::I2DGraphics* GetGraphics() override;

private:
    Core::TOwnership<Graphics::I2DGraphics> m_graphics;
};

} // namespace Tavro::GUI::LightWidgets
