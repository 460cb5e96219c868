/*
 * Implements the windowless light widget. It sits in a tree under a host widget and is painted by
 * an inner recursive drawer: first its own drawer, then its visible children. Inner mouse and
 * keyboard targets pass input to the overridable targets and then raise the input event. Changes
 * to position, visibility, opacity and children become invalidated rectangles that climb the
 * parent chain, shifted into each parent and cut by opaque later siblings, until the root hands
 * them to its host. Only a root stores the host and the input manager; other widgets ask their
 * parent.
 */
#include "Tavro/GUI/CLightWidget.h"

#include "Tavro/Containers/TStd2WaysIterator.h"
#include "Tavro/GUI/CResourcesManager.h"
#include "Tavro/GUI/IInputManager.h"
#include "Tavro/GUI/IKeyEvent.h"
#include "Tavro/GUI/IMouseEvent.h"
#include "Tavro/GUI/IMouseWheelEvent.h"
#include "Tavro/GUI/IWidget.h"
#include "Tavro/GUI/LightWidgetFunctions.h"
#include "Tavro/GUI/WidgetFunctions.h"
#include "Tavro/Graphics/CDIBBitmap.h"
#include "Tavro/Graphics/CSimple2DRegion.h"
#include "Tavro/Graphics/IAdaptedDrawSurface.h"

#include <algorithm>
#include <cmath>

namespace Tavro::GUI {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

namespace {

// Owning handle for the heap iterators that CreateChildrenIterator returns.
typedef std::unique_ptr<Containers::TI2WaysIterator<ILightWidget>> ChildIterator;

// The drawer's own area, with its origin at (0, 0) in the widget's coordinates.
C2DRectangle DrawerRectangle(Graphics::I2DGraphics& graphics)
{
    return C2DRectangle(C2DPoint(0, 0), graphics.GetSize());
}

// The rectangle a widget covers in its parent.
C2DRectangle AreaInParent(ILightWidget& widget)
{
    return C2DRectangle(widget.GetPosition(), widget.GetGraphics()->GetSize());
}

// int(opacity x 255 + 0.5) in single precision, held to the byte the surface takes: the
// opacity is stored unclamped, and a negative one must not wrap into an almost opaque blend.
int AlphaOf(float opacity)
{
    // Example: opacity 0.5 gives 128.0 and alpha 128; -0.1 gives -25.0 and alpha 0; 1.2 gives
    // 306.5 and alpha 255.
    const float scaled = opacity * 255.0f + 0.5f;
    // Written as a negated comparison, so that a NaN also yields 0.
    if (!(scaled > 0.0f))
        return 0;
    if (scaled >= 255.0f)
        return 255;
    return int(scaled);
}

} // namespace

// ---- recursive graphics ----------------------------------------------------------------------

CLightWidget::CRecursiveGraphics::CRecursiveGraphics(CLightWidget* owner)
    : m_owner(owner),
      m_ownerInvalidatedCommand(this, &CRecursiveGraphics::OnOwnerInvalidated)
{
    // Every invalidation of the owner marks the buffer dirty and is passed on as this drawer's own
    // redraw request.
    m_owner->m_invalidateRectEvent.AddListener(&m_ownerInvalidatedCommand);
}

CLightWidget::CRecursiveGraphics::~CRecursiveGraphics()
{
    // Detached so that the owner's event no longer holds a command that dies with this object.
    m_owner->m_invalidateRectEvent.DetachListener(&m_ownerInvalidatedCommand);
}

void CLightWidget::CRecursiveGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* clip)
{
    // A hidden widget paints nothing, and none of its children either.
    if (!m_owner->IsVisible())
        return;

    const C2DSize size = m_owner->GetGraphics()->GetSize();
    const C2DRectangle bounds(C2DPoint(0, 0), size);
    // A buffered picture is always painted whole, so that any part of it can be copied later.
    std::unique_ptr<Graphics::ISimple2DRegion> ownRegion;
    const Graphics::ISimple2DRegion* region = clip;
    if (clip == nullptr || m_buffered)
    {
        ownRegion = std::make_unique<Graphics::CSimple2DRegion>(bounds);
        region = ownRegion.get();
    }

    surface.SaveState();
    // The surface is clipped to the caller's clip, not to the widened region: a buffered paint
    // draws everything offscreen but puts only the requested part on screen.
    surface.IntersectClip(clip != nullptr ? clip->GetBounds() : bounds);
    const int alpha = AlphaOf(m_owner->m_opacity);
    // The direct path, for unbuffered and fully opaque widgets, draws straight onto the surface.
    // Every other widget goes through the offscreen bitmap.
    if (!m_buffered && alpha == 255)
    {
        DrawContent(surface, *region);
    }
    else
    {
        // The bitmap follows the widget's size. A new 32-bit bitmap holds nothing yet, so it is
        // marked dirty.
        if (!m_bitmap || m_bitmap->GetSize() != size)
        {
            m_bitmap.reset();
            m_bitmap = std::make_unique<Graphics::CDIBBitmap>(size, 32);
            m_dirty = true;
        }
        // An unbuffered translucent widget redraws its bitmap on every paint; a buffered one does
        // so only after an invalidation or a resize.
        if (m_dirty || !m_buffered)
        {
            // Only a transparent owner's bitmap is cleared before repainting, so that its earlier
            // picture does not show through.
            if (m_owner->IsTransparent())
                m_bitmap->Clear();
            std::unique_ptr<Graphics::IAdaptedDrawSurface> offscreen(m_bitmap->NewDrawSurface());
            // If no offscreen surface could be made, the bitmap stays dirty and the next paint
            // tries again.
            if (offscreen)
            {
                DrawContent(*offscreen, *region);
                offscreen.reset();
                m_dirty = false;
            }
        }
        // Only the part inside both the clip and the bounds is copied, at the same place in source
        // and destination. Example: a clip of (10, 10, 50, 50) on a 40x40 widget copies from (10,
        // 10) with an extent of 30x30.
        const C2DRectangle copied = clip != nullptr ? clip->GetIntersectionBounds(bounds) : bounds;
        const C2DPoint origin(copied.x, copied.y);
        const C2DSize extent(copied.cx, copied.cy);
        // An owner that is not transparent has an opacity of at least 1, and so alpha 255. It
        // reaches this branch only when buffered, and a plain copy is enough.
        if (m_owner->IsTransparent())
            surface.DrawAlphaBitmap(*m_bitmap, origin, origin, extent, static_cast<unsigned char>(alpha));
        else
            surface.DrawBitmap(*m_bitmap, origin, origin, extent);
    }
    ownRegion.reset();
    surface.RestoreState();
}

void CLightWidget::CRecursiveGraphics::DrawContent(Graphics::IDrawSurface& surface,
                                                   const Graphics::ISimple2DRegion& region)
{
    // The owner's drawer paints first, then each visible child in list order, so later children
    // appear above earlier ones.
    m_owner->GetGraphics()->Draw(surface, &region);
    ChildIterator children(m_owner->CreateChildrenIterator());
    for (children->First(); !children->IsDone(); children->Next())
    {
        ILightWidget* child = children->Current();
        if (!child->IsVisible())
            continue;
        const C2DPoint position = child->GetPosition();
        // Each child gets its own copy of the region, moved into the child's coordinates and cut
        // to its drawer. Example: region (0, 0, 100, 100) and a 50x50 child at (80, 20) give (0,
        // 0, 20, 50).
        std::unique_ptr<Graphics::ISimple2DRegion> part(region.Clone());
        if (!part)
            continue;
        part->Offset(C2DPoint(-position.x, -position.y));
        part->Intersect(DrawerRectangle(*child->GetGraphics()));
        if (part->IsEmpty())
            continue;
        // The origin is moved to the child for its paint and moved back afterwards, so each child
        // draws in its own coordinates.
        surface.MoveOrigin(position);
        child->GetRecursiveGraphics()->Draw(surface, part.get());
        surface.MoveOrigin(C2DPoint(-position.x, -position.y));
    }
}

bool CLightWidget::CRecursiveGraphics::HitTest(const C2DPoint& point)
{
    // True when the owner's drawer, or any child tested in that child's coordinates, accepts the
    // point.
    if (m_owner->GetGraphics()->HitTest(point))
        return true;
    ChildIterator children(m_owner->CreateChildrenIterator());
    for (children->First(); !children->IsDone(); children->Next())
    {
        ILightWidget* child = children->Current();
        const C2DPoint position = child->GetPosition();
        if (child->GetRecursiveGraphics()->HitTest(C2DPoint(point.x - position.x, point.y - position.y)))
            return true;
    }
    return false;
}

Core::TIArgEventProvider<const C2DRectangle&>& CLightWidget::CRecursiveGraphics::GetRedrawEvent()
{
    return m_redrawEvent;
}

// Asks only the owner's drawer; the owner's own IsTransparent also takes opacity into account.
bool CLightWidget::CRecursiveGraphics::IsTransparent()
{
    return m_owner->GetGraphics()->IsTransparent();
}

void CLightWidget::CRecursiveGraphics::SetSize(const C2DSize& size)
{
    m_owner->GetGraphics()->SetSize(size);
}

C2DSize CLightWidget::CRecursiveGraphics::GetSize() const
{
    return m_owner->GetGraphics()->GetSize();
}

Core::IEventProvider& CLightWidget::CRecursiveGraphics::GetSizeChangedEvent() const
{
    return m_owner->GetGraphics()->GetSizeChangedEvent();
}

void CLightWidget::CRecursiveGraphics::SetBuffered(bool buffered)
{
    if (buffered == m_buffered)
        return;
    m_buffered = buffered;
    // Turning buffering off frees the bitmap; the next translucent paint builds a new one.
    if (!m_buffered)
        m_bitmap.reset();
    // An unbuffered paint may have left only the clipped part in the bitmap.
    m_dirty = true;
}

void CLightWidget::CRecursiveGraphics::OnOwnerInvalidated(const C2DRectangle& rectangle)
{
    // Any invalidated rectangle, even a small one, marks the whole buffer dirty, so the next
    // buffered paint redraws it entirely.
    m_dirty = true;
    m_redrawEvent.Notify(rectangle);
}

// ---- internal mouse target -------------------------------------------------------------------

void CLightWidget::CLightMouseTarget::SetMouseOver(bool over)
{
    m_mouseOver = over;
    // The owner's state is recomputed at once, so that mouse-over shows in the state value.
    m_owner->UpdateState();
}

void CLightWidget::CLightMouseTarget::OnLeftButtonDown(const IMouseEvent& event)
{
    // A press marks the pointer as over, then passes the event to the owner's target and to the
    // input listeners, and only then takes the focus.
    SetMouseOver(true);
    m_owner->GetMouseTarget()->OnLeftButtonDown(event);
    m_owner->m_inputEvent.Notify(event);
    m_owner->SetFocus(true);
}

void CLightWidget::CLightMouseTarget::OnLeftButtonUp(const IMouseEvent& event)
{
    m_owner->GetMouseTarget()->OnLeftButtonUp(event);
    m_owner->m_inputEvent.Notify(event);
}

void CLightWidget::CLightMouseTarget::OnLeftClick(const IMouseEvent& event)
{
    m_owner->GetMouseTarget()->OnLeftClick(event);
    m_owner->m_inputEvent.Notify(event);
}

void CLightWidget::CLightMouseTarget::OnLeftDoubleClick(const IMouseEvent& event)
{
    m_owner->GetMouseTarget()->OnLeftDoubleClick(event);
    m_owner->m_inputEvent.Notify(event);
}

void CLightWidget::CLightMouseTarget::OnRightButtonDown(const IMouseEvent& event)
{
    SetMouseOver(true);
    m_owner->GetMouseTarget()->OnRightButtonDown(event);
    m_owner->m_inputEvent.Notify(event);
    m_owner->SetFocus(true);
}

void CLightWidget::CLightMouseTarget::OnRightButtonUp(const IMouseEvent& event)
{
    m_owner->GetMouseTarget()->OnRightButtonUp(event);
    m_owner->m_inputEvent.Notify(event);
}

void CLightWidget::CLightMouseTarget::OnRightClick(const IMouseEvent& event)
{
    m_owner->GetMouseTarget()->OnRightClick(event);
    m_owner->m_inputEvent.Notify(event);
}

void CLightWidget::CLightMouseTarget::OnRightDoubleClick(const IMouseEvent& event)
{
    m_owner->GetMouseTarget()->OnRightDoubleClick(event);
    m_owner->m_inputEvent.Notify(event);
}

void CLightWidget::CLightMouseTarget::OnMouseEnter(const IMouseEvent& event)
{
    SetMouseOver(true);
    m_owner->GetMouseTarget()->OnMouseEnter(event);
    m_owner->m_inputEvent.Notify(event);
    // Enter and leave also raise the mouse-over event, after the input event.
    m_owner->m_mouseOverChangedEvent.Notify();
    // With auto-focus on, entering the widget takes the focus only when its host is in the key
    // window.
    if (!m_autoFocus)
        return;
    IWidget* host = m_owner->GetHostWidget();
    if (host != nullptr && IsInKeyWindow(*host))
        m_owner->SetFocus(true);
}

void CLightWidget::CLightMouseTarget::OnMouseMove(const IMouseEvent& event)
{
    m_owner->GetMouseTarget()->OnMouseMove(event);
    m_owner->m_inputEvent.Notify(event);
}

void CLightWidget::CLightMouseTarget::OnMouseHover(const IMouseEvent& event)
{
    SetMouseOver(true);
    m_owner->GetMouseTarget()->OnMouseHover(event);
    m_owner->m_inputEvent.Notify(event);
    // Hover also reports the pointer position to the point listeners.
    m_owner->m_pointEvent.Notify(event.GetPosition());
}

void CLightWidget::CLightMouseTarget::OnMouseLeave(const IEvent& event)
{
    SetMouseOver(false);
    m_owner->GetMouseTarget()->OnMouseLeave(event);
    m_owner->m_inputEvent.Notify(event);
    m_owner->m_mouseOverChangedEvent.Notify();
}

void CLightWidget::CLightMouseTarget::OnMouseDrag(const IMouseEvent& event)
{
    m_owner->GetMouseTarget()->OnMouseDrag(event);
    m_owner->m_inputEvent.Notify(event);
}

void CLightWidget::CLightMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
    m_owner->GetMouseTarget()->OnMouseWheel(event);
    m_owner->m_inputEvent.Notify(event);
}

// ---- internal keyboard target ----------------------------------------------------------------

void CLightWidget::CLightKeyboardTarget::OnKeyDown(const IKeyEvent& event)
{
    m_owner->GetKeyboardTarget()->OnKeyDown(event);
    m_owner->m_inputEvent.Notify(event);
}

void CLightWidget::CLightKeyboardTarget::OnKeyUp(const IKeyEvent& event)
{
    m_owner->GetKeyboardTarget()->OnKeyUp(event);
    m_owner->m_inputEvent.Notify(event);
}

void CLightWidget::CLightKeyboardTarget::OnModifierKey(const IKeyEvent& event)
{
    m_owner->GetKeyboardTarget()->OnModifierKey(event);
    m_owner->m_inputEvent.Notify(event);
}

bool CLightWidget::CLightKeyboardTarget::WantsKey(const IKeyEvent& event)
{
    // The answer is taken before the input listeners hear the query, and it is returned unchanged.
    const bool wanted = m_owner->GetKeyboardTarget()->WantsKey(event);
    m_owner->m_inputEvent.Notify(event);
    return wanted;
}

void CLightWidget::CLightKeyboardTarget::OnFocusGained(const IEvent& event)
{
    // The state is recomputed first; then the owner's target, the input listeners and the focus
    // listeners hear the event, in that order.
    m_owner->UpdateState();
    m_owner->GetKeyboardTarget()->OnFocusGained(event);
    m_owner->m_inputEvent.Notify(event);
    m_owner->m_focusChangedEvent.Notify();
}

void CLightWidget::CLightKeyboardTarget::OnFocusLost(const IEvent& event)
{
    m_owner->UpdateState();
    m_owner->GetKeyboardTarget()->OnFocusLost(event);
    m_owner->m_inputEvent.Notify(event);
    m_owner->m_focusChangedEvent.Notify();
}

// ---- light widget: life cycle ----------------------------------------------------------------

CLightWidget::CLightWidget()
    : m_cursor(CResourcesManager::CreateDefaultCursor()),
      m_invalidateRectCommand(this, &IWidgetBase::InvalidateRect)
{
}

CLightWidget::~CLightWidget()
{
    // Leave the tree before anything else: a parent or an input manager that kept this
    // widget would later reach freed memory. Only the light-widget part is left here, so
    // the parent is not asked for this widget's size (its drawer is gone).
    if (m_parent != nullptr)
    {
        // Only a CLightWidget parent can drop the entry without asking this widget for its size; a
        // parent of any other kind is just unlinked.
        if (auto* parent = dynamic_cast<CLightWidget*>(m_parent))
            parent->ForgetDestroyedChild(this);
        m_parent = nullptr;
    }
    else
    {
        LeaveHost();
    }
    // By now this widget has neither a parent nor a host, so its InvalidateRect calls stop at the
    // visibility check and never reach its own drawer.
    RemoveAllChildren();
}

// ---- enabled state ---------------------------------------------------------------------------

bool CLightWidget::IsEnabled() const
{
    return m_enabled;
}

Core::IEventProvider& CLightWidget::GetEnabledChangedEvent() const
{
    return m_enabledChangedEvent;
}

void CLightWidget::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    // The state is updated before the listeners run, so they read the new state.
    UpdateState();
    m_enabledChangedEvent.Notify();
}

// ---- object ----------------------------------------------------------------------------------

void* CLightWidget::GetNativeWindow() const
{
    IWidget* host = GetHostWidget();
    return host != nullptr ? host->GetNativeWindow() : nullptr;
}

void CLightWidget::Show(bool show)
{
    if (show == m_visible)
        return;
    // The widget is invalidated while it is visible on each side of the change: hiding repaints
    // the area it leaves, and showing repaints the area it now covers. InvalidateRect ignores any
    // call made while the widget is hidden.
    if (m_visible)
        Invalidate();
    m_visible = show;
    if (m_visible)
        Invalidate();
    m_visibilityChangedEvent.Notify();
}

bool CLightWidget::IsVisible() const
{
    return m_visible;
}

bool CLightWidget::IsReallyVisible() const
{
    if (!m_visible)
        return false;
    IWidget* host = GetHostWidget();
    return host != nullptr && host->IsReallyVisible();
}

Core::IEventProvider& CLightWidget::GetVisibilityChangedEvent() const
{
    return m_visibilityChangedEvent;
}

void CLightWidget::SetPosition(const C2DPoint& position)
{
    if (position == m_position)
        return;
    // Both the old area and the new area are repainted; a widget that is not really visible only
    // records the position.
    if (IsReallyVisible())
    {
        Invalidate();
        m_position = position;
        Invalidate();
    }
    else
    {
        m_position = position;
    }
    m_positionChangedEvent.Notify();
}

void CLightWidget::Move(const C2DPoint& offset)
{
    if (offset == C2DPoint(0, 0))
        return;
    // Example: a widget at (10, 5) moved by (3, -2) ends at (13, 3).
    SetPosition(C2DPoint(m_position.x + offset.x, m_position.y + offset.y));
}

C2DPoint CLightWidget::GetPosition() const
{
    return m_position;
}

void CLightWidget::BringToFront()
{
    // Removing the widget and adding it again appends it to the end of the parent's list, where it
    // paints last and so on top.
    ILightWidget* parent = m_parent;
    if (parent == nullptr)
        return;
    // Moving within the list is no departure from the tree: focus and capture stay.
    auto* lightParent = dynamic_cast<CLightWidget*>(parent);
    // A CLightWidget parent removes the entry without telling the input manager. Any other parent
    // goes through RemoveChild. The ownership returned is handed back to AddChild unchanged.
    const int ownership =
        lightParent != nullptr ? lightParent->RemoveChildEntry(this, false) : parent->RemoveChild(this);
    parent->AddChild(this, ownership);
    if (IsReallyVisible())
        Invalidate();
}

bool CLightWidget::IsTransparent() const
{
    // An opacity below 1 makes the widget transparent even when its drawer is opaque.
    return Self()->GetDisplayGraphics()->IsTransparent() || m_opacity < 1.0f;
}

void CLightWidget::SetFocus(bool focus)
{
    IInputManager* manager = GetInputManager();
    if (manager == nullptr)
        return;
    // Clearing the focus takes it away only when this widget holds it; another widget's focus is
    // left alone.
    if (focus)
        manager->SetFocus(this);
    else if (manager->GetFocus() == this)
        manager->SetFocus(nullptr);
}

bool CLightWidget::HasFocus() const
{
    IInputManager* manager = GetInputManager();
    return manager != nullptr && manager->GetFocus() == this;
}

Core::IEventProvider& CLightWidget::GetFocusChangedEvent() const
{
    return m_focusChangedEvent;
}

void CLightWidget::SetOpacity(float opacity)
{
    // NaN is ignored. Any other value, even one outside 0 to 1, is stored as given and is held to
    // the byte range only when painted.
    if (std::isnan(opacity) || opacity == m_opacity)
        return;
    m_opacity = opacity;
    if (IsReallyVisible())
        Invalidate();
    m_opacityChangedEvent.Notify();
}

float CLightWidget::GetOpacity() const
{
    return m_opacity;
}

Core::IEventProvider& CLightWidget::GetOpacityChangedEvent() const
{
    return m_opacityChangedEvent;
}

Core::TArgEventProvider<const IEvent&>& CLightWidget::GetEventProvider()
{
    return m_inputEvent;
}

// ---- widget base -----------------------------------------------------------------------------

void CLightWidget::SetAutoFocus(bool autoFocus)
{
    if (autoFocus == m_internalMouseTarget.m_autoFocus)
        return;
    m_internalMouseTarget.m_autoFocus = autoFocus;
    // Switching auto-focus on while the pointer is already over the widget takes the focus at
    // once, without waiting for the next enter.
    if (autoFocus && IsMouseOver())
        SetFocus(true);
}

bool CLightWidget::IsAutoFocus() const
{
    return m_internalMouseTarget.m_autoFocus;
}

bool CLightWidget::IsMouseOver() const
{
    return m_internalMouseTarget.m_mouseOver;
}

bool CLightWidget::HitTest(const C2DPoint& point) const
{
    // Only the display drawer is tested here; the children are not.
    return Self()->GetDisplayGraphics()->HitTest(point);
}

Core::TArgEventProvider<const C2DPoint&>& CLightWidget::GetPointEventProvider()
{
    return m_pointEvent;
}

Core::IEventProvider& CLightWidget::GetMouseOverChangedEvent() const
{
    return m_mouseOverChangedEvent;
}

void CLightWidget::SetMouseSensitive(bool sensitive)
{
    m_mouseSensitive = sensitive;
}

bool CLightWidget::IsMouseSensitive() const
{
    return m_mouseSensitive;
}

void CLightWidget::InvalidateRect(const C2DRectangle& rectangle)
{
    // A width or height below 0 is as empty as 0: a sibling that covers the rectangle and
    // reaches past it leaves a negative height, which must not travel on to the host.
    if (rectangle.cx <= 0 || rectangle.cy <= 0 || !IsReallyVisible())
        return;

    // A root hands the rectangle to its host unchanged; a widget below a root passes it on to its
    // parent.
    if (m_parent == nullptr)
    {
        if (m_host != nullptr)
            m_host->InvalidateRect(rectangle);
    }
    else
    {
        ILightWidget* parent = m_parent;
        // The rectangle is shifted by this widget's position into the parent's coordinates and cut
        // to the parent's drawer. Example: (0, 0, 20, 20) at position (90, 0) in a 100-wide parent
        // becomes (90, 0, 10, 20).
        C2DRectangle inParent(rectangle.x + m_position.x, rectangle.y + m_position.y, rectangle.cx, rectangle.cy);
        inParent = inParent.GetIntersection(DrawerRectangle(*parent->GetGraphics()));
        // Opaque siblings painted after this widget hide part of it.
        bool above = false;
        ChildIterator siblings(parent->CreateChildrenIterator());
        for (siblings->First(); !siblings->IsDone(); siblings->Next())
        {
            ILightWidget* sibling = siblings->Current();
            // Siblings that come before this one in the list lie beneath it and are skipped; only
            // those after it can cover it.
            if (!above)
            {
                above = sibling == this;
                continue;
            }
            if (sibling->IsVisible() && !sibling->IsTransparent())
                inParent.Subtract(AreaInParent(*sibling));
        }
        siblings.reset();
        parent->InvalidateRect(inParent);
    }

    // Listeners hear the rectangle in this widget's own coordinates, after the parent chain has
    // been told; the recursive drawer relies on this to mark its buffer dirty.
    m_invalidateRectEvent.Notify(rectangle);
    m_invalidatedEvent.Notify();
}

void CLightWidget::Invalidate()
{
    InvalidateRect(DrawerRectangle(*GetGraphics()));
}

void CLightWidget::SetCursor(const ICursor* cursor)
{
    // Cloned first: the cursor given may be the one kept.
    std::unique_ptr<ICursor> clone(cursor != nullptr ? cursor->Clone() : nullptr);
    // Null clears the cursor. The cursor kept before is deleted when it is replaced.
    m_cursor = std::move(clone);
}

ICursor* CLightWidget::GetCursor() const
{
    return m_cursor.get();
}

C2DPoint CLightWidget::GetHostPosition() const
{
    // Adds up the positions of every ancestor, the root included. Example: (5, 5) inside a parent
    // at (10, 0), which sits in a root at (2, 3), gives (17, 8).
    C2DPoint position = m_position;
    for (ILightWidget* ancestor = m_parent; ancestor != nullptr; ancestor = ancestor->GetParent())
        position += ancestor->GetPosition();
    return position;
}

// ---- light widget ----------------------------------------------------------------------------

IWidget* CLightWidget::GetHostWidget() const
{
    // Only a root stores its host and its input manager; every other widget asks up the parent
    // chain.
    return m_parent != nullptr ? m_parent->GetHostWidget() : m_host;
}

IInputManager* CLightWidget::GetInputManager() const
{
    return m_parent != nullptr ? m_parent->GetInputManager() : m_inputManager;
}

void CLightWidget::AttachToHost(IWidget* host, IInputManager* inputManager)
{
    // Attaching makes this widget a root, so any parent drops it first.
    if (m_parent != nullptr)
    {
        m_parent->RemoveChild(this);
        m_parent = nullptr;
    }
    // The former input manager forgets this widget only when the manager changes; reattaching to
    // the same manager keeps what it holds for this widget.
    if (m_inputManager != nullptr && m_inputManager != inputManager)
        m_inputManager->OnLightWidgetRemoved(*this);
    m_host = host;
    m_inputManager = inputManager;
}

ILightWidget* CLightWidget::GetParent() const
{
    return m_parent;
}

void CLightWidget::SetParent(ILightWidget* parent, int ownership)
{
    // A widget with a stored host is a root; whatever happens next it is no longer that.
    LeaveHost();
    // Setting the same parent again stops here, which ends the mutual calls between SetParent and
    // AddChild.
    if (parent == m_parent)
        return;
    if (m_parent != nullptr)
        m_parent->RemoveChild(this);
    // The link is set before AddChild runs, so that the parent's inner SetParent call finds it
    // already equal and returns.
    m_parent = parent;
    if (parent != nullptr)
        parent->AddChild(this, ownership);
}

void CLightWidget::AddChild(ILightWidget* child, int ownership)
{
    // Null and the widget itself are refused.
    if (child == nullptr || child == this)
        return;
    // Joining through SetParent makes the inner AddChild append the child; this call then
    // finds it and only confirms the flag.
    child->SetParent(this, ownership);
    for (auto entry = m_children.rbegin(); entry != m_children.rend(); ++entry)
    {
        if ((*entry)->Get() == child)
        {
            (*entry)->SetOwned(ownership);
            return;
        }
    }
    m_children.push_back(new CChildHolder(child, ownership));
    // The new child's area is repainted, in this widget's coordinates.
    InvalidateRect(AreaInParent(*child));
}

int CLightWidget::RemoveChild(ILightWidget* child)
{
    return RemoveChildEntry(child, true);
}

int CLightWidget::RemoveChildEntry(ILightWidget* child, bool announce)
{
    const auto find = [this, child] {
        return std::find_if(m_children.begin(), m_children.end(),
                            [child](const CChildHolder* holder) { return holder->Get() == child; });
    };
    auto entry = find();
    // For null, or for a child that is not in the list, nothing happens and 0 is returned.
    if (child == nullptr || entry == m_children.end())
        return 0;
    if (announce)
    {
        if (IInputManager* manager = GetInputManager())
        {
            // The child hears that the pointer and the focus left it; what it does then may
            // change this list, so the entry is looked for again.
            manager->OnLightWidgetLeaving(*child);
            entry = find();
            if (entry == m_children.end())
                return 0;
        }
    }
    CChildHolder* holder = *entry;
    // Ownership passes to the caller: the holder's flag is cleared and its former value is
    // returned.
    const int ownership = holder->GetOwned();
    holder->SetOwned(0);
    m_children.erase(entry);
    // The area is measured while the child is still linked, so that the old place can be
    // repainted.
    const C2DRectangle former = AreaInParent(*child);
    // Unlinking goes through the child's SetParent. Its own RemoveChild call no longer finds an
    // entry and returns 0.
    child->SetParent(nullptr, 1);
    InvalidateRect(former);
    delete holder;
    return ownership;
}

void CLightWidget::ForgetDestroyedChild(ILightWidget* child)
{
    auto entry = std::find_if(m_children.begin(), m_children.end(),
                              [child](const CChildHolder* holder) { return holder->Get() == child; });
    if (entry == m_children.end())
        return;
    // The manager is told that the child is gone rather than leaving, because the child is already
    // being destroyed.
    if (IInputManager* manager = GetInputManager())
        manager->OnLightWidgetRemoved(*child);
    CChildHolder* holder = *entry;
    holder->SetOwned(0);
    m_children.erase(entry);
    delete holder;
    // The child's size went with its drawer: repaint all of this widget instead.
    Invalidate();
}

void CLightWidget::RemoveAllChildren()
{
    // Taken out of the list first, so that nothing reached from a child (its destructor, an
    // invalidation of its own children) walks entries that are already freed.
    std::list<CChildHolder*> entries;
    entries.swap(m_children);
    for (CChildHolder* holder : entries)
    {
        ILightWidget* child = holder->Get();
        // Each child's area is repainted before the child is unlinked.
        InvalidateRect(AreaInParent(*child));
        if (IInputManager* manager = GetInputManager())
            manager->OnLightWidgetRemoved(*child);
        // Owned or not, the child no longer points here: a borrowed one may outlive this
        // widget, and an owned one must not climb back into it while it is destroyed.
        child->SetParent(nullptr, 1);
        delete holder;
    }
}

Containers::TI2WaysIterator<ILightWidget>* CLightWidget::CreateChildrenIterator()
{
    // The caller owns the returned iterator.
    return new Containers::TStd2WaysIterator<ILightWidget>(m_children);
}

// Size, hit testing and transparency read this drawer, while painting and invalidation use
// GetGraphics. The two are the same unless a subclass overrides this method.
Graphics::I2DGraphics* CLightWidget::GetDisplayGraphics()
{
    return GetGraphics();
}

Graphics::I2DGraphics* CLightWidget::GetRecursiveGraphics()
{
    return &m_recursiveGraphics;
}

IKeyboardTarget* CLightWidget::GetInternalKeyboardTarget()
{
    return &m_internalKeyboardTarget;
}

IMouseTarget* CLightWidget::GetInternalMouseTarget()
{
    return &m_internalMouseTarget;
}

Core::TIValue<IWidgetBase::EWidgetState>& CLightWidget::GetStateValue()
{
    return m_state;
}

void CLightWidget::SetBuffered(bool buffered)
{
    m_recursiveGraphics.SetBuffered(buffered);
}

bool CLightWidget::IsBuffered() const
{
    return m_recursiveGraphics.IsBuffered();
}

// ---- own operations --------------------------------------------------------------------------

C2DPoint CLightWidget::GetScreenPosition() const
{
    return GetLightWidgetScreenPosition(*Self());
}

Core::IEventProvider& CLightWidget::GetInvalidateEvent() const
{
    return m_invalidatedEvent;
}

Core::TArgEventProvider<const C2DRectangle&>& CLightWidget::GetInvalidateRectEvent()
{
    return m_invalidateRectEvent;
}

void CLightWidget::SetSize(const C2DSize& size)
{
    GetGraphics()->SetSize(size);
}

C2DSize CLightWidget::GetSize() const
{
    return Self()->GetDisplayGraphics()->GetSize();
}

Core::IEventProvider& CLightWidget::GetSizeChangedEvent() const
{
    return m_sizeChangedEvent;
}

IKeyboardTarget* CLightWidget::GetKeyboardTarget()
{
    // The default targets do not handle input. Subclasses override these methods, and the inner
    // targets reach them through these virtual calls every time.
    return &m_defaultKeyboardTarget;
}

IMouseTarget* CLightWidget::GetMouseTarget()
{
    return &m_defaultMouseTarget;
}

Core::IEventProvider& CLightWidget::GetPositionChangedEvent() const
{
    return m_positionChangedEvent;
}

// ---- connection to the drawer ----------------------------------------------------------------

void CLightWidget::ConnectToGraphics()
{
    Graphics::I2DGraphics* graphics = GetGraphics();
    // Must run once GetGraphics can return the drawer, so from the constructor of the class that
    // holds it. The drawer's redraw rectangles then reach InvalidateRect.
    graphics->GetRedrawEvent().AddListener(&m_invalidateRectCommand);
    graphics->GetSizeChangedEvent().AttachListener(&m_invalidateCommand);
}

void CLightWidget::DisconnectFromGraphics()
{
    Graphics::I2DGraphics* graphics = GetGraphics();
    // Must run while the drawer still exists, so from the destructor of the class that holds it.
    graphics->GetRedrawEvent().DetachListener(&m_invalidateRectCommand);
    graphics->GetSizeChangedEvent().DetachListener(&m_invalidateCommand);
}

// ---- private ---------------------------------------------------------------------------------

void CLightWidget::UpdateState()
{
    // Priority goes disabled, then mouse-over, then focused, then normal. Example: an enabled,
    // focused widget under the pointer reads as mouse-over.
    IWidgetBase::EWidgetState state = IWidgetBase::kNormal;
    if (!m_enabled)
        state = IWidgetBase::kDisabled;
    else if (m_internalMouseTarget.m_mouseOver)
        state = IWidgetBase::kMouseOver;
    else if (HasFocus())
        state = IWidgetBase::kFocused;
    m_state.SetValue(state);
}

void CLightWidget::OnGraphicsSizeChanged()
{
    Invalidate();
}

void CLightWidget::LeaveHost()
{
    // The manager is told while the widget is still a root, before both links are cleared.
    IInputManager* manager = m_inputManager;
    if (manager != nullptr)
        manager->OnLightWidgetRemoved(*this);
    m_host = nullptr;
    m_inputManager = nullptr;
}

} // namespace Tavro::GUI
