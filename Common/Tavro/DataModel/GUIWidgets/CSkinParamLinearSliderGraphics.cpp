/*
 * Constructs the slider drawer by handing the parameter viewer and the widget-state value to the
 * linear meter graphics base.
 */
#include "Tavro/DataModel/GUIWidgets/CSkinParamLinearSliderGraphics.h"

namespace Tavro::DataModel::GUIWidgets {

CSkinParamLinearSliderGraphics::CSkinParamLinearSliderGraphics(
    Controls::IParamViewer& viewer, const Core::TIConstValue<GUI::IWidgetBase::EWidgetState>& state)
    : TGUISkinParamLinearMeterGraphics(viewer, state)
{
}

} // namespace Tavro::DataModel::GUIWidgets
