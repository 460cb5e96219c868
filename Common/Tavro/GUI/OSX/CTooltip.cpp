/*
 * Gives the tooltip part a text it owns, made before that part and changed by SetText.
 */
#include "Tavro/GUI/OSX/CTooltip.h"

namespace Tavro::GUI::Widgets {

CTooltip::CTooltip() : CoreUtilities::THolder<DataModel::CCaptureText, 0>(""), CTooltipBase(&Get())
{
}

CTooltip::~CTooltip() = default;

void CTooltip::SetText(const char* text)
{
    Get().SetValue(text);
}

} // namespace Tavro::GUI::Widgets
