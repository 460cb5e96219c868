#pragma once

namespace Tavro::Core {
class IEventProvider;
}
namespace Tavro::GUI {
class IWidget;
}
namespace Tavro::Graphics {
class I2DGraphics;
}

namespace Tavro::SkinEngine {

class ISkinUI;

// The skin window as the skin UI builder sees it while it builds a skin into it: the record
// of the skin being built, the native widget that is the root container of the skin's
// widgets, and the settings the root element of a skin hands to the window. The window is
// reused from skin to skin: every setter overwrites what the previous skin set. GUI thread only.
class ISkinWindow
{
public:
    // The record of the skin the window shows; never null.
    virtual ISkinUI* GetSkinUI() = 0;
    // The window's own native widget, the parent of the skin's root widgets.
    virtual GUI::IWidget& GetWindowWidget() = 0;

    // Whether the parse report lists information entries, and warnings.
    virtual void SetShowInfo(bool show) = 0;
    virtual void SetShowWarnings(bool show) = 0;
    // Descriptive texts of the skin (null: none), shown by the plug-in's about box.
    virtual void SetName(const char* name) = 0;
    virtual void SetAuthor(const char* author) = 0;
    virtual void SetComment(const char* comment) = 0;
    virtual void SetSupportedLanguageVersion(const char* version) = 0;
    virtual void SetLanguageVersion(const char* version) = 0;
    // 0 low, 1 normal, 2 high.
    virtual void SetRefreshPriority(int priority) = 0;
    // In native mode the window paints this drawer as its background; the window owns it.
    virtual void SetBackground(Graphics::I2DGraphics* background) = 0;
    // 0 (transparent) to 1 (opaque).
    virtual void SetOpacity(float opacity) = 0;
    virtual float GetOpacity() const = 0;
    // True once the skin has loaded; the loaded event fires when that changes.
    virtual bool IsLoaded() const = 0;
    virtual Core::IEventProvider& GetLoadedEvent() = 0;

    virtual ~ISkinWindow() = default;
};

} // namespace Tavro::SkinEngine
