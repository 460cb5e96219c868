#pragma once

#include "Tavro/DataModel/Controls/CParamViewerConfig.h"
#include "Tavro/DataModel/GUIWidgets/CColorScaleGraphics.h"
#include "Tavro/GUI/CLightWidget.h"

namespace Tavro::DataModel::GUIWidgets {

// The colour scale widget: a bar of the colours a gradient gives to a parameter's values, laid
// out by its own viewer configuration on the parameter's description. Takes no input: it is not
// mouse sensitive, so a click reaches whatever lies below. The description is not owned and
// outlives the widget (or the configuration is rebound first). GUI thread only.
class CGUIColorScaleViewer : public GUI::CLightWidget
{
public:
    explicit CGUIColorScaleViewer(const Objects::IConstParamInfo& info);
    ~CGUIColorScaleViewer() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_drawer; }

    Controls::CParamViewerConfig& GetConfig() { return m_config; }
    CColorScaleGraphics& GetDrawer() { return m_drawer; }

private:
    Controls::CParamViewerConfig m_config;
    CColorScaleGraphics m_drawer;
};

} // namespace Tavro::DataModel::GUIWidgets
