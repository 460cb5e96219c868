/*
 * Binds a native tooltip to a string viewer; the holder base comes first, so the viewer exists
 * when the tooltip base takes its address.
 */
#include "Tavro/DataModel/GUIWidgets/CGUISysStringTooltip.h"

namespace Tavro::DataModel::GUIWidgets {

CGUISysStringTooltip::CGUISysStringTooltip(Controls::IConstStringObject& string, bool /*balloon*/)
    : CoreUtilities::TRefHolder<Controls::CStringViewer, 0>(string),
      CTooltipBase(&Get())
{
}

CGUISysStringTooltip::~CGUISysStringTooltip() = default;

} // namespace Tavro::DataModel::GUIWidgets
