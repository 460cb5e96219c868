#pragma once

#include "Tavro/DataModel/GUIWidgets/CInactiveWidgetState.h"
#include "Tavro/DataModel/GUIWidgets/TGUISkinParamLinearMeterGraphics.h"
#include "Tavro/GUI/IWidgetBase.h"

namespace Tavro::DataModel::GUIWidgets {

// The drawer of the linear meter: two pictures per catalogue, element 0 while the widget is
// disabled and element 1 otherwise (focus and hover show the enabled pictures).
//
// Main thread; no lock.
class CGUIImageParamLinearMeterGraphics
    : public TGUISkinParamLinearMeterGraphics<InactiveWidget::EStateValue, 2, GUI::IWidgetBase::EWidgetState>
{
public:
    CGUIImageParamLinearMeterGraphics(Controls::IParamViewer& viewer,
                                      const Core::TIConstValue<GUI::IWidgetBase::EWidgetState>& state);

    InactiveWidget::EStateValue ConvertState(GUI::IWidgetBase::EWidgetState state) override;
};

} // namespace Tavro::DataModel::GUIWidgets
