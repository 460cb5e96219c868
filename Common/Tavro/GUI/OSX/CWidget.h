#pragma once

#include "Tavro/GUI/CNativeKeyboardTarget.h"
#include "Tavro/GUI/CNativeMouseTarget.h"
#include "Tavro/GUI/CNativeWidgetEventsHandler.h"
#include "Tavro/GUI/ICreatableWidget.h"
#include "Tavro/GUI/OSX/CWidgetBase.h"

#include <memory>

namespace Tavro::Graphics {
class I2DGraphics;
class IBitmap;
} // namespace Tavro::Graphics

namespace Tavro::GUI {

namespace Private {
class COSXNativeDrawEvent;
class CWidgetMethods;
} // namespace Private

// The base of every native widget whose view the toolkit creates itself (the light-widget
// host, the native controls, the OpenGL view, CCustomWidget, CIsolationWidget). A widget is
// made without a view; CreateInWidget and its kin call CreateNativeView, which each concrete
// widget implements with CreateView (or CreateCustomView for a plain view).
//
// The view is an instance of the run-time class "<prefix><name>_<superclass>" (CWidgetBase's
// methods, then drawRect:, isOpaque, viewDidMoveToWindow and acceptsFirstMouse:, and the
// owner variables "m_GUIWidgetBaseMember" and "m_GUIWidgetMember"). What reaches the view is
// handed to three targets, which derived widgets replace by overriding the getters:
// - GetMouseTarget: presses, releases, clicks and double clicks (the click counts of the
//   native events; the third click of a triple click gives a release only, and a release
//   whose press began on another view gives no click), drags, the wheel, and enter, move and
//   leave as the pointer crosses the parts of the view that HitTestPoint accepts;
// - GetKeyboardTarget: keys that WantsKey accepts (a refused key goes to the native class),
//   Shift and Option as key codes 5 and 6 (Command and Control give nothing; every modifier
//   change also goes to the native class), and the focus as the view becomes or stops being
//   the first responder;
// - GetEventsTarget: creation (OnCreate may refuse it), size and position after every frame
//   change, the enabled state, each change of the view's window (as OnClose, whose answer
//   is ignored; also when the view is taken out of its superview) and the view's going away
//   (OnDestroy).
// By default the targets are the native ones, which hand everything back to the native class.
//
// Painting. Without a drawer (GetGraphics null) the view paints as its native class does.
// With one, drawRect: paints it into the view's context with the top-left origin, clipped to
// the rectangles being drawn: directly (offscreen types 0 and 1), or with type 2 into an
// offscreen bitmap of the widget's size (cleared first when the widget is transparent),
// copied to the view rectangle by rectangle. A widget of zero width or height has no bitmap:
// with type 2 it paints nothing.
//
// Hit testing. Clicks on the view go to what lies behind it where HitTestPoint refuses them:
// everywhere for a widget that is not mouse sensitive, and on the pixels that the drawer of a
// transparent widget does not hit.
//
// Ownership: the view is held by its superview only; the offscreen bitmap belongs to the
// widget. The constructor gives the widget a cursor of its own (a clone of the arrow).
// Threads: the thread that created the view (the GUI thread); no lock.
class CWidget : public CWidgetBase, public virtual ICreatableWidget
{
public:
    CWidget();
    // Deletes the offscreen bitmap; the view then goes as CWidgetBase lets it go.
    ~CWidget() override;

    // ---- overrides of the widget's faces

    // True when the opacity is below 1; otherwise the drawer's answer, or without a drawer
    // the negation of the native class's isOpaque (true without a view).
    bool IsTransparent() const override;
    // Before the view exists the drawer (if any) takes the size first; then CWidgetRoot's.
    void SetSize(const Core::C2DSize& size) override;
    // 0 none, 1 card (the initial type), 2 bitmap. Any type but 2 deletes the offscreen bitmap.
    void SetOffscreenType(int type) override;
    // Nothing.
    void ReservedHook() override;

    // ---- creation (IChildCreate), each answering whether the view exists afterwards

    // DoCreateInLightWidget.
    bool CreateInLightWidget(ILightWidget& parent) override;
    // DoCreateInWindow.
    bool CreateInWindow(IWindow& window) override;
    // CreateNativeView in the parent.
    bool CreateInWidget(IWidget& parent) override;

protected:
    // In the host native widget of the parent's tree, offset by the parent's host position
    // (the stored position moves by it); false, with nothing changed, without a host.
    virtual bool DoCreateInLightWidget(ILightWidget& parent);
    // Looks for the widget of the window's native handle (GetWidgetForView), creates the view
    // in it and makes this widget the window's content (not owned). A window's handle is no
    // view, so no view is ever made this way; windows create their content themselves.
    virtual bool DoCreateInWindow(IWindow& window);
    // Each concrete widget makes its view here (CreateView or CreateCustomView).
    virtual bool CreateNativeView(IWidget& parent) = 0;

public:
    // Whether the mouse at a point of the widget's coordinates is the widget's: false when it
    // is not mouse sensitive; true when it is not transparent; otherwise the drawer's hit
    // test, or true without a drawer.
    virtual bool HitTestPoint(const Core::C2DPoint& point);

protected:
    // The view was just made: the events target's OnCreate; false destroys the view again.
    virtual bool OnNativeCreate(const IWindowCreateEvent& event);
    // drawRect: (see Painting).
    virtual void OnDraw(const Private::COSXNativeDrawEvent& event);
    // viewDidMoveToWindow (the view entered or left a window, its creation and removal
    // included): the events target's OnClose with the message; the answer is not used.
    virtual bool OnMovedToWindow(const Private::COSXNativeEvent& event);

public:
    // The drawer that paints the view; null here (the view paints natively).
    virtual Graphics::I2DGraphics* GetGraphics();
    // The three targets; here the native ones, which hand everything to the native class.
    virtual IWidgetEventsTarget& GetEventsTarget();
    virtual IMouseTarget& GetMouseTarget();
    virtual IKeyboardTarget& GetKeyboardTarget();

    // ---- plain views

    // CreateView in the parent view with the native class NSView under the name "CWidget".
    bool CreateCustomView(void* parentView);
    bool CreateCustomView(IWidget& parent);

    // The offscreen bitmap for the widget's current size: kept while the size stays, made
    // again (24 bits per pixel) after a size change; null for a zero width or height.
    Graphics::IBitmap* GetOffscreenBitmap();

protected:
    // ---- overrides of CWidgetBase's hooks

    // CWidgetBase's methods, then drawRect:, isOpaque, viewDidMoveToWindow, acceptsFirstMouse:
    // and the two owner variables. Overrides call this one first.
    Class CreateRuntimeClass(Class superclass, const char* name) override;
    // Mouse, key, flags and wheel messages to the targets (see the class comment).
    void OnNativeInputEvent(const Private::COSXNativeNSEvent& event) override;
    // A move over the part of the view that HitTestPoint accepts enters (once) and moves; a
    // move elsewhere, or the pointer leaving the area, leaves.
    void OnTrackingEvent(const Private::COSXNativeNSEvent& event) override;
    // The native answer, unless it is this view and HitTestPoint refuses the point: then nil.
    void OnHitTest(const Private::COSXNativeHitTestEvent& event) override;
    // YES when either input target is not the native one, else the native answer.
    void OnAcceptsFirstResponder(const Private::COSXNativeBoolReturnEvent& event) override;
    // The keyboard target's OnFocusGained (OnFocusLost); YES when either input target is not
    // the native one, else the answer the native target obtained.
    void OnBecomeFirstResponder(const Private::COSXNativeBoolReturnEvent& event) override;
    void OnResignFirstResponder(const Private::COSXNativeBoolReturnEvent& event) override;
    // The events target's OnDestroy, then CWidgetBase's.
    void OnNativeDestroy(const INativeEvent& event) override;
    // The events target's OnSize with the size, then OnMove with the frame origin.
    void OnFrameChanged() override;
    // The events target's OnEnable.
    void OnEnabledChanged(const Private::COSXNativeBoolEvent& event) override;

    // ---- for derived widgets

    // Makes the view in a parent view as an instance of the run-time class for the logical
    // name under the native class superclass, at the stored position and size, with the
    // stored visibility, enabled state and opacity, bound to the calling thread, observed.
    // The events target sees OnEnable and OnClose while the view is being made (before it is
    // the widget's: the native class's setEnabled: and viewDidMoveToWindow do not run), then
    // OnCreate, which may refuse (the view is destroyed again: OnClose, OnDestroy), then
    // OnSize and OnMove. A view that exists already is destroyed first. False, without a
    // view, when the parent is no view or the class cannot be made.
    bool CreateView(void* parentView, Class superclass, const char* name);

private:
    friend class Private::CWidgetMethods;

    // The modifier changes of a flags-changed message (Option, then Shift) as key events.
    // False when a target deleted the widget meanwhile (nothing of it may be touched then).
    bool DispatchModifiers(const Private::COSXNativeNSEvent& event);
    // Whether both input targets are the native ones.
    bool HasNativeInputTargets();

    CNativeWidgetEventsHandler m_nativeEventsHandler;
    CNativeMouseTarget m_nativeMouseTarget;
    CNativeKeyboardTarget m_nativeKeyboardTarget;
    bool m_rightButtonDown = false;
    bool m_leftButtonDown = false;
    // Of the last flags-changed message.
    unsigned long m_modifierFlags = 0;
    std::unique_ptr<Graphics::IBitmap> m_offscreenBitmap;
    int m_offscreenType = 1;
};

} // namespace Tavro::GUI
