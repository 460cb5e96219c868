#pragma once

#include "Tavro/DataModel/Controls/CParamViewer.h"
#include "Tavro/DataModel/GUIWidgets/CGUIImageParamMeterGraphics.h"
#include "Tavro/DataModel/GUIWidgets/CInactiveWidgetState.h"
#include "Tavro/GUI/CLightWidget.h"

namespace Tavro::DataModel::GUIWidgets {

// The image meter: shows a parameter as one frame of a film strip, one frame per position
// (CGUIImageParamMeterGraphics), and a second strip while disabled. Read-only: it is not mouse
// sensitive, so a click reaches whatever lies below.
//
// The parameter is not owned and must outlive the meter (or the viewer is reconnected first).
// Main thread; no lock.
class CGUIImageParamMeter : public GUI::CLightWidget
{
public:
    explicit CGUIImageParamMeter(Controls::IConstParamObject& param);
    ~CGUIImageParamMeter() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }

    Controls::CParamViewer& GetViewer() { return m_viewer; }
    CInactiveWidgetState& GetInactiveState() { return m_inactiveState; }
    CGUIImageParamMeterGraphics& GetMeterGraphics() { return m_graphics; }

private:
    Controls::CParamViewer m_viewer;
    CInactiveWidgetState m_inactiveState;
    CGUIImageParamMeterGraphics m_graphics;
};

} // namespace Tavro::DataModel::GUIWidgets
