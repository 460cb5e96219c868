#pragma once

#include "Tavro/GUI/OSX/CWidget.h"

namespace Tavro::GUI {

// A plain native widget: its view is a plain view of the run-time class "<prefix>CWidget_NSView"
// inside the parent's view. The base of the skin window, which gives it a drawer and targets.
// Threads: the GUI thread.
class CCustomWidget : public CWidget
{
public:
    CCustomWidget() = default;

protected:
    // CreateCustomView of the parent.
    bool CreateNativeView(IWidget& parent) override;
};

} // namespace Tavro::GUI
