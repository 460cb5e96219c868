#pragma once

#include "Tavro/DataModel/CCaptureText.h"
#include "Tavro/GUI/CLightWidget.h"
#include "Tavro/Graphics/CTextDrawer.h"

namespace Tavro::GUI::LightWidgets {

// A light widget that shows a line of text through its own text drawer, in the system's text
// colour over the system's text background colour (or over what lies behind it when
// transparent), with the default (inert) input targets. A new text makes the drawer redraw
// (and resize, with automatic sizing), which repaints the widget up to the host.
// Threads: the GUI thread.
class CTextLightWidget : public CLightWidget
{
public:
    // The text starts empty; transparent: the background is not filled.
    explicit CTextLightWidget(bool transparent);
    ~CTextLightWidget() override;

    Graphics::I2DGraphics* GetGraphics() override;

    // The text; set it through its SetValue.
    DataModel::CCaptureText m_text;
    // The drawer bound to m_text: font, format and automatic sizing are set on it.
    Graphics::CTextDrawer m_drawer{m_text};
};

} // namespace Tavro::GUI::LightWidgets
