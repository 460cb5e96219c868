#pragma once

#include "Tavro/Core/TCommand.h"
#include "Tavro/GUI/IChildCreate.h"
#include "Tavro/Graphics/CRGBColor.h"

#include <memory>
#include <vector>

namespace Tavro::Core {
class IEventProvider;
template <class T>
class TIConstValue;
} // namespace Tavro::Core
namespace Tavro::Graphics {
class IFont;
}

namespace Tavro::GUI::Widgets {

namespace Private {
class CTooltipOwnerMethods;
}

// A native tooltip over a widget, a light widget or a window's content widget: while the
// pointer rests over the target the platform shows the current text of an observable text
// value, read at that moment (a changed text shows the next time; a null text as empty).
//
// Attaching (the IChildCreate operations) puts one tooltip rectangle on a native view, owned
// by a run-time object of the class "CTooltipBase_COSXTooltipOwner" that asks this tooltip for
// the text; attaching again first removes the previous rectangle, so a tooltip lies over one
// target at a time.
// - A widget: the rectangle covers the widget's view; the text shows where the widget's hit
//   test takes the point. The rectangle follows the widget's size.
// - A light widget: the rectangle lies on its host widget's view over the part of the light
//   widget that its ancestors do not clip (GetLightWidgetHostRect); the text shows only where
//   the point lies inside the light widget's rectangle, its hit test takes it and it can be
//   seen (it and every light ancestor visible, its host really visible). The rectangle
//   follows the moves of the widget and of each of its light ancestors (their
//   position-changed events) and the size of its drawer. Without a host nothing shows and
//   the attach answers false; a later size change or move of a widget that found a host in
//   the meantime adds the rectangle. The ancestors are listed again at each of these
//   changes when the widget's parents are no longer those listed.
// - A window: its content widget, as a widget; false when the window has no content.
//
// Colours, delay, show time and show-on-click are accepted and have no effect on this
// platform; the font is kept but not used by the native tooltip.
//
// Ownership: the text value and the target are not owned; both must outlive the tooltip, or
// the tooltip be attached elsewhere first. So must the light ancestors it listens to: those
// of the target when attached, or at the last change that listed them anew (a tree's
// teardown keeps to this, children going before their parents; a target that changes
// parents keeps its old ancestors listened to until its next move or resize). The tooltip
// listens to the target's events until it is destroyed or attached again. Threads: the GUI
// thread; no lock. Not copyable.
class CTooltipBase : public virtual IChildCreate
{
public:
    // text: the value shown, not owned; null shows nothing. The font starts with the default
    // description.
    explicit CTooltipBase(Core::TIConstValue<const char*>* text);
    CTooltipBase(const CTooltipBase&) = delete;
    CTooltipBase& operator=(const CTooltipBase&) = delete;

    // ---- attaching

    // false (nothing shows) when the light widget has no host widget.
    bool CreateInLightWidget(ILightWidget& lightWidget) override;
    // true; a widget without a view shows nothing until its size changes with a view.
    bool CreateInWidget(IWidget& widget) override;
    // The window's content widget (IWindow::GetContentView); false without one.
    bool CreateInWindow(IWindow& window) override;
    // Removes the rectangle, stops listening, releases the owner object.
    ~CTooltipBase() override;

    // ---- options

    // Keeps a clone of the font (not used by the native tooltip).
    void SetFont(const Graphics::IFont& font);
    // The kept clone (of the default description until the first SetFont).
    const Graphics::IFont* GetFont() const { return m_font.get(); }
    // No effect on this platform.
    void SetTextColor(const Graphics::CRGBColor& color);
    void SetBackgroundColor(const Graphics::CRGBColor& color);
    // Black (0) on this platform, whatever was set.
    Graphics::CRGBColor GetTextColor() const;
    Graphics::CRGBColor GetBackgroundColor() const;
    // No effect on this platform.
    void SetDelay(int milliseconds);
    void SetShowTime(int milliseconds);
    void SetShowOnClick(bool showOnClick);

private:
    friend class Private::CTooltipOwnerMethods;

    // Removes the rectangle, stops listening, forgets the target.
    void Detach();
    // The size-changed (and position-changed) command: the ancestors listed anew when they
    // changed, then the rectangle anew at the target's current place.
    void Refresh();
    // The view that holds (or would hold) the rectangle: the widget's, or the light widget's
    // host's; null without one.
    void* GetTargetView() const;
    void RemoveRectangle();
    // Adds the rectangle for the current target; false for a light widget without a host.
    bool AddRectangle();
    // The listened events of the current target, its ancestors' included.
    void Listen(bool listen);
    // Lists the light target's ancestors and listens to their position-changed events, or
    // stops listening and forgets them.
    void ListenToAncestors(bool listen);
    // Whether the listed ancestors are still the light target's parents, in order.
    bool AreAncestorsListened() const;
    // The text to show at a native point of the view (an autoreleased string), or nil.
    void* TextAt(void* view, double x, double y) const;

    Core::TIConstValue<const char*>* m_text;
    std::unique_ptr<Graphics::IFont> m_font;
    IWidget* m_widget = nullptr;
    ILightWidget* m_lightWidget = nullptr;
    Core::TCommand<CTooltipBase> m_sizeChangedCommand{this, &CTooltipBase::Refresh};
    // A light ancestor of the target and its position-changed event (null for a light widget
    // without one), parent first.
    struct CAncestor
    {
        const ILightWidget* widget;
        Core::IEventProvider* positionChanged;
    };
    std::vector<CAncestor> m_ancestors;
    // The tag of the rectangle; -1 while none was ever added.
    int m_tag = -1;
    // Retained; its "m_CallbackDataMember" points here.
    void* m_owner = nullptr;
};

} // namespace Tavro::GUI::Widgets
