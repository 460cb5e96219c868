#pragma once

#include "Tavro/DataModel/Controls/CParamViewer.h"
#include "Tavro/DataModel/GUIWidgets/CGUIImageParamLinearMeterGraphics.h"
#include "Tavro/GUI/CLightWidget.h"

namespace Tavro::DataModel::GUIWidgets {

// The linear meter: shows a parameter as a bar filled from one end with an optional thumb on
// the boundary (CGUIImageParamLinearMeterGraphics), in its disabled pictures while disabled.
// Read-only: it is not mouse sensitive, so a click reaches whatever lies below.
//
// The parameter is not owned and must outlive the meter (or the viewer is reconnected first).
// Main thread; no lock.
class CGUIImageParamLinearMeter : public GUI::CLightWidget
{
public:
    explicit CGUIImageParamLinearMeter(Controls::IConstParamObject& param);
    ~CGUIImageParamLinearMeter() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }

    Controls::CParamViewer& GetViewer() { return m_viewer; }
    CGUIImageParamLinearMeterGraphics& GetMeterGraphics() { return m_graphics; }

private:
    Controls::CParamViewer m_viewer;
    CGUIImageParamLinearMeterGraphics m_graphics;
};

} // namespace Tavro::DataModel::GUIWidgets
