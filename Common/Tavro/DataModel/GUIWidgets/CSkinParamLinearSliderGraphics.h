#pragma once

#include "Tavro/DataModel/GUIWidgets/TGUISkinParamLinearMeterGraphics.h"
#include "Tavro/GUI/IWidgetBase.h"

namespace Tavro::DataModel::GUIWidgets {

// The drawer of the linear slider: four pictures per catalogue, chosen directly by the widget
// state (0 disabled, 1 normal, 2 focused, 3 mouse over). There is no pushed picture.
//
// Main thread; no lock.
class CSkinParamLinearSliderGraphics
    : public TGUISkinParamLinearMeterGraphics<GUI::IWidgetBase::EWidgetState, 4, GUI::IWidgetBase::EWidgetState>
{
public:
    CSkinParamLinearSliderGraphics(Controls::IParamViewer& viewer,
                                   const Core::TIConstValue<GUI::IWidgetBase::EWidgetState>& state);

    GUI::IWidgetBase::EWidgetState ConvertState(GUI::IWidgetBase::EWidgetState state) override { return state; }
};

} // namespace Tavro::DataModel::GUIWidgets
