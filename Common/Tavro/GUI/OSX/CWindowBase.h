#pragma once

#include "Tavro/GUI/OSX/CWindowRoot.h"
#include "Tavro/GUI/OSX/COSXThreadInvoker.h"
#include "Tavro/GUI/OSX/COSXTimerProvider.h"

#include "Platform/Foundation/ObjCRuntime.h"

namespace Tavro::GUI {

namespace Private {
class COSXNativeEvent;
class COSXNativeNSEvent;
class COSXNativeBoolReturnEvent;
class CWindowBaseMethods;
} // namespace Private

// The native layer of a window: the run-time class of its native window, through whose
// methods the native side calls back (keys, the two key-window questions, becoming and
// resigning key, dealloc, and the resize and will-close notifications it observes on
// itself); the window's timer provider and thread invoker; the creation of the native window
// and its orderly release. Abstract: CWindow completes it.
//
// The window's class. CreateNativeWindow names it with the image prefix, the class name, "_"
// and the native superclass's name ("<prefix>CWindow_NSWindow", "<prefix>CWindow_NSPanel")
// and makes it once per image through CreateRuntimeClass, which derived classes extend (CWindow
// adds the owner instance variable "m_GUIWindowBaseMember"). Every method finds the window
// through that variable (OSXGUIUtils::GetWindowOwner); a native window whose owner is gone
// (after DestroyNative, or while the window object is destroyed) gets fixed answers: keys
// and notices are dropped, acceptsFirstResponder and canBecomeKeyWindow answer NO, becoming
// and resigning key only run the superclass's, and dealloc reaches the superclass's.
//
// Native messages: keyDown: goes to OnNativeKeyMessage (then OnKeyDown); becoming or
// resigning key fires the focus-changed event after the superclass's implementation ran; a
// resize stores the new frame size, runs OnResized, fires the size-changed event and hands a
// dummy event to the listeners of GetEventProvider; the will-close notice runs OnWillClose and
// detaches the window from its parent window.
//
// Lifecycle. Constructed: stored state only, the application loaded, the timer provider on
// the constructing thread's run loop and the thread invoker bound to that thread. Created
// (CreateNativeWindow): a native window owned through the instance variable, observed for
// resize and close, released when closed. The native window goes away by DestroyNative
// (closed, and reported gone once: native destroyed, OnNativeDestroyed), or by the native
// side (its dealloc: OnNativeDealloc); the window object then answers its stored state again
// and may create another. The destructor lets a remaining native window go without calling
// back into the object and without firing native destroyed.
//
// Threads: the thread that constructed the object (its run loop serves the timers); other
// threads use GetThreadInvoker. No lock.
class CWindowBase : public CWindowRoot, public virtual IWindowProc
{
public:
    CWindowBase();
    // See Lifecycle; then the thread invoker (cancelling its pending calls) and the timer
    // provider (removing its timers) go.
    ~CWindowBase() override;

    // Closes the native window (detached from its parent window first, inside an autorelease
    // pool). When closing deallocated it, OnNativeDealloc did the rest; otherwise native
    // destroyed fires, OnNativeDestroyed runs with an event of no receiver, and the native
    // window loses its owner and its observers. Either way the window is forgotten. Nothing
    // without a native window.
    void DestroyNative() override;

    // ---- the window's thread (ISystemObject)

    // Run-loop timers of the constructing thread.
    System::ITimerProvider& GetTimerProvider() override;
    // Runs commands on the window's thread: the constructing thread, then the thread that
    // created the native window; refuses them after the native window went away until the
    // next creation.
    System::IThreadInvoker& GetThreadInvoker() override;

protected:
    // ---- hooks; the events are the native messages as received, valid for the call

    // Allocates the class named name (image prefix included) under the superclass and adds
    // the window methods (see the class comment). Null when the class cannot be allocated.
    // Not registered yet (CreateNativeWindow does that).
    virtual Class CreateRuntimeClass(Class superclass, const char* name);
    // Observes the native window's own "NSWindowDidResizeNotification" and
    // "NSWindowWillCloseNotification"; RemoveObservers stops both. Nothing without one.
    virtual void AddObservers();
    virtual void RemoveObservers();
    // The native window is being deallocated: native destroyed fires, OnNativeDestroyed, the
    // observers go, the listeners of GetEventProvider see the event, the superclass's dealloc
    // runs, and the window forgets the native window and its superclass.
    virtual void OnNativeDealloc(const Private::COSXNativeEvent& event);
    // keyDown: reached the window: OnKeyDown when the argument is an NSEvent.
    virtual void OnNativeKeyMessage(const Private::COSXNativeNSEvent& event);
    // IWindowProc: the superclass's implementation of the message, on the native window;
    // nothing while the native window or its superclass is unknown.
    void CallDefault(const INativeEvent& event) override;
    // The native window goes away. Here: unbinds the thread invoker and cancels its pending
    // calls. Overrides call this one last.
    virtual void OnNativeDestroyed(const IEvent& event);
    // A key went down in the window. Here: CallDefault.
    virtual void OnKeyDown(const Private::COSXNativeNSEvent& event);
    // Called after each resize, before the size-changed event. Here: nothing.
    virtual void OnResized();
    // The window's answers to acceptsFirstResponder and canBecomeKeyWindow land in the
    // event's result. Here: CallDefault.
    virtual void OnAcceptsFirstResponder(const Private::COSXNativeBoolReturnEvent& event);
    virtual void OnCanBecomeKeyWindow(const Private::COSXNativeBoolReturnEvent& event);
    // The window is about to close. Here: nothing.
    virtual void OnWillClose();
    // Binds the thread invoker to a thread (an NSThread; nil unbinds).
    virtual void SetThread(id thread);

    // ---- for derived classes

    // Creates the native window (see the steps in the .cpp): an instance of the run-time
    // class of className under superclass with the style mask, its frame at the stored
    // position and size, a child of nativeParent when that is a window (at least at its
    // level). eventsTarget's OnCreate answering false destroys it again. Then the stored
    // default button, visibility, title and opacity are applied (not the enabled flag).
    // Answers whether a native window exists. A native window that exists already is
    // destroyed first.
    bool CreateNativeWindow(void* nativeParent, Class superclass, const char* className, NSUInteger styleMask,
                            IWidgetEventsTarget& eventsTarget);

    // The native class the window's class derives from; nil without a native window.
    Class GetSuperclass() const { return m_superclass; }

private:
    friend class Private::CWindowBaseMethods;

    // Forgets the native window and its superclass.
    void ForgetNativeWindow();

    Class m_superclass = nullptr;
    COSXTimerProvider m_timerProvider;
    COSXThreadInvoker m_threadInvoker;
};

} // namespace Tavro::GUI
