#pragma once

#include "Tavro/GUI/CNativeKeyboardTarget.h"
#include "Tavro/GUI/CNativeWidgetEventsHandler.h"
#include "Tavro/GUI/ICreatableWindow.h"
#include "Tavro/GUI/OSX/CWindowBase.h"

namespace Tavro::GUI {

// A window that creates itself as a child of a widget, a light widget or another window:
// a plain window (titled, closable) or a panel (titled utility window), with a modal loop and
// closing on Escape. The base of the toolkit's dialogs: a concrete window implements
// CreateNative with CreateWindow or CreatePanel, and may replace the events target
// (GetEventsTarget), which is asked OnCreate when the native window was made (false
// destroys it again) and told OnDestroy when it goes away.
//
// Creation. CreateInWidget uses the window that holds the parent widget's view as native
// parent, CreateInWindow the parent's native window, CreateInLightWidget the window of the
// parent's host widget after moving this window by the parent's host position (false, with
// nothing changed, when the parent has no host). A plain window is a child of its native
// parent, at least at its level; a panel takes the parent's level and is then detached from
// it, keeping that level.
//
// Escape. With SetCloseOnEscape(true), an Escape key that reaches the window closes it
// (DestroyNative); other keys go to the native handling. Closing a window that runs its modal
// loop stops the loop.
//
// Threads: the GUI thread (CWindowBase).
class CWindow : public CWindowBase, public virtual ICreatableWindow
{
public:
    CWindow();
    ~CWindow() override;

    // ---- IChildCreate: each calls the matching operation below

    bool CreateInLightWidget(ILightWidget& parent) override;
    bool CreateInWindow(IWindow& parent) override;
    bool CreateInWidget(IWidget& parent) override;

    // ---- creation

    // CreateNative with the native parent window (null or not a window: no parent).
    virtual bool CreateInNativeWindow(void* nativeParent);
    // false without a host widget; else Move by the parent's host position and
    // CreateInParentWidget of the host.
    virtual bool CreateInLightWidgetHost(ILightWidget& parent);
    // With the parent's native window as native parent.
    virtual bool CreateInParentWindow(IWindow& parent);
    // With the native window that holds the parent's view as native parent.
    virtual bool CreateInParentWidget(IWidget& parent);

    // ---- modal loop

    // Runs the application's modal loop for the native window (kept alive meanwhile) until it
    // is stopped; closing the window stops it. Returns at once without a native window.
    void RunModal();

    // Sends center to the window's native window (nothing without one).
    static void Center(IWindow& window);

protected:
    // ---- overrides of CWindowBase

    // Adds the owner instance variable "m_GUIWindowBaseMember" to CWindowBase's class.
    Class CreateRuntimeClass(Class superclass, const char* name) override;
    // The events target's OnDestroy first, then CWindowBase's.
    void OnNativeDestroyed(const IEvent& event) override;
    // Escape (a key-down, key code 4) with close on Escape set: DestroyNative; anything else
    // goes to the native handling.
    void OnKeyDown(const Private::COSXNativeNSEvent& event) override;
    // YES: a window of this toolkit can always become key.
    void OnCanBecomeKeyWindow(const Private::COSXNativeBoolReturnEvent& event) override;
    // Stops the modal loop that runs for this window.
    void OnWillClose() override;

    // ---- for concrete windows

    // Creates the native window for a native parent (null: none): a concrete window calls
    // CreateWindow or CreatePanel.
    virtual bool CreateNative(void* nativeParent) = 0;
    // Receives OnCreate and OnDestroy; here a CNativeWidgetEventsHandler (creation accepted).
    virtual IWidgetEventsTarget& GetEventsTarget();
    // Here a CNativeKeyboardTarget of this window.
    virtual IKeyboardTarget& GetKeyboardTarget();

    // A plain window: titled and closable (style mask 3), a child of the native parent.
    bool CreateWindow(void* nativeParent);
    // A panel: titled utility window (style mask 17) with its zoom and miniaturise buttons
    // hidden, detached from the native parent after taking its level.
    bool CreatePanel(void* nativeParent);

private:
    CNativeWidgetEventsHandler m_eventsTarget;
    CNativeKeyboardTarget m_keyboardTarget;
    bool m_modal = false;
};

} // namespace Tavro::GUI
