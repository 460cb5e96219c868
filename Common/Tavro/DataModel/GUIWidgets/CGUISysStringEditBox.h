#pragma once

#include "Tavro/CoreUtilities/TRefHolder.h"
#include "Tavro/DataModel/Controls/CStringControl.h"
#include "Tavro/GUI/OSX/CTextEditBoxBase.h"

namespace Tavro::DataModel::GUIWidgets {

// A native text box that edits a string through the string control it holds (made before the
// box, gone after it). Live update is on: every change of the typed text is written to the
// string at once, and the end of the edit writes the final text; the box brackets the edit in
// one begin and end of capture.
//
// The string is not owned and must outlive the box or be replaced through the control's
// Connect first. Main thread; no lock.
class CGUISysStringEditBox : public CoreUtilities::TRefHolder<Controls::CStringControl, 0>,
                             public GUI::Widgets::CTextEditBoxBase
{
public:
    explicit CGUISysStringEditBox(Controls::IStringObject& string);
    ~CGUISysStringEditBox() override;

    Controls::CStringControl& GetStringControl() { return Get(); }
};

} // namespace Tavro::DataModel::GUIWidgets
