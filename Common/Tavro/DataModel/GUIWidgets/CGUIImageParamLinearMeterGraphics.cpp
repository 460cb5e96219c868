/*
 * Supplies the linear meter drawer's state conversion. Of the widget's states, only disabled
 * selects the inactive picture element; every other state selects the active one.
 */
#include "Tavro/DataModel/GUIWidgets/CGUIImageParamLinearMeterGraphics.h"

namespace Tavro::DataModel::GUIWidgets {

CGUIImageParamLinearMeterGraphics::CGUIImageParamLinearMeterGraphics(
    Controls::IParamViewer& viewer, const Core::TIConstValue<GUI::IWidgetBase::EWidgetState>& state)
    : TGUISkinParamLinearMeterGraphics(viewer, state)
{
}

InactiveWidget::EStateValue CGUIImageParamLinearMeterGraphics::ConvertState(GUI::IWidgetBase::EWidgetState state)
{
    return state == GUI::IWidgetBase::kDisabled ? InactiveWidget::Inactive : InactiveWidget::Active;
}

} // namespace Tavro::DataModel::GUIWidgets
