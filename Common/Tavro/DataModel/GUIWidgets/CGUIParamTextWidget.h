#pragma once

#include "Tavro/DataModel/Controls/CParamTextViewer.h"
#include "Tavro/GUI/CLightWidget.h"
#include "Tavro/Graphics/CTextDrawer.h"

namespace Tavro::DataModel::GUIWidgets {

// A light widget that shows the formatted value of a read-only parameter (its text viewer's
// text) through a text drawer, in the system text colour on the system text background until
// its user changes the drawer. Takes no input: it is not mouse sensitive, so a click on it
// reaches whatever lies below, and its targets ignore every event. A text change that resizes
// the drawer (automatic size) resizes the widget.
//
// The parameter is not owned and must outlive the widget or be replaced through the viewer's
// Connect first. Main thread; no lock.
class CGUIParamTextWidget : public GUI::CLightWidget
{
public:
    explicit CGUIParamTextWidget(Controls::IConstParamObject& param);
    ~CGUIParamTextWidget() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_drawer; }

    Controls::CParamTextViewer& GetTextViewer() { return m_viewer; }
    Graphics::CTextDrawer& GetTextDrawer() { return m_drawer; }

private:
    Controls::CParamTextViewer m_viewer;
    Graphics::CTextDrawer m_drawer;
};

} // namespace Tavro::DataModel::GUIWidgets
