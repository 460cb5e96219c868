#pragma once

#include "Tavro/DataModel/Controls/CParamViewerConfig.h"
#include "Tavro/DataModel/GUIWidgets/CGUIRulerGraphics.h"
#include "Tavro/GUI/CLightWidget.h"

namespace Tavro::DataModel::GUIWidgets {

// The ruler (skin element RULER): value labels of a parameter description through a viewer
// configuration of its own, horizontal or vertical. Only displays: created not mouse
// sensitive, so clicks reach whatever lies under it.
//
// The description is not owned and must outlive the widget (or be replaced through the
// configuration's SetParamInfo first). GUI thread only.
class CGUIRuler : public GUI::CLightWidget
{
public:
    explicit CGUIRuler(const Objects::IConstParamInfo& info);
    ~CGUIRuler() override;

    Controls::CParamViewerConfig& GetConfig() { return m_config; }
    CGUIRulerGraphics& GetRulerGraphics() { return m_graphics; }
    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }

private:
    Controls::CParamViewerConfig m_config;
    CGUIRulerGraphics m_graphics;
};

} // namespace Tavro::DataModel::GUIWidgets
