#pragma once

#include "Tavro/DataModel/Controls/CSurfaceViewer.h"
#include "Tavro/DataModel/GUIWidgets/CGUISurfaceColorMapDrawer.h"
#include "Tavro/GUI/CLightWidget.h"

namespace Tavro::DataModel::GUIWidgets {

// A surface shown flat: x to the right, y upward, the value as a colour (see
// CGUISurfaceColorMapDrawer). Takes no input: it is not mouse sensitive, so a click reaches
// whatever lies below. The surface is not owned and outlives the widget or is replaced through
// the viewer's Connect first. GUI thread only.
class CGUISurfaceColorMap : public GUI::CLightWidget
{
public:
    explicit CGUISurfaceColorMap(Controls::IConstSurfaceObject& surface);
    ~CGUISurfaceColorMap() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_drawer; }

    Controls::CSurfaceViewer& GetViewer() { return m_viewer; }
    CGUISurfaceColorMapDrawer& GetDrawer() { return m_drawer; }

private:
    Controls::CSurfaceViewer m_viewer;
    CGUISurfaceColorMapDrawer m_drawer;
};

} // namespace Tavro::DataModel::GUIWidgets
