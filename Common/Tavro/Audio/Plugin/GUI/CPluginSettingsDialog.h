#pragma once

#include "Tavro/Core/C2DSize.h"

namespace Tavro::Audio::Plugin {

// The plug-in settings dialog. Only its two process-wide sizes exist so far, set before any
// instance exists and only read afterwards; the dialog itself belongs to the plug-in GUI.
class CPluginSettingsDialog
{
public:
    // The tab widget: 680 x 540.
    static inline const Core::C2DSize s_tabWidgetSize{680, 540};
    // Each page of the tab widget: 665 x 510.
    static inline const Core::C2DSize s_pageSize{665, 510};
};

} // namespace Tavro::Audio::Plugin
