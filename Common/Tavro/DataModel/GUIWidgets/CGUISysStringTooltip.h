#pragma once

#include "Tavro/CoreUtilities/TRefHolder.h"
#include "Tavro/DataModel/Controls/CStringViewer.h"
#include "Tavro/GUI/OSX/CTooltipBase.h"

namespace Tavro::DataModel::GUIWidgets {

// A native tooltip that shows a string's current text through the string viewer it holds
// (made before the tooltip, gone after it). The balloon flag is accepted and has no effect on
// this platform.
//
// The string is not owned and must outlive the tooltip or be replaced through the viewer's
// Connect first; so must the widget the tooltip is attached to. Main thread; no lock.
class CGUISysStringTooltip : public CoreUtilities::TRefHolder<Controls::CStringViewer, 0>,
                             public GUI::Widgets::CTooltipBase
{
public:
    CGUISysStringTooltip(Controls::IConstStringObject& string, bool balloon);
    ~CGUISysStringTooltip() override;

    Controls::CStringViewer& GetStringViewer() { return Get(); }
};

} // namespace Tavro::DataModel::GUIWidgets
