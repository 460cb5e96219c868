#pragma once

#include "Tavro/CoreUtilities/THolder.h"
#include "Tavro/DataModel/CCaptureText.h"
#include "Tavro/GUI/OSX/CTooltipBase.h"

namespace Tavro::GUI::Widgets {

// A tooltip that owns its text, initially "". The text is destroyed after the tooltip part
// stopped showing it. Threads: the GUI thread.
class CTooltip : public CoreUtilities::THolder<DataModel::CCaptureText, 0>, public CTooltipBase
{
public:
    CTooltip();
    ~CTooltip() override;

    // The text shown from the next time the tooltip shows; null is the empty text.
    void SetText(const char* text);
};

} // namespace Tavro::GUI::Widgets
