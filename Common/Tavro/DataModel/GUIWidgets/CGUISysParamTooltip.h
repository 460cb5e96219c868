#pragma once

#include "Tavro/CoreUtilities/TRefHolder.h"
#include "Tavro/DataModel/Controls/CParamTextViewer.h"
#include "Tavro/GUI/OSX/CTooltipBase.h"

namespace Tavro::DataModel::GUIWidgets {

// A native tooltip that shows a parameter's formatted value and unit through the parameter
// text viewer it holds (made before the tooltip, gone after it): the text is read when the
// platform shows the tooltip, so it is always the current value. The balloon style does not
// exist on this platform: the flag is accepted and has no effect.
//
// The parameter is not owned and must outlive the tooltip or be replaced through the viewer's
// Connect first; so must the widget the tooltip is attached to. Main thread; no lock.
class CGUISysParamTooltip : public CoreUtilities::TRefHolder<Controls::CParamTextViewer, 0>,
                            public GUI::Widgets::CTooltipBase
{
public:
    CGUISysParamTooltip(Controls::IConstParamObject& param, bool balloon);
    ~CGUISysParamTooltip() override;

    Controls::CParamTextViewer& GetTextViewer() { return Get(); }
};

} // namespace Tavro::DataModel::GUIWidgets
