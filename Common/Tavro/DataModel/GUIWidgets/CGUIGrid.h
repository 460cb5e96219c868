#pragma once

#include "Tavro/DataModel/Controls/CParamViewerConfig.h"
#include "Tavro/DataModel/GUIWidgets/CGridGraphics.h"
#include "Tavro/GUI/CLightWidget.h"

namespace Tavro::DataModel::GUIWidgets {

// The grid (skin element GRID): a lattice whose axes are two parameter descriptions, each
// through a viewer configuration of the widget's own. Only displays: created not mouse
// sensitive, so clicks reach whatever lies under it.
//
// The descriptions are not owned and must outlive the widget (or be replaced through the
// configurations' SetParamInfo first). GUI thread only.
class CGUIGrid : public GUI::CLightWidget
{
public:
    CGUIGrid(const Objects::IConstParamInfo& xInfo, const Objects::IConstParamInfo& yInfo);
    ~CGUIGrid() override;

    Controls::CParamViewerConfig& GetXConfig() { return m_xConfig; }
    Controls::CParamViewerConfig& GetYConfig() { return m_yConfig; }
    CGridGraphics& GetGridGraphics() { return m_graphics; }
    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }

private:
    Controls::CParamViewerConfig m_xConfig;
    Controls::CParamViewerConfig m_yConfig;
    CGridGraphics m_graphics;
};

} // namespace Tavro::DataModel::GUIWidgets
