/*
 * Shows a native tooltip over a widget, or over a light widget through its host's view, by
 * registering a tooltip rectangle on that view with an owner object whose callback asks this
 * tooltip for its text. Attaching detaches first, adds the rectangle and listens to the target's
 * size and position events and to its light ancestors' position events, all through
 * m_sizeChangedCommand. Refresh lists the ancestors again when the chain changed and registers the
 * rectangle anew. When AppKit asks, TextAt hit-tests the point and hands back the text. The font
 * is only stored; colour, delay, show-time and click options are ignored.
 */
#include "Tavro/GUI/OSX/CTooltipBase.h"

#include "Tavro/Core/C2DRectangle.h"
#include "Tavro/Core/IEventProvider.h"
#include "Tavro/Core/TIConstValue.h"
#include "Tavro/GUI/CLightWidget.h"
#include "Tavro/GUI/ILightWidget.h"
#include "Tavro/GUI/IWidget.h"
#include "Tavro/GUI/IWindow.h"
#include "Tavro/GUI/LightWidgetFunctions.h"
#include "Tavro/GUI/OSX/OSXColorsAndText.h"
#include "Tavro/GUI/OSX/OSXGeometry.h"
#include "Tavro/GUI/OSX/RuntimeClasses.h"
#include "Tavro/Graphics/CFont.h"
#include "Tavro/Graphics/CFontDescription.h"
#include "Tavro/Graphics/I2DGraphics.h"

#include "Platform/Foundation/ObjCRuntime.h"

namespace Tavro::GUI::Widgets {

using Core::C2DPoint;
using Core::C2DRectangle;

namespace Private {

// The method of the owner class, a friend of the tooltip.
class CTooltipOwnerMethods
{
public:
    // view:stringForToolTip:point:userData: the user data is the tooltip.
    static id StringForToolTip(id /*self*/, SEL, id view, NSInteger /*tag*/, CGPoint point, void* userData)
    {
        // The user data is the tooltip given to addToolTipRect:owner:userData:; without it no
        // string is returned, so no tooltip shows.
        if (userData == nullptr)
            return nullptr;
        return static_cast<id>(static_cast<const CTooltipBase*>(userData)->TextAt(view, point.x, point.y));
    }
};

} // namespace Private

namespace {

constexpr const char* kCallbackDataMemberName = "m_CallbackDataMember";

using Platform::Foundation::Sel;

// Found by name or made on first need: an instance variable pointing to a tooltip, and the
// callback typed as returning an object and taking self, a selector, a view, an NSInteger tag, a
// point of two doubles and a pointer.
Class OwnerClass()
{
    return FindOrMakeRuntimeClass("CTooltipBase_COSXTooltipOwner", [](const char* name) {
        Class cls = AllocateRuntimeClass(name, nullptr);
        if (cls != nullptr)
        {
            // The alignment argument is a power of two: 3 gives 8-byte alignment for this
            // pointer-sized variable.
            class_addIvar(cls, kCallbackDataMemberName, sizeof(void*), 3, "^{CTooltipBase=}");
            class_addMethod(cls, Sel("view:stringForToolTip:point:userData:"),
                            reinterpret_cast<IMP>(&Private::CTooltipOwnerMethods::StringForToolTip),
                            "@@:@q{CGPoint=dd}^v");
        }
        return cls;
    });
}

// The widget can be seen: it and every light ancestor are visible and its host is really
// visible (IsReallyVisible asks the host through the root).
bool IsShown(const ILightWidget& widget)
{
    if (!widget.IsReallyVisible())
        return false;
    for (const ILightWidget* ancestor = widget.GetParent(); ancestor != nullptr; ancestor = ancestor->GetParent())
    {
        if (!ancestor->IsVisible())
            return false;
    }
    return true;
}

} // namespace

CTooltipBase::CTooltipBase(Core::TIConstValue<const char*>* text)
    : m_text(text),
      m_font(new Graphics::CFont(Graphics::CFontDescription()))
{
    Class cls = OwnerClass();
    if (cls != nullptr)
    {
        // Each tooltip has its own owner instance from alloc/init, released by the destructor.
        m_owner = Send<id>(Send<id>(cls, Sel("alloc")), Sel("init"));
        object_setInstanceVariable(static_cast<id>(m_owner), kCallbackDataMemberName, this);
    }
}

CTooltipBase::~CTooltipBase()
{
    m_font.reset();
    // The rectangle is removed before the owner is released, since the view holds both the owner
    // and this tooltip as user data.
    Detach();
    Send<void>(static_cast<id>(m_owner), Sel("release"));
}

// ---- attaching ------------------------------------------------------------------------------

bool CTooltipBase::CreateInLightWidget(ILightWidget& lightWidget)
{
    // Attaching again drops the previous target first; listening starts even when no rectangle
    // could be added (a light widget without host), so a later Refresh can add it.
    Detach();
    m_lightWidget = &lightWidget;
    const bool result = AddRectangle();
    Listen(true);
    return result;
}

bool CTooltipBase::CreateInWidget(IWidget& widget)
{
    Detach();
    m_widget = &widget;
    AddRectangle();
    Listen(true);
    return true;
}

bool CTooltipBase::CreateInWindow(IWindow& window)
{
    // Without a content view the previous target, if any, stays attached.
    IWidget* content = window.GetContentView();
    if (content == nullptr)
        return false;
    return CreateInWidget(*content);
}

void CTooltipBase::Detach()
{
    // The rectangle and listeners are dropped while the target is still known, since both are
    // found through it.
    RemoveRectangle();
    Listen(false);
    m_widget = nullptr;
    m_lightWidget = nullptr;
}

void CTooltipBase::Refresh()
{
    // The target may have joined a tree (or another parent) since the ancestors were listed.
    if (!AreAncestorsListened())
    {
        ListenToAncestors(false);
        ListenToAncestors(true);
    }
    // Removing and adding again registers the rectangle with the target's current size and place.
    RemoveRectangle();
    AddRectangle();
}

void* CTooltipBase::GetTargetView() const
{
    // A light widget has no view of its own: its host's is used, and none without a host.
    if (m_widget != nullptr)
        return m_widget->GetNativeHandle();
    if (m_lightWidget != nullptr)
    {
        IWidget* host = m_lightWidget->GetHostWidget();
        if (host != nullptr)
            return host->GetNativeHandle();
    }
    return nullptr;
}

void CTooltipBase::RemoveRectangle()
{
    // A tag of -1 stands for no registered rectangle.
    if (m_tag == -1)
        return;
    Send<void, NSInteger>(static_cast<id>(GetTargetView()), Sel("removeToolTip:"), m_tag);
}

bool CTooltipBase::AddRectangle()
{
    C2DRectangle rect;
    // A widget covers its own bounds from its origin; a light widget covers its rectangle in its
    // host's coordinates.
    if (m_widget != nullptr)
        rect = C2DRectangle(C2DPoint(0, 0), m_widget->GetSize());
    else if (m_lightWidget != nullptr && m_lightWidget->GetHostWidget() != nullptr)
        rect = GetLightWidgetHostRect(*m_lightWidget);
    else
        return false;
    void* view = GetTargetView();
    const CGRect native = OSXGUIUtils::ViewRectToNativeRect(view, rect);
    // The returned tag is what removeToolTip: later takes; this tooltip goes as the user data
    // handed back to StringForToolTip.
    m_tag = static_cast<int>(Send<NSInteger, CGRect, id, void*>(
        static_cast<id>(view), Sel("addToolTipRect:owner:userData:"), native, static_cast<id>(m_owner), this));
    return true;
}

void CTooltipBase::Listen(bool listen)
{
    // A light widget's own size-changed event never fires: its size is its drawer's, and its
    // place changes with its position.
    Core::IEventProvider* events[2] = {nullptr, nullptr};
    // A widget gives one event, its size; a light widget gives up to two, its drawer's size and,
    // for a CLightWidget, its position.
    if (m_widget != nullptr)
    {
        events[0] = &m_widget->GetSizeChangedEvent();
    }
    else if (m_lightWidget != nullptr)
    {
        if (Graphics::I2DGraphics* drawer = m_lightWidget->GetGraphics())
            events[0] = &drawer->GetSizeChangedEvent();
        if (auto* widget = dynamic_cast<CLightWidget*>(m_lightWidget))
            events[1] = &widget->GetPositionChangedEvent();
    }
    for (Core::IEventProvider* event : events)
    {
        if (event == nullptr)
            continue;
        if (listen)
            event->AttachListener(&m_sizeChangedCommand);
        else
            event->DetachListener(&m_sizeChangedCommand);
    }
    // Ancestors are listened to or dropped with the target's own events.
    ListenToAncestors(listen);
}

void CTooltipBase::ListenToAncestors(bool listen)
{
    if (!listen)
    {
        // The events kept, not asked anew: an ancestor may be inside its destructor.
        for (const CAncestor& ancestor : m_ancestors)
        {
            // Only kept event pointers are used, never the ancestor objects.
            if (ancestor.positionChanged != nullptr)
                ancestor.positionChanged->DetachListener(&m_sizeChangedCommand);
        }
        m_ancestors.clear();
        return;
    }
    if (m_lightWidget == nullptr)
        return;
    // Listed from the nearest parent up, the order AreAncestorsListened compares in.
    for (ILightWidget* ancestor = m_lightWidget->GetParent(); ancestor != nullptr; ancestor = ancestor->GetParent())
    {
        Core::IEventProvider* event = nullptr;
        if (auto* widget = dynamic_cast<CLightWidget*>(ancestor))
            event = &widget->GetPositionChangedEvent();
        if (event != nullptr)
            event->AttachListener(&m_sizeChangedCommand);
        // Ancestors without a position event are listed too, so the stored chain matches the whole
        // parent chain.
        m_ancestors.push_back(CAncestor{ancestor, event});
    }
}

bool CTooltipBase::AreAncestorsListened() const
{
    // Without a light widget the list is right only when empty.
    if (m_lightWidget == nullptr)
        return m_ancestors.empty();
    // Only the current ancestors are asked anything; the listed ones are compared by address.
    auto listed = m_ancestors.begin();
    for (const ILightWidget* ancestor = m_lightWidget->GetParent(); ancestor != nullptr;
         ancestor = ancestor->GetParent())
    {
        // With A and B listed and the parent chain now A then C, the second step differs and the
        // ancestors are listed again.
        if (listed == m_ancestors.end() || listed->widget != ancestor)
            return false;
        ++listed;
    }
    // A chain shorter than the list also counts as changed.
    return listed == m_ancestors.end();
}

void* CTooltipBase::TextAt(void* view, double x, double y) const
{
    // The point AppKit gives is turned into the view's own coordinates.
    const C2DPoint point = OSXGUIUtils::NativePointToViewPoint(view, CGPoint{x, y});
    bool hit = false;
    if (m_widget != nullptr)
    {
        hit = m_widget->HitTest(point);
    }
    else if (m_lightWidget != nullptr && IsShown(*m_lightWidget))
    {
        // A hidden light widget, or one whose ancestor is hidden, gives no text.
        const C2DRectangle rect(m_lightWidget->GetHostPosition(), m_lightWidget->GetSize());
        if (point.IsInRectangle(rect))
            hit = m_lightWidget->HitTest(C2DPoint(point.x - rect.x, point.y - rect.y));
    }
    if (!hit || m_text == nullptr)
        return nullptr;
    id string = static_cast<id>(OSXGUIUtils::CreateString(m_text->GetValue()));
    // The created string is autoreleased, so AppKit receives it without owning it.
    return Send<id>(string, Sel("autorelease"));
}

// ---- options --------------------------------------------------------------------------------

void CTooltipBase::SetFont(const Graphics::IFont& font)
{
    // The clone is only kept; the native tooltip does not use it.
    m_font.reset(font.Clone());
}

// The colour, delay, show-time and click options are accepted and ignored; the colour getters
// return a default-constructed colour.
void CTooltipBase::SetTextColor(const Graphics::CRGBColor& /*color*/)
{
}

void CTooltipBase::SetBackgroundColor(const Graphics::CRGBColor& /*color*/)
{
}

Graphics::CRGBColor CTooltipBase::GetTextColor() const
{
    return Graphics::CRGBColor();
}

Graphics::CRGBColor CTooltipBase::GetBackgroundColor() const
{
    return Graphics::CRGBColor();
}

void CTooltipBase::SetDelay(int /*milliseconds*/)
{
}

void CTooltipBase::SetShowTime(int /*milliseconds*/)
{
}

void CTooltipBase::SetShowOnClick(bool /*showOnClick*/)
{
}

} // namespace Tavro::GUI::Widgets
