#pragma once

#include "Tavro/Core/C2DPoint.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/Core/TOwnership.h"
#include "Tavro/GUI/CWidgetEventsTarget.h"
#include "Tavro/GUI/IInputManager.h"
#include "Tavro/GUI/IKeyboardTarget.h"
#include "Tavro/GUI/IMouseTarget.h"
#include "Tavro/GUI/OSX/CWidget.h"

namespace Tavro::GUI {

// The deepest light widget of the tree under root that takes the point (root's coordinates),
// or null. Nothing when root is not really visible. Children are searched from the last (the
// topmost) to the first; a child is entered only when it is really visible and the point lies
// strictly inside its rectangle (left < x < left + width, top < y < top + height: a point on
// its left or top edge, or on its last column or row, is outside), and its first answer wins.
// When no child answers, the widget itself when it is enabled, mouse sensitive and its
// HitTest takes the point. So a disabled or insensitive widget never takes the mouse itself
// but still lets its children take it. GUI thread.
ILightWidget* FindLightWidgetAt(ILightWidget& root, const Core::C2DPoint& point);

// The native widget that hosts a tree of light widgets: its view (a plain custom view,
// painting through an offscreen bitmap) draws the tree with the root at the view's origin,
// and the native input that reaches it is routed to the light widgets.
//
// Mouse. Each event goes to the internal mouse target of one light widget, translated into
// that widget's coordinates (minus its host position), except the leave and the wheel, which
// go as received. A press goes to the capture widget, else to the widget under the pointer
// (FindLightWidgetAt), and makes it the capture widget (null when the press hit nothing). A
// release goes to the capture widget, else to the widget under the pointer; the capture
// widget then also gets the click, and once no button is down the capture is released.
// Drags go to the capture widget only. The widget under the pointer (the hover widget) gets
// an enter on the first move that reaches it and moves afterwards; the widget left behind
// gets its leave (a plain event without position) before the next one's enter. The wheel goes
// to the focus widget, wherever the pointer is; it is dropped without one. Clicks made by the
// native widget itself are ignored: the release handling makes them.
//
// Keyboard. Keys, WantsKey (false without a focus widget, so that the native class handles
// the key) and the native focus gained go to the focus widget; the native focus lost drops
// the focus widget (it gets its OnFocusLost). A light widget asking for the focus while the
// native view lacks it is recorded at once and gets OnFocusGained when the view reports the
// focus it was asked to take.
//
// The adapter's view has the size of the root's drawer and the root's enabled state, both
// ways. Its cursor is that of the hover widget (null over no light widget); the native layer
// sets the cursor before the move updates the hover widget, so it follows one move late.
//
// Focus, capture and hover are plain pointers; a light widget that leaves the tree or is
// destroyed is announced to the input manager (IInputManager::OnLightWidgetRemoved), which
// drops whichever of them is that widget or lies below it, so no later input reaches it. A
// widget removed whole (RemoveChild) first gets the leave and the focus loss it would get if
// the pointer and the focus left it (OnLightWidgetLeaving), so it keeps no pointer-over or
// focused state, and the native view keeps no keyboard focus for a tree without a focus widget.
//
// Ownership: with ownership 1 the adapter deletes the root; with any other value the root is
// borrowed and must outlive the adapter, which detaches it from itself when it goes (the root
// then has neither host nor input manager until it is attached again). No light-widget
// pointer is owned by the input manager or the targets. Threads: the GUI thread; no lock.
class CLightWidgetAdapter : public CWidget, public CWidgetEventsTarget
{
public:
    class CMouseTarget;
    class CKeyboardTarget;

    // The tree's IInputManager: the focus and the capture (see the class comment).
    class CInputManager : public IInputManager
    {
    public:
        explicit CInputManager(CLightWidgetAdapter* adapter) : m_adapter(adapter) {}
        CInputManager(const CInputManager&) = delete;
        CInputManager& operator=(const CInputManager&) = delete;

        // The widget (null: none) becomes the focus widget; the previous one, when it is
        // another, gets OnFocusLost first. When the native view holds the keyboard focus the
        // widget then gets OnFocusGained (again, when it already was the focus widget);
        // otherwise the native view is asked to take the focus (or, for null, to give it up)
        // and OnFocusGained follows its report. Returns the previous focus widget.
        ILightWidget* SetFocus(ILightWidget* widget) override;
        ILightWidget* GetFocus() const override;
        // Stores the widget (null releases); returns the previous capture widget.
        ILightWidget* SetCapture(ILightWidget* widget) override;
        ILightWidget* GetCapture() const override;
        bool IsCaptured(const ILightWidget* widget) const override;
        ~CInputManager() override = default;
        // Drops the focus, the capture and the hover widget where they are the widget or lie
        // below it; calls nothing on them.
        void OnLightWidgetRemoved(ILightWidget& widget) override;
        // Where they are the widget or lie below it: the hover widget gets OnMouseLeave (a
        // plain event), the capture is released, and the focus becomes null (SetFocus: the
        // focus widget gets OnFocusLost and the native view gives its focus up); then as
        // OnLightWidgetRemoved.
        void OnLightWidgetLeaving(ILightWidget& widget) override;

    private:
        friend class CLightWidgetAdapter;
        friend class CLightWidgetAdapter::CKeyboardTarget;

        ILightWidget* m_focus = nullptr;
        ILightWidget* m_capture = nullptr;
        CLightWidgetAdapter* m_adapter;
        // Set while the native view reports the loss of its focus: the focus then drops
        // without asking the native view again (it is giving the focus up already).
        bool m_nativeFocusLeaving = false;
    };

    // The native widget's mouse target: routes to the light widgets (see the class comment).
    class CMouseTarget : public IMouseTarget
    {
    public:
        CMouseTarget(ILightWidget* root, CInputManager* inputManager) : m_root(root), m_inputManager(inputManager) {}
        CMouseTarget(const CMouseTarget&) = delete;
        CMouseTarget& operator=(const CMouseTarget&) = delete;

        void OnLeftButtonDown(const IMouseEvent& event) override;
        void OnLeftButtonUp(const IMouseEvent& event) override;
        // Nothing: the release handling makes the clicks.
        void OnLeftClick(const IMouseEvent& event) override;
        void OnLeftDoubleClick(const IMouseEvent& event) override;
        void OnRightButtonDown(const IMouseEvent& event) override;
        void OnRightButtonUp(const IMouseEvent& event) override;
        // Nothing: the release handling makes the clicks.
        void OnRightClick(const IMouseEvent& event) override;
        void OnRightDoubleClick(const IMouseEvent& event) override;
        // The widget under the pointer becomes the hover widget (with its enter); the previous
        // hover widget is forgotten without a leave.
        void OnMouseEnter(const IMouseEvent& event) override;
        void OnMouseMove(const IMouseEvent& event) override;
        // To the widget under the pointer, whatever the capture.
        void OnMouseHover(const IMouseEvent& event) override;
        // To the hover widget, as received; then there is none.
        void OnMouseLeave(const IEvent& event) override;
        void OnMouseDrag(const IMouseEvent& event) override;
        // To the focus widget, as received; dropped without one.
        void OnMouseWheel(const IMouseWheelEvent& event) override;

        // The light widget the pointer is over, or null.
        ILightWidget* GetHoverWidget() const { return m_hover; }

    private:
        friend class CLightWidgetAdapter;
        friend class CInputManager;
        class CWatch;

        // The press and release handling shared by both buttons.
        enum class EButton
        {
            kLeft,
            kRight
        };
        void OnButtonDown(const IMouseEvent& event, EButton button);
        void OnButtonUp(const IMouseEvent& event, EButton button);
        // The capture widget, else the widget under the event's position.
        ILightWidget* CaptureOrFound(const IMouseEvent& event) const;
        ILightWidget* Found(const IMouseEvent& event) const;
        // Forgets the hover widget and the widgets being handed an event where they are the
        // widget or lie below it.
        void Forget(const ILightWidget& widget);

        ILightWidget* m_root;
        ILightWidget* m_hover = nullptr;
        CInputManager* m_inputManager;
        // The widgets the routing is handing events to, innermost first.
        CWatch* m_watches = nullptr;
    };

    // The native widget's keyboard target: to the focus widget (see the class comment).
    class CKeyboardTarget : public IKeyboardTarget
    {
    public:
        explicit CKeyboardTarget(CInputManager* inputManager) : m_inputManager(inputManager) {}
        CKeyboardTarget(const CKeyboardTarget&) = delete;
        CKeyboardTarget& operator=(const CKeyboardTarget&) = delete;

        void OnKeyDown(const IKeyEvent& event) override;
        void OnKeyUp(const IKeyEvent& event) override;
        void OnModifierKey(const IKeyEvent& event) override;
        // The focus widget's answer; false without one.
        bool WantsKey(const IKeyEvent& event) override;
        // The native view took the focus: the focus widget gets OnFocusGained.
        void OnFocusGained(const IEvent& event) override;
        // The native view lost the focus: the input manager's focus becomes null.
        void OnFocusLost(const IEvent& event) override;

    private:
        IKeyboardTarget* FocusTarget() const;

        CInputManager* m_inputManager;
    };

    // Hosts the tree of root (not null). ownership 1: the adapter deletes the root. The root
    // is attached to this adapter and its input manager, and the adapter takes the size of the
    // root's drawer and the root's enabled state. Paints through an offscreen bitmap.
    CLightWidgetAdapter(ILightWidget* root, int ownership);
    // Deletes an owned root (its leaving reaches the input manager, which still exists) or
    // detaches a borrowed one; then the native widget goes.
    ~CLightWidgetAdapter() override;

    CLightWidgetAdapter(const CLightWidgetAdapter&) = delete;
    CLightWidgetAdapter& operator=(const CLightWidgetAdapter&) = delete;

    // ---- operations of the native widget

    // The root's flag, then the native widget's own.
    void SetMouseSensitive(bool sensitive) override;
    // Handed to the root, which keeps its clone; the adapter keeps none.
    void SetCursor(const ICursor* cursor) override;
    // The hover widget's cursor; null when the pointer is over no light widget.
    ICursor* GetCursor() const override;
    // Mouse sensitive and a light widget takes the point: clicks elsewhere go to what lies
    // behind the view.
    bool HitTestPoint(const Core::C2DPoint& point) override;
    // The root's recursive graphics: the whole tree, the root at the view's origin.
    Graphics::I2DGraphics* GetGraphics() override;
    IWidgetEventsTarget& GetEventsTarget() override;
    IMouseTarget& GetMouseTarget() override;
    IKeyboardTarget& GetKeyboardTarget() override;

    // The root light widget.
    ILightWidget* GetLightWidget() const;
    // The input manager the tree's light widgets reach through their root.
    CInputManager& GetInputManager() { return m_inputManager; }

    // ---- the events target

    // The root's drawer takes the view's new size; then the native handling.
    void OnSize(const ISizeEvent& event) override;
    // The root takes the view's enabled state; then the native handling.
    void OnEnable(const IEnableEvent& event) override;

protected:
    // A plain custom view in the parent's view.
    bool CreateNativeView(IWidget& parent) override;

private:
    void OnRootSizeChanged();
    void OnRootEnabledChanged();

    Core::TOwnership<ILightWidget> m_root;
    CInputManager m_inputManager{this};
    CMouseTarget m_mouseTarget;
    CKeyboardTarget m_keyboardTarget{&m_inputManager};
    Core::TCommand<CLightWidgetAdapter> m_sizeCommand{this, &CLightWidgetAdapter::OnRootSizeChanged};
    Core::TCommand<CLightWidgetAdapter> m_enabledCommand{this, &CLightWidgetAdapter::OnRootEnabledChanged};
};

} // namespace Tavro::GUI
