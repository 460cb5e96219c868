/*
 * Builds a text light widget around its member drawer. The constructor colors the drawer from
 * system colors and connects to it, and the destructor disconnects.
 */
#include "Tavro/GUI/CTextLightWidget.h"

#include "Tavro/GUI/SystemResources.h"

namespace Tavro::GUI::LightWidgets {

namespace {

// Kinds of GetSystemColor.
constexpr int kTextColor = 0;
constexpr int kTextBackgroundColor = 2;

} // namespace

CTextLightWidget::CTextLightWidget(bool transparent)
{
    m_drawer.SetTransparent(transparent);
    // Colors are read once here, unpacked from GetSystemColor's packed value.
    m_drawer.SetBackgroundColor(Graphics::CRGBColor::Unpack(GetSystemColor(kTextBackgroundColor)));
    m_drawer.SetTextColor(Graphics::CRGBColor::Unpack(GetSystemColor(kTextColor)));
    ConnectToGraphics();
}

CTextLightWidget::~CTextLightWidget()
{
    // The destructor body runs before members are destroyed, so m_drawer still exists while
    // disconnecting.
    DisconnectFromGraphics();
}

Graphics::I2DGraphics* CTextLightWidget::GetGraphics()
{
    // Never null: the drawer lives as long as the widget.
    return &m_drawer;
}

} // namespace Tavro::GUI::LightWidgets
