#pragma once

#include "Tavro/Core/C2DSize.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/GUI/OSX/CWidgetRoot.h"
#include "Tavro/GUI/OSX/COSXThreadInvoker.h"
#include "Tavro/GUI/OSX/COSXTimerProvider.h"

#include "Platform/Foundation/ObjCRuntime.h"

namespace Tavro::GUI {

namespace Private {
class COSXNativeEvent;
class COSXNativeNSEvent;
class COSXNativeHitTestEvent;
class COSXNativeBoolEvent;
class COSXNativeBoolReturnEvent;
class CWidgetBaseMethods;
} // namespace Private

// The native layer of a native widget: the run-time class of its view, through whose methods
// the native side calls back into the widget; the frame-change observer and the mouse
// tracking area; first-responder and focus bookkeeping; the run-loop timers and the thread
// invoker of the widget's thread; immediate refresh; and the orderly release of the view.
// Abstract: CWidget completes it for views the toolkit creates, CWidgetAdapter for views it
// adopts (both provide ReservedHook and SetOffscreenType).
//
// The view's class. GetRuntimeClass names it with the image prefix, the logical name, "_"
// and the superclass's name ("<prefix>CWidget_NSView") and makes it once per image through
// CreateRuntimeClass, which derived classes extend (call this one first, then add methods
// and instance variables). The methods it adds find the widget with FindViewOwner: the
// owner instance variable "m_GUIWidgetBaseMember" (CWidget's classes carry it) or the
// view-adapter map (adopted views). A view whose owner is gone (after DestroyNative or while
// the widget is destroyed) gets fixed answers: input and notices are dropped, hitTest: nil,
// acceptsFirstResponder NO, become/resignFirstResponder YES, canBecomeKeyView YES, the
// should-not-move query YES, and dealloc reaches the superclass's.
//
// Frame changes. While observers are installed every frame change of the view (origin or
// size) runs OnFrameChangedNotification: when the height changed and the view is not
// flipped, every subview moves by the change, so that it keeps its distance from the top
// edge; then OnFrameChanged, the size-changed event (only when the size changed) and a
// CDummyEvent to the listeners of GetEventProvider.
//
// Tracking. The tracking area covers the visible rectangle with options 0x643 (entered and
// exited, moved, active in the active application, in the visible rectangle, enabled during
// drags); its owner is the widget's tracker object. Moves and entries are hit-tested from the
// top of the view tree: one that lands on another view (a subview, a view in front) is not
// the widget's, except that a move that leaves the widget while the mouse-over flag is set
// still reaches OnTrackingEvent, after which a flag still set is cleared (with the
// mouse-over event). Moves and entries that are the widget's set the cursor (GetCursor's, or
// the arrow). Then OnTrackingEvent and the listeners of GetEventProvider.
//
// Lifecycle. The constructor makes no view. The view is created (CWidget) or adopted
// (CWidgetAdapter) later; then BindToThread binds the thread invoker to the creating thread
// and InstallObservers follows. DestroyNative removes the view from its superview inside an
// autorelease pool: when that deallocates it, OnNativeDealloc ran meanwhile; otherwise the
// view survives without owner: native destroyed fires, OnNativeDestroy runs, the owner link,
// the observers and the tracking area go. The widget object always survives its view and may
// create another. The destructor releases a remaining view the same way, without any call
// back into the widget.
//
// Threads: the thread that created the view, which also owns the run loop of the timer
// provider (the constructing thread); other threads use GetThreadInvoker. No lock.
class CWidgetBase : public CWidgetRoot
{
public:
    // Loads the application; makes the tracker class (first time in the image) and this
    // widget's tracker object. The timer provider serves the constructing thread's run loop;
    // the thread invoker is unbound.
    CWidgetBase();
    // See Lifecycle; then releases the tracker.
    ~CWidgetBase() override;

    // ---- overrides of CWidgetRoot

    // The first-responder bookkeeping: set by becomeFirstResponder, cleared by
    // resignFirstResponder.
    bool HasFocus() const override;
    // Clamped to 0..1: the view's alpha, then CWidgetRoot's SetOpacity.
    void SetOpacity(float opacity) override;
    // Marks the rectangle (widget coordinates) for display, then the refresh step.
    void InvalidateRect(const Core::C2DRectangle& rectangle) override;
    // Marks the whole view for display, then the refresh step. The refresh step, with
    // immediate refresh on: when no display pass is pending, queue one on the widget's
    // thread (refused while no thread is bound), so that any number of invalidations before
    // it runs costs one pass.
    void Invalidate() override;
    // Nothing.
    void UpdateRect(const Core::C2DRectangle& rectangle) override;
    // canBecomeKeyView of the view (its answer is the stored flag); false without a view.
    bool CanBecomeKeyView() const override;
    // Stored; the view answers canBecomeKeyView with it.
    void SetCanBecomeKeyView(bool canBecome) override;
    void SetImmediateRefresh(bool immediate) override;
    // See Lifecycle.
    void DestroyNative() override;

    // ---- the widget's thread

    // Run-loop timers of the constructing thread (ISystemObject).
    System::ITimerProvider& GetTimerProvider() override;
    // Runs commands on the thread that created or adopted the view; refuses them while no
    // view is bound (ISystemObject).
    System::IThreadInvoker& GetThreadInvoker() override;

protected:
    // ---- hooks, called by the view's methods; derived classes override them.
    // The events are the native messages as received (receiver, selector, argument); they
    // live for the call.

    // Allocates the class named name (image prefix included) under the superclass and adds
    // the methods of the native widget: mouse, key, wheel and flags messages, hitTest:, the
    // four responder questions, dealloc, the frame-change notice, viewDidHide and
    // viewDidUnhide, setEnabled: and the two should-not-move messages. Null when the class
    // cannot be allocated. Not registered yet (GetRuntimeClass does that).
    virtual Class CreateRuntimeClass(Class superclass, const char* name);
    // The frame-change observer and a new tracking area (replacing any previous ones);
    // nothing without a view.
    virtual void InstallObservers();
    // Undoes InstallObservers and releases the tracking area.
    virtual void RemoveObservers();
    // The view is being deallocated: native destroyed fires, OnNativeDestroy, observers go,
    // the listeners of GetEventProvider see the event, the superclass's dealloc runs (the
    // view is gone afterwards), and the widget forgets the view and its superclass.
    virtual void OnNativeDealloc(const Private::COSXNativeEvent& event);
    // IWindowProc: the superclass's implementation of the message, on the view; nothing
    // while the view or the superclass is unknown.
    void CallDefault(const INativeEvent& event) override;
    // A mouse, key, flags or wheel message; the listeners of GetEventProvider see it after.
    // Here: CallDefault.
    virtual void OnNativeInputEvent(const Private::COSXNativeNSEvent& event);
    // An entered (8), moved (5) or exited (9) message of the tracking area that concerns the
    // widget. Here: nothing.
    virtual void OnTrackingEvent(const Private::COSXNativeNSEvent& event);
    // The view goes away or loses its owner. Here: unbinds the thread invoker, cancels its
    // pending calls and forgets a pending display pass. Overrides call this one last.
    virtual void OnNativeDestroy(const INativeEvent& event);
    // The view's frame changed (origin or size). Here: nothing.
    virtual void OnFrameChanged();
    // hitTest: (point in the superview's native coordinates); the view left in the event's
    // result is the answer. Here: CallDefault.
    virtual void OnHitTest(const Private::COSXNativeHitTestEvent& event);
    // The responder questions; the event's result is the answer. Here: CallDefault (the
    // native answers: NO, YES, YES).
    virtual void OnAcceptsFirstResponder(const Private::COSXNativeBoolReturnEvent& event);
    virtual void OnBecomeFirstResponder(const Private::COSXNativeBoolReturnEvent& event);
    virtual void OnResignFirstResponder(const Private::COSXNativeBoolReturnEvent& event);
    // setEnabled: reached the view (after the superclass's, before the flag is stored).
    // Here: nothing.
    virtual void OnEnabledChanged(const Private::COSXNativeBoolEvent& event);

    // ---- for derived classes

    // The view class for a logical name under a superclass (stored as the superclass of the
    // widget): found when this image made it before, else CreateRuntimeClass and registered.
    // Null when neither works. Any thread.
    Class GetRuntimeClass(Class superclass, const char* name);
    // Binds the thread invoker to a thread (an NSThread; nil unbinds).
    void BindToThread(id thread);
    // Runs the frame-change steps (see Frame changes).
    void OnFrameChangedNotification();
    // Runs the tracking steps (see Tracking) for a message of the tracker.
    void OnTrackingNotification(const Private::COSXNativeNSEvent& event);
    // Clears the pending flag and displays what the view needs now.
    void DisplayNow();

    // The native class the view's class derives from (the view's own class for an adopted
    // view); nil without a view.
    Class GetSuperclass() const { return m_superclass; }
    // The size seen at the previous frame change (set it when a view was just made).
    void SetLastSize(const Core::C2DSize& size) { m_lastSize = size; }

    // The class above the run-time class of a view: where a method of a view without owner
    // sends the message on. Nil for nil.
    static Class GetViewSuperclass(id view);
    // Whether the widget still owns the view. Compares pointers only, so it may be asked
    // about a widget that a handler it called has deleted: a target, listener or action run
    // from an input message may delete the widget (a dialog closed by its own button), and
    // the message's handling stops once the answer is false. The view itself lives through
    // the message (the window holds it while it delivers an event).
    static bool StillOwnsView(const CWidgetBase* widget, id view);

private:
    friend class Private::CWidgetBaseMethods;

    // Forgets the view (and its superclass) after its removal or deallocation.
    void ForgetView();

    Class m_superclass = nullptr;
    COSXTimerProvider m_timerProvider;
    COSXThreadInvoker m_threadInvoker;
    // Retained.
    id m_trackingArea = nullptr;
    // Retained; an instance of the tracker class pointing back here.
    id m_tracker = nullptr;
    bool m_hasFocus = false;
    bool m_observersInstalled = false;
    Core::C2DSize m_lastSize;
    bool m_canBecomeKeyView = false;
    bool m_shouldNotMoveWhileResize = false;
    bool m_refreshPending = false;
    bool m_immediateRefresh = false;
    Core::TCommand<CWidgetBase> m_displayCommand;
};

} // namespace Tavro::GUI
