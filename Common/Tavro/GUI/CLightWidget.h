#pragma once

#include "Tavro/Core/C2DPoint.h"
#include "Tavro/Core/C2DRectangle.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TArgCommand.h"
#include "Tavro/Core/TArgEventProvider.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/Core/TOwnership.h"
#include "Tavro/Core/TValue.h"
#include "Tavro/GUI/CKeyboardTarget.h"
#include "Tavro/GUI/CMouseTarget.h"
#include "Tavro/GUI/ICursor.h"
#include "Tavro/GUI/IKeyboardTarget.h"
#include "Tavro/GUI/ILightWidget.h"
#include "Tavro/GUI/IMouseTarget.h"
#include "Tavro/Graphics/I2DGraphics.h"

#include <list>
#include <memory>

namespace Tavro::Graphics {
class IBitmap;
class IDrawSurface;
class ISimple2DRegion;
} // namespace Tavro::Graphics

namespace Tavro::GUI {

// The base of every light widget (every skin widget derives from it). A concrete widget
// supplies its drawer (GetGraphics), calls ConnectToGraphics at the end of its constructor and
// DisconnectFromGraphics first in its destructor; an input control overrides GetMouseTarget
// and GetKeyboardTarget. Everything else is here.
//
// The widget keeps no size of its own: its size is its drawer's. Its display state is
// recomputed whenever the enabled flag, the pointer-over flag or the focus may have changed:
// disabled 0; else pointer over 3 (it wins over the focus); else focused 2; else 1.
//
// Invalidation climbs the tree: each level offsets the rectangle into the parent, clips it to
// the parent's drawer and removes the part hidden by opaque visible siblings painted later; an
// empty rectangle (width or height 0 or below) stops it, the root hands it to its host.
//
// Children are deleted with their parent when their ownership flag is 1. A child that leaves
// the tree (RemoveChild, RemoveAllChildren, SetParent, AttachToHost) or a widget destroyed
// while still in a tree is announced to the tree's input manager
// (IInputManager::OnLightWidgetRemoved). RemoveChild, also reached through SetParent and
// AttachToHost, takes a whole widget out and announces it through OnLightWidgetLeaving: it
// first loses the pointer and the focus with their events, which RemoveAllChildren and
// destruction do not send. A widget destroyed while its parent still lists it
// removes itself from the parent, and RemoveAllChildren detaches the borrowed children, so no
// widget keeps a link to freed memory.
//
// Threads: the host's GUI thread: construction, drawing, input, invalidation and events; no
// lock. Not copyable.
class CLightWidget : public ILightWidget
{
public:
    // The widget and its subtree as one drawer: its own drawer first, then its visible
    // children in list order, each translated to its position and clipped to its rectangle
    // and to its parent's. Optionally buffered in a kept 32-bit bitmap; an opacity below 1
    // paints through that bitmap and blends it.
    class CRecursiveGraphics : public virtual Graphics::I2DGraphics
    {
    public:
        // Listens to the owner's invalidate-rectangle event until destroyed.
        explicit CRecursiveGraphics(CLightWidget* owner);
        CRecursiveGraphics(const CRecursiveGraphics&) = delete;
        CRecursiveGraphics& operator=(const CRecursiveGraphics&) = delete;
        ~CRecursiveGraphics() override;

        // The surface origin at the owner's top-left corner; clip in the owner's coordinates,
        // null for all of it. Nothing when the owner is hidden. The alpha of the blend is
        // int(opacity x 255 + 0.5) held to 0..255, so an opacity at or below 0 paints nothing
        // and one at or above 1 paints opaquely.
        void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* clip) override;
        // The owner's drawer, else the children in list order (each with the point in its
        // coordinates); visibility and bounds play no part.
        bool HitTest(const Core::C2DPoint& point) override;
        // Fired with every rectangle invalidated on the owner, in the owner's coordinates.
        Core::TIArgEventProvider<const Core::C2DRectangle&>& GetRedrawEvent() override;
        // The owner's drawer's transparency.
        bool IsTransparent() override;
        // The size face of the owner's drawer.
        void SetSize(const Core::C2DSize& size) override;
        Core::C2DSize GetSize() const override;
        Core::IEventProvider& GetSizeChangedEvent() const override;

        // Turning buffering off drops the bitmap.
        void SetBuffered(bool buffered);
        bool IsBuffered() const { return m_buffered; }

    private:
        void OnOwnerInvalidated(const Core::C2DRectangle& rectangle);
        // The owner's drawer, then each visible child whose part of region is not empty.
        void DrawContent(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion& region);

        CLightWidget* m_owner;
        Core::TArgEventProvider<const Core::C2DRectangle&> m_redrawEvent;
        Core::TArgCommand<CRecursiveGraphics, const Core::C2DRectangle&> m_ownerInvalidatedCommand;
        bool m_buffered = false;
        std::unique_ptr<Graphics::IBitmap> m_bitmap;
        bool m_dirty = true;
    };

    // Keeps the pointer-over and auto-focus flags, updates the state and hands each event,
    // already in the widget's coordinates, to GetMouseTarget, then to the input event.
    // Presses take the focus; an enter takes it with auto focus while the host's window is
    // the key window.
    class CLightMouseTarget : public IMouseTarget
    {
    public:
        explicit CLightMouseTarget(CLightWidget* owner) : m_owner(owner) {}
        CLightMouseTarget(const CLightMouseTarget&) = delete;
        CLightMouseTarget& operator=(const CLightMouseTarget&) = delete;

        void OnLeftButtonDown(const IMouseEvent& event) override;
        void OnLeftButtonUp(const IMouseEvent& event) override;
        void OnLeftClick(const IMouseEvent& event) override;
        void OnLeftDoubleClick(const IMouseEvent& event) override;
        void OnRightButtonDown(const IMouseEvent& event) override;
        void OnRightButtonUp(const IMouseEvent& event) override;
        void OnRightClick(const IMouseEvent& event) override;
        void OnRightDoubleClick(const IMouseEvent& event) override;
        // Fires the pointer-over event on every enter.
        void OnMouseEnter(const IMouseEvent& event) override;
        void OnMouseMove(const IMouseEvent& event) override;
        // Fires the point event with the event's position.
        void OnMouseHover(const IMouseEvent& event) override;
        // Fires the pointer-over event on every leave.
        void OnMouseLeave(const IEvent& event) override;
        void OnMouseDrag(const IMouseEvent& event) override;
        void OnMouseWheel(const IMouseWheelEvent& event) override;

    private:
        friend class CLightWidget;

        void SetMouseOver(bool over);

        CLightWidget* m_owner;
        bool m_mouseOver = false;
        bool m_autoFocus = false;
    };

    // Hands each event to GetKeyboardTarget, then to the input event; a focus change first
    // updates the state (the input manager has already changed its focus) and then fires the
    // focus-changed event.
    class CLightKeyboardTarget : public IKeyboardTarget
    {
    public:
        explicit CLightKeyboardTarget(CLightWidget* owner) : m_owner(owner) {}
        CLightKeyboardTarget(const CLightKeyboardTarget&) = delete;
        CLightKeyboardTarget& operator=(const CLightKeyboardTarget&) = delete;

        void OnKeyDown(const IKeyEvent& event) override;
        void OnKeyUp(const IKeyEvent& event) override;
        void OnModifierKey(const IKeyEvent& event) override;
        bool WantsKey(const IKeyEvent& event) override;
        void OnFocusGained(const IEvent& event) override;
        void OnFocusLost(const IEvent& event) override;

    private:
        CLightWidget* m_owner;
    };

    // Visible, enabled, mouse-sensitive, at (0, 0), opacity 1, state normal, the arrow cursor,
    // detached.
    CLightWidget();
    CLightWidget(const CLightWidget&) = delete;
    CLightWidget& operator=(const CLightWidget&) = delete;

    // ---- enabled state

    bool IsEnabled() const override;
    Core::IEventProvider& GetEnabledChangedEvent() const override;
    // Leaves the tree (announced to its input manager; a parent that still lists the widget
    // forgets it and repaints its area), then releases the children, the cursor and the
    // buffer. The subclass has disconnected from its drawer before.
    ~CLightWidget() override;
    void SetEnabled(bool enabled) override;

    // ---- object

    // The host's native window; null without a host.
    void* GetNativeWindow() const override;
    // Repaints the area before hiding and after showing.
    void Show(bool show) override;
    bool IsVisible() const override;
    // Its own flag and its host's real visibility; the flags of light ancestors are not asked.
    bool IsReallyVisible() const override;
    Core::IEventProvider& GetVisibilityChangedEvent() const override;
    // Repaints the old and the new area when really visible.
    void SetPosition(const Core::C2DPoint& position) override;
    void Move(const Core::C2DPoint& offset) override;
    Core::C2DPoint GetPosition() const override;
    // The last child of its parent, keeping its ownership flag; nothing without a parent.
    void BringToFront() override;
    // The display drawer is transparent, or the opacity is below 1.
    bool IsTransparent() const override;
    // Through the input manager; nothing without one.
    void SetFocus(bool focus) override;
    bool HasFocus() const override;
    Core::IEventProvider& GetFocusChangedEvent() const override;
    // Stored as given (not a number: ignored); repaints when really visible.
    void SetOpacity(float opacity) override;
    float GetOpacity() const override;
    Core::IEventProvider& GetOpacityChangedEvent() const override;
    // Every mouse and keyboard event the widget receives, after its controls handled it.
    Core::TArgEventProvider<const IEvent&>& GetEventProvider() override;

    // ---- widget base

    // Turning it on while the pointer is over the widget takes the focus at once.
    void SetAutoFocus(bool autoFocus) override;
    bool IsAutoFocus() const override;
    bool IsMouseOver() const override;
    // The display drawer's hit test; children are not asked.
    bool HitTest(const Core::C2DPoint& point) const override;
    // Fired with the pointer position by hover events.
    Core::TArgEventProvider<const Core::C2DPoint&>& GetPointEventProvider() override;
    // Fired on every pointer enter and every pointer leave.
    Core::IEventProvider& GetMouseOverChangedEvent() const override;
    // Stored; fires nothing.
    void SetMouseSensitive(bool sensitive) override;
    bool IsMouseSensitive() const override;
    // Nothing, and no event, for an empty rectangle or a widget that is not really visible;
    // else the rectangle climbs to the host, then the invalidate-rectangle event and the
    // invalidated event fire.
    void InvalidateRect(const Core::C2DRectangle& rectangle) override;
    // The whole drawer.
    void Invalidate() override;
    // Keeps a clone of the cursor (null: none); the caller keeps its own.
    void SetCursor(const ICursor* cursor) override;
    // Still owned by the widget.
    ICursor* GetCursor() const override;
    // Its position plus the positions of all its ancestors.
    Core::C2DPoint GetHostPosition() const override;

    // ---- light widget

    IWidget* GetHostWidget() const override;
    IInputManager* GetInputManager() const override;
    // A child first leaves its parent; a root leaving another input manager announces itself
    // to that one.
    void AttachToHost(IWidget* host, IInputManager* inputManager) override;
    ILightWidget* GetParent() const override;
    // With another parent: leaves the old one (RemoveChild) and joins the new one (AddChild).
    // Always forgets a stored host and input manager, announcing the widget to that manager.
    void SetParent(ILightWidget* parent, int ownership) override;
    // A listed child only gets the new flag and is not repainted; a new one is appended (on
    // top) and its area repainted. Null or the widget itself: nothing.
    void AddChild(ILightWidget* child, int ownership) override;
    // Announces the child to the input manager as leaving (a hovered or focused child gets
    // its OnMouseLeave and OnFocusLost), unlists and detaches it, repaints its former area and
    // returns its flag; deletes nothing. 0 when it is not listed (or no longer is after
    // those events).
    int RemoveChild(ILightWidget* child) override;
    // For each child in list order: repaints its area, announces it, detaches it, and deletes
    // it when owned.
    void RemoveAllChildren() override;
    Containers::TI2WaysIterator<ILightWidget>* CreateChildrenIterator() override;
    Graphics::I2DGraphics* GetGraphics() override = 0;
    Graphics::I2DGraphics* GetDisplayGraphics() override;
    Graphics::I2DGraphics* GetRecursiveGraphics() override;
    IKeyboardTarget* GetInternalKeyboardTarget() override;
    IMouseTarget* GetInternalMouseTarget() override;
    Core::TIValue<IWidgetBase::EWidgetState>& GetStateValue() override;
    void SetBuffered(bool buffered) override;
    bool IsBuffered() const override;

    // ---- own operations

    // GetHostPosition on the screen (top-left origin); (0, 0) without a host.
    virtual Core::C2DPoint GetScreenPosition() const;
    // Fired after every accepted InvalidateRect.
    virtual Core::IEventProvider& GetInvalidateEvent() const;
    // Fired with the rectangle of every accepted InvalidateRect, before the invalidated event.
    virtual Core::TArgEventProvider<const Core::C2DRectangle&>& GetInvalidateRectEvent();
    // Sets the size of GetGraphics.
    void SetSize(const Core::C2DSize& size) override;
    // The size of GetDisplayGraphics.
    Core::C2DSize GetSize() const override;
    // The widget's own size event, which it never fires: size changes come from the drawer.
    Core::IEventProvider& GetSizeChangedEvent() const override;
    // The default targets forward nowhere; input controls override these.
    virtual IKeyboardTarget* GetKeyboardTarget();
    virtual IMouseTarget* GetMouseTarget();
    // Fired after every change of the position (SetPosition, Move), not when an ancestor
    // moves. Whoever places something at the widget in its host (a tooltip rectangle) listens
    // to it together with the drawer's size-changed event, since the widget's own size event
    // never fires.
    virtual Core::IEventProvider& GetPositionChangedEvent() const;

protected:
    // A redraw request of the drawer invalidates the same rectangle; a size change of the
    // drawer invalidates the whole widget. Call once the drawer exists.
    void ConnectToGraphics();
    // Undoes ConnectToGraphics; call before the drawer goes or is replaced.
    void DisconnectFromGraphics();

private:
    typedef Core::TOwnership<ILightWidget> CChildHolder;

    // GetGraphics and the like are not const: the drawers are shared mutable objects.
    CLightWidget* Self() const { return const_cast<CLightWidget*>(this); }
    void UpdateState();
    void OnGraphicsSizeChanged();
    // RemoveChild; announce false when the child is only moved within this list.
    int RemoveChildEntry(ILightWidget* child, bool announce);
    // A listed child is being destroyed: forget it without asking it anything.
    void ForgetDestroyedChild(ILightWidget* child);
    // Forgets a stored host and input manager, announcing the widget to that manager.
    void LeaveHost();

    std::list<CChildHolder*> m_children;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_mouseSensitive = true;
    Core::C2DPoint m_position{0, 0};
    float m_opacity = 1.0f;
    Core::TValue<IWidgetBase::EWidgetState, Core::CEventProvider> m_state{IWidgetBase::kNormal};
    std::unique_ptr<ICursor> m_cursor;
    ILightWidget* m_parent = nullptr;
    IWidget* m_host = nullptr;
    IInputManager* m_inputManager = nullptr;

    mutable Core::CEventProvider m_visibilityChangedEvent;
    mutable Core::CEventProvider m_enabledChangedEvent;
    mutable Core::CEventProvider m_positionChangedEvent;
    mutable Core::CEventProvider m_invalidatedEvent;
    Core::TArgEventProvider<const Core::C2DRectangle&> m_invalidateRectEvent;
    mutable Core::CEventProvider m_sizeChangedEvent;
    mutable Core::CEventProvider m_mouseOverChangedEvent;
    mutable Core::CEventProvider m_focusChangedEvent;
    mutable Core::CEventProvider m_opacityChangedEvent;
    Core::TArgEventProvider<const Core::C2DPoint&> m_pointEvent;
    Core::TArgEventProvider<const IEvent&> m_inputEvent;

    CKeyboardTarget m_defaultKeyboardTarget;
    CMouseTarget m_defaultMouseTarget;
    CLightMouseTarget m_internalMouseTarget{this};
    CLightKeyboardTarget m_internalKeyboardTarget{this};
    CRecursiveGraphics m_recursiveGraphics{this};

    Core::TArgCommand<IWidgetBase, const Core::C2DRectangle&> m_invalidateRectCommand;
    Core::TCommand<CLightWidget> m_invalidateCommand{this, &CLightWidget::OnGraphicsSizeChanged};
};

} // namespace Tavro::GUI
