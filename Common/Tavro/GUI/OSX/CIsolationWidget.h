#pragma once

#include "Tavro/GUI/OSX/CWidget.h"

namespace Tavro::GUI {

// The plain native widget that the plug-in window puts into the host's view, between it and
// the skin window: created directly in the host's view (CreateCustomView of that view) and
// sized to the skin window it holds. When the host hands over a new view, the existing view
// moves into it (SetNativeParent) instead of being made again, so the skin inside survives.
// Threads: the GUI thread.
class CIsolationWidget : public CWidget
{
public:
    CIsolationWidget() = default;

protected:
    // CreateCustomView of the parent.
    bool CreateNativeView(IWidget& parent) override;
};

} // namespace Tavro::GUI
