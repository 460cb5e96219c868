#pragma once

namespace Tavro::GUI {
class IWidget;
}

namespace Tavro::SkinEngine {

class ISkinUI;

// The skin window as the skin UI builder sees it while it builds a skin into it: the record
// of the skin being built and the native widget that is the root container of the skin's
// widgets. GUI thread only.
class ISkinWindow
{
public:
    // The record of the skin the window shows; never null.
    virtual ISkinUI* GetSkinUI() = 0;
    // The window's own native widget, the parent of the skin's root widgets.
    virtual GUI::IWidget& GetWindowWidget() = 0;

    virtual ~ISkinWindow() = default;
};

} // namespace Tavro::SkinEngine
