#pragma once

#include "Tavro/CoreUtilities/TRefHolder.h"
#include "Tavro/DataModel/Controls/CParamTextControl.h"
#include "Tavro/GUI/OSX/CTextEditBoxBase.h"

namespace Tavro::DataModel::GUIWidgets {

// A native text box that edits a parameter through the parameter text control it holds (made
// before the box, gone after it). Live update is off: the typed text reaches the parameter
// once, when the edit ends (Return, or the box losing the focus), read as a leading number
// clamped to the range; text without a number leaves the parameter unchanged. The box
// brackets the edit in one begin and end of capture.
//
// The parameter is not owned and must outlive the box or be replaced through the control's
// Connect first. Main thread; no lock.
class CGUISysParamTextEditBox : public CoreUtilities::TRefHolder<Controls::CParamTextControl, 0>,
                                public GUI::Widgets::CTextEditBoxBase
{
public:
    explicit CGUISysParamTextEditBox(Controls::IParamObject& param);
    ~CGUISysParamTextEditBox() override;

    Controls::CParamTextControl& GetTextControl() { return Get(); }
};

} // namespace Tavro::DataModel::GUIWidgets
