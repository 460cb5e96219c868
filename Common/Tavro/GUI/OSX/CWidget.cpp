/*
 * Implements the native widget whose view the toolkit creates itself. CreateView makes an instance
 * of a run-time class that carries CWidgetBase's methods plus those CWidgetMethods adds, stores
 * the widget in the view's owner variables, and only then calls the view the widget's own. Native
 * messages arrive through those added methods or CWidgetBase's hooks, and are turned into calls on
 * the three targets the getters return. Button states and the last modifier flags are kept between
 * messages, so clicks and modifier key-downs and key-ups are derived from pairs of messages. Where
 * a target call could delete the widget, the widget pointer is kept beforehand and StillOwnsView
 * is checked before any member is touched again.
 */
#include "Tavro/GUI/OSX/CWidget.h"

#include "Tavro/GUI/IKeyboardTarget.h"
#include "Tavro/GUI/ILightWidget.h"
#include "Tavro/GUI/IMouseTarget.h"
#include "Tavro/GUI/IWidgetEventsTarget.h"
#include "Tavro/GUI/IWindow.h"
#include "Tavro/GUI/CCursor.h"
#include "Tavro/GUI/OSX/CEvent.h"
#include "Tavro/GUI/OSX/COSXEnableEvent.h"
#include "Tavro/GUI/OSX/COSXModifierKeyEvent.h"
#include "Tavro/GUI/OSX/COSXKeyEvent.h"
#include "Tavro/GUI/OSX/COSXMouseEvent.h"
#include "Tavro/GUI/OSX/COSXMouseWheelEvent.h"
#include "Tavro/GUI/OSX/COSXNativeBoolEvent.h"
#include "Tavro/GUI/OSX/COSXNativeBoolReturnEvent.h"
#include "Tavro/GUI/OSX/COSXNativeDrawEvent.h"
#include "Tavro/GUI/OSX/COSXNativeHitTestEvent.h"
#include "Tavro/GUI/OSX/COSXNativeNSEvent.h"
#include "Tavro/GUI/OSX/COSXOpenEvent.h"
#include "Tavro/GUI/OSX/COSXPositionEvent.h"
#include "Tavro/GUI/OSX/COSXSizeEvent.h"
#include "Tavro/GUI/OSX/CWidgetAdapter.h"
#include "Tavro/GUI/OSX/NSEventAccess.h"
#include "Tavro/GUI/OSX/OSXApplication.h"
#include "Tavro/GUI/OSX/OSXCasts.h"
#include "Tavro/GUI/OSX/OSXCursors.h"
#include "Tavro/GUI/OSX/OSXGeometry.h"
#include "Tavro/GUI/OSX/RuntimeClasses.h"
#include "Tavro/Graphics/CDIBBitmap.h"
#include "Tavro/Graphics/CDrawSurface.h"
#include "Tavro/Graphics/CSimple2DRegion.h"
#include "Tavro/Graphics/I2DGraphics.h"
#include "Tavro/Graphics/IAdaptedDrawSurface.h"

#include "Platform/AppKit/NSEvent.h"
#include "Platform/CoreGraphics/CoreGraphics.h"

#include <cmath>
#include <memory>

namespace Tavro::GUI {

namespace {

// The view's instance variable that points back to the CWidget: set in CreateView and cleared in
// the destructor, so a view that outlives the widget no longer leads to it.
constexpr const char* kWidgetMemberName = "m_GUIWidgetMember";
// The logical name that CreateCustomView passes to GetRuntimeClass.
constexpr const char* kCustomViewName = "CWidget";

// The key codes under which DispatchModifiers reports Shift and Option to the keyboard target.
constexpr int kShiftKey = 5;
constexpr int kOptionKey = 6;

// The offscreen bitmap's depth.
constexpr int kOffscreenBitsPerPixel = 24;

using Platform::Foundation::Sel;

// A null event counts as 0, which every caller treats like a single click (below 2).
long ClickCount(id event)
{
    return event != nullptr ? Send<NSInteger>(event, Sel("clickCount")) : 0;
}

// Whether the view's y axis grows downwards; this decides whether drawing coordinates must be
// converted to the widget's top-left origin.
bool IsFlipped(id view)
{
    return Send<BOOL>(view, Sel("isFlipped")) != NO;
}

// A rectangle being drawn (native view coordinates) as the whole pixels of the widget that
// it touches.
Core::C2DRectangle WidgetRect(const CGRect& rect, bool flipped, double height)
{
    // In an unflipped view y grows upwards from the bottom, so the top edge is measured from the
    // height: a height of 100 and a rect with y 10 and height 20 give a top of 70.
    const double top = flipped ? rect.origin.y : height - (rect.origin.y + rect.size.height);
    // Rounding is outwards, left and top by floor and right and bottom by ceil: a rect with x 1.5
    // and width 2 covers pixels 1 to 4, a width of 3.
    const double left = std::floor(rect.origin.x);
    const double right = std::ceil(rect.origin.x + rect.size.width);
    const double bottom = std::ceil(top + rect.size.height);
    const double first = std::floor(top);
    return Core::C2DRectangle(static_cast<int32_t>(left), static_cast<int32_t>(first),
                              static_cast<int32_t>(right - left), static_cast<int32_t>(bottom - first));
}

} // namespace

namespace Private {

// The methods that CWidget's view classes add to those of CWidgetBase.
class CWidgetMethods
{
public:
    // The four view methods plus two pointer-sized owner variables; alignment 3 is log2, so 8
    // bytes. The runtime accepts class_addIvar only for a class that is not yet registered.
    static void AddViewMethods(Class cls)
    {
        AddMethod(cls, Sel("drawRect:"), &DrawRect);
        AddMethod(cls, Sel("isOpaque"), &IsOpaque);
        AddMethod(cls, Sel("viewDidMoveToWindow"), &DidMoveToWindow);
        AddMethod(cls, Sel("acceptsFirstMouse:"), &AcceptsFirstMouse);
        class_addIvar(cls, kWidgetBaseMemberName, sizeof(void*), 3, "^{CWidgetBase=}");
        class_addIvar(cls, kWidgetMemberName, sizeof(void*), 3, "^{CWidget=}");
    }

private:
    // The widget of a view that still has its owner; a view let go by its widget (after
    // DestroyNative, during the widget's destruction) has none.
    static CWidget* OwnerOf(id view)
    {
        // The variable is read only while the view still has an owner; after the widget lets the
        // view go, it may hold a pointer that no longer leads to a live widget.
        if (FindViewOwner(view) == nullptr)
            return nullptr;
        void* widget = nullptr;
        object_getInstanceVariable(view, kWidgetMemberName, &widget);
        return static_cast<CWidget*>(widget);
    }

    static void DrawRect(id self, SEL cmd, CGRect rect)
    {
        if (CWidget* owner = OwnerOf(self))
        {
            COSXNativeDrawEvent native(self, cmd, rect);
            owner->OnDraw(native);
        }
    }

    // An added method hides the inherited isOpaque, so a view without an owner has to reach its
    // superclass's answer explicitly through CallDefault.
    static BOOL IsOpaque(id self, SEL cmd)
    {
        if (CWidget* owner = OwnerOf(self))
            return owner->IsTransparent() ? NO : YES;
        COSXNativeBoolReturnEvent native(self, cmd);
        native.CallDefault(CWidgetBase::GetViewSuperclass(self));
        return native.GetResult();
    }

    // With an owner, only OnMovedToWindow runs. The superclass's viewDidMoveToWindow is called
    // here only for a view that has no owner.
    static void DidMoveToWindow(id self, SEL cmd)
    {
        COSXNativeEvent native(self, cmd);
        if (CWidget* owner = OwnerOf(self))
            owner->OnMovedToWindow(native);
        else
            native.CallDefault(CWidgetBase::GetViewSuperclass(self));
    }

    // A view that still has an owner takes the mouse-down that activates its window, instead of
    // that click being used up by the activation.
    static BOOL AcceptsFirstMouse(id self, SEL, id) { return FindViewOwner(self) != nullptr ? YES : NO; }
};

} // namespace Private

// ---- construction

CWidget::CWidget()
    : m_nativeEventsHandler(&GetWindowProc()),
      m_nativeMouseTarget(&GetWindowProc()),
      m_nativeKeyboardTarget(&GetWindowProc())
{
    // The arrow is a local, so the widget's cursor must not refer to it once the constructor
    // returns.
    CCursor arrow(OSXGUIUtils::CreateSystemCursor(0));
    SetCursor(&arrow);
}

CWidget::~CWidget()
{
    // The bitmap is released before CWidgetBase's destructor lets the view go.
    m_offscreenBitmap.reset();
    // The view may outlive the widget (someone else holds it): it must not lead here.
    if (id view = static_cast<id>(GetNativeHandle()))
        object_setInstanceVariable(view, kWidgetMemberName, nullptr);
}

// ---- overrides of the widget's faces

bool CWidget::IsTransparent() const
{
    // An opacity below 1 makes the widget transparent, whatever the drawer or the native class
    // says.
    if (GetOpacity() < 1.0f)
        return true;
    // The drawer's answers are not const, while the question is.
    if (Graphics::I2DGraphics* graphics = const_cast<CWidget*>(this)->GetGraphics())
        return graphics->IsTransparent();
    // Without a drawer, the native superclass's isOpaque is asked directly. Going through the
    // view's added IsOpaque would call back into this method.
    id view = static_cast<id>(GetNativeHandle());
    if (view == nullptr || GetSuperclass() == nullptr)
        return true;
    Private::COSXNativeBoolReturnEvent opaque(view, Sel("isOpaque"));
    opaque.CallDefault(GetSuperclass());
    return opaque.GetResult() == NO;
}

void CWidget::SetSize(const Core::C2DSize& size)
{
    // The drawer is sized here only while there is no view; in both cases CWidgetRoot then stores
    // the size.
    if (GetNativeHandle() == nullptr)
    {
        if (Graphics::I2DGraphics* graphics = GetGraphics())
            graphics->SetSize(size);
    }
    CWidgetRoot::SetSize(size);
}

void CWidget::SetOffscreenType(int type)
{
    // The same type does nothing, so an existing bitmap survives.
    if (type == m_offscreenType)
        return;
    m_offscreenType = type;
    // Only type 2 paints through the bitmap, so any other type frees it; GetOffscreenBitmap
    // rebuilds it on demand.
    if (type != 2)
        m_offscreenBitmap.reset();
}

void CWidget::ReservedHook()
{
}

// ---- creation

bool CWidget::CreateInLightWidget(ILightWidget& parent)
{
    return DoCreateInLightWidget(parent);
}

bool CWidget::CreateInWindow(IWindow& window)
{
    return DoCreateInWindow(window);
}

bool CWidget::CreateInWidget(IWidget& parent)
{
    return CreateNativeView(parent);
}

bool CWidget::DoCreateInLightWidget(ILightWidget& parent)
{
    // Without a host widget nothing changes, not even the stored position.
    IWidget* host = parent.GetHostWidget();
    if (host == nullptr)
        return false;
    // The position is offset by the host position before the view is made, because CreateView
    // builds the frame from GetPositionInParent.
    Move(parent.GetHostPosition());
    return CreateInWidget(*host);
}

bool CWidget::DoCreateInWindow(IWindow& window)
{
    // A window's handle is no view: GetWidgetForView finds nothing and nothing is created,
    // while the window still takes this widget as its content.
    bool created = false;
    if (IWidget* widget = GetWidgetForView(window.GetNativeHandle()))
        created = CreateInWidget(*widget);
    window.SetContent(this, 0);
    return created;
}

bool CWidget::HitTestPoint(const Core::C2DPoint& point)
{
    // The tests run in order: sensitivity, then opacity, then the drawer. An opaque widget takes
    // every point, and so does a transparent one without a drawer.
    if (!IsMouseSensitive())
        return false;
    if (!IsTransparent())
        return true;
    Graphics::I2DGraphics* graphics = GetGraphics();
    return graphics == nullptr || graphics->HitTest(point);
}

bool CWidget::OnNativeCreate(const IWindowCreateEvent& event)
{
    return GetEventsTarget().OnCreate(event);
}

void CWidget::OnDraw(const Private::COSXNativeDrawEvent& event)
{
    Graphics::I2DGraphics* graphics = GetGraphics();
    id view = static_cast<id>(GetNativeHandle());
    // Without a drawer or without a view, the native class paints.
    if (graphics == nullptr || view == nullptr)
    {
        CallDefault(event);
        return;
    }
    // When there is no current graphics context, nothing is drawn and the native class is not
    // called either.
    id context = Send<id>(objc_getClass("NSGraphicsContext"), Sel("currentContext"));
    if (context == nullptr)
        return;
    // The state is saved so that the flip below, and anything the drawer sets, is undone by
    // restoreGraphicsState at the end.
    Send<void>(context, Sel("saveGraphicsState"));
    auto port = static_cast<CGContextRef>(Send<void*>(context, Sel("graphicsPort")));
    const double height = Send<CGRect>(view, Sel("bounds")).size.height;
    const bool flipped = IsFlipped(view);
    if (!flipped)
    {
        // Drawers paint with the origin at the top left and y downwards.
        CGContextSetTextMatrix(port, CGAffineTransformMake(1, 0, 0, -1, 0, 0));
        // Translating by the height and then scaling y by -1 maps a drawer point (x, 10) to native
        // y = height - 10. The text matrix was flipped as well, so glyphs stay upright.
        CGContextTranslateCTM(port, 0, height);
        CGContextScaleCTM(port, 1, -1);
    }
    // The surface borrows the view's context: it is detached again before the surface goes.
    if (Graphics::IAdaptedDrawSurface* surface = Graphics::CreateDrawSurface(port))
    {
        const CGRect* rects = nullptr;
        NSInteger count = 0;
        Send<void, const CGRect**, NSInteger*>(view, Sel("getRectsBeingDrawn:count:"), &rects, &count);
        // The region is the union of every dirty rectangle in whole widget pixels, so the drawer
        // paints only what the view has to redraw.
        Graphics::CSimple2DRegion region{Core::C2DRectangle()};
        for (NSInteger index = 0; index < count; ++index)
            region.Union(WidgetRect(rects[index], flipped, height));

        // With type 2 the drawer paints the whole region into the bitmap, then only the dirty
        // rectangles are copied, each at the same point in bitmap and view.
        if (m_offscreenType == 2)
        {
            // A widget of zero width or height gets no bitmap, so nothing at all is painted with
            // type 2.
            if (Graphics::IBitmap* bitmap = GetOffscreenBitmap())
            {
                // A transparent widget's bitmap is cleared first, so that pixels from an earlier
                // paint do not show where the drawer leaves them untouched.
                if (IsTransparent())
                    bitmap->Clear();
                if (std::unique_ptr<Graphics::IAdaptedDrawSurface> offscreen{bitmap->NewDrawSurface()})
                    graphics->Draw(*offscreen, &region);
                for (NSInteger index = 0; index < count; ++index)
                {
                    const Core::C2DRectangle part = WidgetRect(rects[index], flipped, height);
                    const Core::C2DPoint origin(part.x, part.y);
                    surface->DrawAlphaBitmap(*bitmap, origin, origin, Core::C2DSize(part.cx, part.cy), 255);
                }
            }
        }
        else
        {
            graphics->Draw(*surface, &region);
        }
        surface->DetachPlatformContext();
        // CreateDrawSurface hands over a raw pointer, so it is deleted here once the view's
        // context has been detached.
        delete surface;
    }
    Send<void>(context, Sel("restoreGraphicsState"));
}

bool CWidget::OnMovedToWindow(const Private::COSXNativeEvent& event)
{
    // The native message is wrapped as a plain event; DidMoveToWindow ignores OnClose's answer.
    Private::CEvent plain(event);
    return GetEventsTarget().OnClose(plain);
}

Graphics::I2DGraphics* CWidget::GetGraphics()
{
    // By default there is no drawer: OnDraw falls back to native painting, and HitTestPoint to the
    // opacity test.
    return nullptr;
}

IWidgetEventsTarget& CWidget::GetEventsTarget()
{
    return m_nativeEventsHandler;
}

IMouseTarget& CWidget::GetMouseTarget()
{
    return m_nativeMouseTarget;
}

IKeyboardTarget& CWidget::GetKeyboardTarget()
{
    return m_nativeKeyboardTarget;
}

// ---- plain views

bool CWidget::CreateCustomView(void* parentView)
{
    return CreateView(parentView, objc_getClass("NSView"), kCustomViewName);
}

bool CWidget::CreateCustomView(IWidget& parent)
{
    return CreateCustomView(parent.GetNativeHandle());
}

Graphics::IBitmap* CWidget::GetOffscreenBitmap()
{
    const Core::C2DSize size = GetSize();
    // A bitmap of an outdated size is dropped, for example after a resize from 100x50 to 120x50,
    // and remade at the new size in the same call.
    if (m_offscreenBitmap && m_offscreenBitmap->GetSize() != size)
        m_offscreenBitmap.reset();
    // A zero or negative extent gives null, and callers then paint nothing.
    if (!m_offscreenBitmap && size.cx > 0 && size.cy > 0)
        m_offscreenBitmap = std::make_unique<Graphics::CDIBBitmap>(size, kOffscreenBitsPerPixel);
    return m_offscreenBitmap.get();
}

// ---- overrides of CWidgetBase's hooks

Class CWidget::CreateRuntimeClass(Class superclass, const char* name)
{
    // CWidgetBase builds the class first. The extra methods are added only when that succeeded; a
    // null class is passed back unchanged.
    Class cls = CWidgetBase::CreateRuntimeClass(superclass, name);
    if (cls != nullptr)
        Private::CWidgetMethods::AddViewMethods(cls);
    return cls;
}

void CWidget::OnNativeInputEvent(const Private::COSXNativeNSEvent& event)
{
    using Private::COSXMouseEvent;
    id nsEvent = event.GetNSEvent();
    switch (Private::NSEventAccess::GetType(nsEvent))
    {
    case NSEventTypeLeftMouseDown: {
        // The flag is set before the event is built, so a left press reports the left button as
        // down.
        m_leftButtonDown = true;
        COSXMouseEvent mouse(event, m_rightButtonDown, m_leftButtonDown, false);
        // Only the first press of a sequence reaches the target; a double click is reported on
        // release.
        if (ClickCount(nsEvent) < 2)
            GetMouseTarget().OnLeftButtonDown(mouse);
        break;
    }
    case NSEventTypeLeftMouseUp: {
        // Only a release whose press this view saw makes a click.
        const bool pressedHere = m_leftButtonDown;
        m_leftButtonDown = false;
        COSXMouseEvent mouse(event, m_rightButtonDown, m_leftButtonDown, false);
        // The target may delete the widget. StillOwnsView, given this saved pointer, tells whether
        // the view still belongs to it before any member is touched.
        const CWidgetBase* self = this;
        GetMouseTarget().OnLeftButtonUp(mouse);
        if (pressedHere && StillOwnsView(self, event.GetObject()))
        {
            // A count of 1 gives a click and 2 a double click; 3 or more gives nothing beyond the
            // release.
            const long clicks = ClickCount(nsEvent);
            if (clicks < 2)
                GetMouseTarget().OnLeftClick(mouse);
            else if (clicks == 2)
                GetMouseTarget().OnLeftDoubleClick(mouse);
        }
        break;
    }
    case NSEventTypeRightMouseDown: {
        // The press itself still reports the right button as up.
        COSXMouseEvent mouse(event, m_rightButtonDown, m_leftButtonDown, false);
        // Unlike the left press, the flag is set after the event is built.
        m_rightButtonDown = true;
        if (ClickCount(nsEvent) < 2)
            GetMouseTarget().OnRightButtonDown(mouse);
        break;
    }
    case NSEventTypeRightMouseUp: {
        // As with the left release, the flag is cleared before the event is built, so the release
        // reports the button as up.
        const bool pressedHere = m_rightButtonDown;
        m_rightButtonDown = false;
        COSXMouseEvent mouse(event, m_rightButtonDown, m_leftButtonDown, false);
        const CWidgetBase* self = this;
        GetMouseTarget().OnRightButtonUp(mouse);
        if (pressedHere && StillOwnsView(self, event.GetObject()))
        {
            const long clicks = ClickCount(nsEvent);
            if (clicks < 2)
                GetMouseTarget().OnRightClick(mouse);
            else if (clicks == 2)
                GetMouseTarget().OnRightDoubleClick(mouse);
        }
        break;
    }
    case NSEventTypeLeftMouseDragged:
    case NSEventTypeRightMouseDragged:
    case NSEventTypeOtherMouseDragged: {
        // Drags of any button go to OnMouseDrag with the tracked left and right states; no state
        // is kept for other buttons.
        COSXMouseEvent mouse(event, m_rightButtonDown, m_leftButtonDown, false);
        GetMouseTarget().OnMouseDrag(mouse);
        break;
    }
    case NSEventTypeKeyDown:
    case NSEventTypeKeyUp: {
        Private::COSXKeyEvent key(event);
        IKeyboardTarget& keyboard = GetKeyboardTarget();
        // A key the target refuses goes to the native class; a key it wants never does.
        if (!keyboard.WantsKey(key))
            CallDefault(event);
        else if (Private::NSEventAccess::GetType(nsEvent) == NSEventTypeKeyDown)
            keyboard.OnKeyDown(key);
        else
            keyboard.OnKeyUp(key);
        break;
    }
    case NSEventTypeFlagsChanged: {
        const CWidgetBase* self = this;
        // The native class sees the flags change only after the modifiers were dispatched, and
        // only if the widget survived the dispatch.
        if (DispatchModifiers(event) && StillOwnsView(self, event.GetObject()))
            CallDefault(event);
        break;
    }
    case NSEventTypeScrollWheel: {
        Private::COSXMouseWheelEvent wheel(event);
        GetMouseTarget().OnMouseWheel(wheel);
        break;
    }
    default:
        // Other messages go to the native class only while there is a view.
        if (GetNativeHandle() != nullptr)
            CallDefault(event);
        break;
    }
}

void CWidget::OnTrackingEvent(const Private::COSXNativeNSEvent& event)
{
    const unsigned long type = Private::NSEventAccess::GetType(event.GetNSEvent());
    // Moves are filtered through HitTestPoint, so over a transparent widget the pointer can leave
    // and enter again while still over the view.
    if (type == NSEventTypeMouseMoved)
    {
        Private::COSXMouseEvent mouse(event, m_rightButtonDown, m_leftButtonDown, false);
        if (HitTestPoint(mouse.GetPosition()))
        {
            if (!IsMouseOver())
            {
                // The flag is stored before OnMouseEnter so the target sees the new state; the
                // change is announced afterwards.
                StoreMouseOver(true);
                GetMouseTarget().OnMouseEnter(mouse);
                NotifyMouseOverChanged();
            }
            GetMouseTarget().OnMouseMove(mouse);
        }
        else if (IsMouseOver())
        {
            StoreMouseOver(false);
            GetMouseTarget().OnMouseLeave(mouse);
            NotifyMouseOverChanged();
        }
    }
    else if (type == NSEventTypeMouseExited && IsMouseOver())
    {
        // Leaving the tracking area ends the hover even when the last move was inside. The leave
        // carries a plain event rather than a mouse event.
        StoreMouseOver(false);
        Private::CEvent plain(event);
        GetMouseTarget().OnMouseLeave(plain);
        NotifyMouseOverChanged();
    }
}

void CWidget::OnHitTest(const Private::COSXNativeHitTestEvent& event)
{
    // The native hit test runs first. Only a result that is this very view is reconsidered, so
    // subviews keep their hits.
    CallDefault(event);
    id view = static_cast<id>(GetNativeHandle());
    if (view == nullptr || event.GetResult() != view)
        return;
    // The event's data is the point in the superview's coordinates. It is converted to the view,
    // then to widget coordinates for HitTestPoint.
    const CGPoint inSuperview = *static_cast<const CGPoint*>(event.GetData());
    const CGPoint inView =
        Send<CGPoint, CGPoint, id>(view, Sel("convertPoint:fromView:"), inSuperview, Send<id>(view, Sel("superview")));
    if (!HitTestPoint(OSXGUIUtils::NativePointToViewPoint(view, inView)))
        event.SetResult(nil);
}

void CWidget::OnAcceptsFirstResponder(const Private::COSXNativeBoolReturnEvent& event)
{
    // HasNativeInputTargets is true only when both targets are the native ones; if either has been
    // replaced, the view accepts the focus.
    if (HasNativeInputTargets())
        CallDefault(event);
    else
        event.SetResult(YES);
}

void CWidget::OnBecomeFirstResponder(const Private::COSXNativeBoolReturnEvent& event)
{
    // The target is told first and may set the result; that result stands only while both targets
    // are native.
    GetKeyboardTarget().OnFocusGained(event);
    if (!HasNativeInputTargets())
        event.SetResult(YES);
}

void CWidget::OnResignFirstResponder(const Private::COSXNativeBoolReturnEvent& event)
{
    GetKeyboardTarget().OnFocusLost(event);
    if (!HasNativeInputTargets())
        event.SetResult(YES);
}

void CWidget::OnNativeDestroy(const INativeEvent& event)
{
    // The events target runs while the view is still the widget's; CWidgetBase tears down after
    // it.
    Private::CEvent plain(event);
    GetEventsTarget().OnDestroy(plain);
    CWidgetBase::OnNativeDestroy(event);
}

void CWidget::OnFrameChanged()
{
    // Size comes before position. The position is the frame origin in the superview's coordinates,
    // or (0, 0) without a view.
    Private::COSXSizeEvent size(GetSize());
    GetEventsTarget().OnSize(size);
    id view = static_cast<id>(GetNativeHandle());
    const CGPoint origin = view != nullptr ? Send<CGRect>(view, Sel("frame")).origin : CGPoint{0, 0};
    Private::COSXPositionEvent position(origin);
    GetEventsTarget().OnMove(position);
}

void CWidget::OnEnabledChanged(const Private::COSXNativeBoolEvent& event)
{
    Private::COSXEnableEvent enable(event);
    GetEventsTarget().OnEnable(enable);
}

// ---- for derived widgets

bool CWidget::CreateView(void* parentView, Class superclass, const char* name)
{
    // An existing view is destroyed first, so a widget holds at most one view at a time.
    if (GetNativeHandle() != nullptr)
        DestroyNative();
    const Core::C2DRectangle frame(GetPositionInParent(), GetSize());
    Class cls = GetRuntimeClass(superclass, name);
    if (cls == nullptr)
        return false;
    // AsView gives null for something that is not a view. The instance is still made, then
    // released below.
    id parent = static_cast<id>(OSXGUIUtils::AsView(parentView));

    // This is alloc and init done by hand; the stored frame is converted into the parent's native
    // coordinates.
    id view = class_createInstance(cls, 0);
    view = Send<id, CGRect>(view, Sel("initWithFrame:"), OSXGUIUtils::ViewRectToNativeRect(parent, frame));
    if (view == nullptr)
        return false;
    // Both variables are set before the first messages, so the added methods can reach the widget
    // once the view is its own.
    object_setInstanceVariable(view, kWidgetBaseMemberName, static_cast<CWidgetBase*>(this));
    object_setInstanceVariable(view, kWidgetMemberName, this);
    // The stored visibility is applied before the view joins its parent.
    Send<void, BOOL>(view, Sel("setHidden:"), IsVisible() ? NO : YES);
    // The view is not the widget's yet: the enable notice reaches the events target, while
    // the native setEnabled: does not run.
    if (Send<BOOL, SEL>(view, Sel("respondsToSelector:"), Sel("setEnabled:")))
        Send<void, bool>(view, Sel("setEnabled:"), IsEnabled());
    if (parent == nullptr)
    {
        // Not the widget's view: its dealloc reaches the native class.
        Send<void>(view, Sel("release"));
        return false;
    }
    // The superview retains the view. The reference from init is given up at the end, leaving the
    // superview as the only holder.
    Send<void, id>(parent, Sel("addSubview:"), view);

    // Only now: a view the widget calls its own is one that its superview holds.
    SetNativeHandle(view);
    // The enable notice above could not reach the native class, so a widget disabled before
    // its view existed would come up enabled and take clicks: disable the native side
    // directly, past the widget's own handler (the events target has had its notice).
    // The view's class answers setEnabled: for every superclass; only a native class that
    // has it (a control) is told.
    if (!IsEnabled() && GetSuperclass() != nullptr && class_respondsToSelector(GetSuperclass(), Sel("setEnabled:")))
    {
        objc_super super = {view, GetSuperclass()};
        SendSuper<void, BOOL>(&super, Sel("setEnabled:"), NO);
    }
    // Setting the stored opacity again pushes it to the new view.
    SetOpacity(GetOpacity());
    BindToThread(static_cast<id>(OSXGUIUtils::GetCurrentThread()));

    // When OnCreate refuses, the view is destroyed and the observers and size notices are skipped.
    Private::COSXOpenEvent open(frame);
    if (OnNativeCreate(open))
    {
        InstallObservers();
        SetLastSize(GetSize());
        OnFrameChangedNotification();
        NotifySizeChanged();
    }
    else
    {
        DestroyNative();
    }
    // The superview keeps the view; a refused one goes with this release.
    Send<void>(view, Sel("release"));
    // True only when the view survived OnCreate; a refused view has no handle any more.
    return GetNativeHandle() != nullptr;
}

// ---- private

bool CWidget::DispatchModifiers(const Private::COSXNativeNSEvent& event)
{
    const CWidgetBase* self = this;
    const unsigned long flags = Private::NSEventAccess::GetModifierFlags(event.GetNSEvent());
    struct Modifier
    {
        unsigned long flag;
        int key;
    };
    // Option first, as the key translation tests it first.
    for (const Modifier& modifier :
         {Modifier{NSEventModifierFlagOption, kOptionKey}, Modifier{NSEventModifierFlagShift, kShiftKey}})
    {
        // An unchanged modifier is skipped: flags with Shift newly set and Option unchanged give a
        // single key-down, for code 5.
        if ((flags & modifier.flag) == (m_modifierFlags & modifier.flag))
            continue;
        Private::COSXModifierKeyEvent key(event, modifier.key);
        IKeyboardTarget& keyboard = GetKeyboardTarget();
        // A modifier change the target refuses is passed over without telling it.
        if (!keyboard.WantsKey(key))
            continue;
        if ((flags & modifier.flag) != 0)
            keyboard.OnKeyDown(key);
        else
            keyboard.OnKeyUp(key);
        // The widget may be gone, so this returns at once without storing the flags or touching
        // any member.
        if (!StillOwnsView(self, event.GetObject()))
            return false;
    }
    // The flags are stored after all modifiers were handled, refused changes included, so the next
    // message compares against these.
    m_modifierFlags = flags;
    return true;
}

bool CWidget::HasNativeInputTargets()
{
    // Addresses are compared: a derived widget that returns its own target for either getter makes
    // this false.
    return &GetKeyboardTarget() == &m_nativeKeyboardTarget && &GetMouseTarget() == &m_nativeMouseTarget;
}

} // namespace Tavro::GUI
