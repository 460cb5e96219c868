#pragma once

#include "Tavro/GUI/CLightWidget.h"
#include "Tavro/Graphics/CImageGraphics.h"

namespace Tavro::GUI::LightWidgets {

// A light widget that shows one picture through its own image drawer, with the default
// (inert) input targets. Its creator loads the picture (and mouse mask) into the drawer,
// chooses the draw mode and sets the size. Threads: the GUI thread.
class CBitmapLightWidget : public CLightWidget
{
public:
    // The drawer with its defaults: no picture, normal draw mode, size (0, 0).
    CBitmapLightWidget();
    ~CBitmapLightWidget() override;

    Graphics::I2DGraphics* GetGraphics() override;

    // The widget's drawer, set up by the creator.
    Graphics::CImageGraphics m_graphics;
};

} // namespace Tavro::GUI::LightWidgets
