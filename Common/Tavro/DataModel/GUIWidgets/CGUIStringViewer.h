#pragma once

#include "Tavro/DataModel/Controls/CStringViewer.h"
#include "Tavro/GUI/CLightWidget.h"
#include "Tavro/Graphics/CTextDrawer.h"

namespace Tavro::DataModel::GUIWidgets {

// A light widget that shows a string read-only, as text drawn by its drawer (automatic size by
// default, so a longer string widens the widget). Follows every change of the string and never
// opens anything; mouse sensitivity stays the light widget's default, keys are not taken.
//
// The string is not owned and must outlive the widget or be replaced through the viewer's
// Connect first. Main thread; no lock.
class CGUIStringViewer : public GUI::CLightWidget
{
public:
    CGUIStringViewer(Controls::IConstStringObject& string, bool transparent);
    ~CGUIStringViewer() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_Drawer; }

    Controls::CStringViewer& GetViewer() { return m_Viewer; }
    Graphics::CTextDrawer& GetTextDrawer() { return m_Drawer; }

private:
    Controls::CStringViewer m_Viewer;
    Graphics::CTextDrawer m_Drawer;
};

} // namespace Tavro::DataModel::GUIWidgets
