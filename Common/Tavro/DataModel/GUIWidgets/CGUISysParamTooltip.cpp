/*
 * Binds a native tooltip to a parameter text viewer; the holder base comes first, so the viewer
 * exists when the tooltip base takes its address.
 */
#include "Tavro/DataModel/GUIWidgets/CGUISysParamTooltip.h"

namespace Tavro::DataModel::GUIWidgets {

CGUISysParamTooltip::CGUISysParamTooltip(Controls::IConstParamObject& param, bool /*balloon*/)
    : CoreUtilities::TRefHolder<Controls::CParamTextViewer, 0>(param),
      CTooltipBase(&Get())
{
}

CGUISysParamTooltip::~CGUISysParamTooltip() = default;

} // namespace Tavro::DataModel::GUIWidgets
