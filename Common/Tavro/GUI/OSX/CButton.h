#pragma once

#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/GUI/IButton.h"
#include "Tavro/GUI/OSX/CWidget.h"

namespace Tavro::GUI::Widgets {

// A push button: a native button (a run-time subclass of NSButton under the name "CButton",
// momentary, rounded, never mixed) that fires its clicked event each time it is clicked, by
// the user (a press and a release inside it), by Click, or by Return while it is its window's
// default button. Made without a native button, 80 x 25, able to become the key view; the
// native button is made by the widget's creation operations (CreateInWidget and its kin).
//
// Without a native button (before creation, after DestroyNative) every operation that talks
// to it does nothing: SetTitle only stores the text, and a title stored so is not shown by a
// native button made later (set the title after creation).
//
// Default button. A window's default-button manager (CDefaultButtonManager) calls SetDefault
// and, once the button is registered with it, listens to its focus-changed event, which
// fires when the native button becomes or stops being the first responder. A button
// registered with a window's manager must outlive that manager (the window): the manager
// detaches from the button's focus-changed event in its destructor.
//
// Ownership: the native button is held by its superview; the action target through which it
// reaches the button belongs to the button. Callers attach their commands to the clicked
// event and detach them before the command or the button goes away.
// Threads: the GUI thread; clicks arrive on it.
class CButton : public CWidget, public virtual IButton
{
public:
    CButton();
    // The native button, if any, stops naming the action target, which is released; then the
    // native widget goes as CWidget lets it go.
    ~CButton() override;

    CButton(const CButton&) = delete;
    CButton& operator=(const CButton&) = delete;

    // Stores the title (null as empty) and shows it on the native button.
    void SetTitle(const char* title);
    // Fired once for every click of the native button.
    Core::CEventProvider& GetClickedEvent() { return m_clickedEvent; }

    // ---- IButton

    // true: the native button's cell becomes its window's default button cell (Return clicks
    // it). false: the window's default button cell is cleared only when it is this button's;
    // another window default stays. Nothing without a native button or outside a window.
    void SetDefault(bool isDefault) override;
    // performClick: on the native button: the clicked event follows as for a user click.
    void Click() override;

protected:
    // The native button in the parent's view (CreateView), then: no mixed state, momentary
    // light (type 0), the action "onAction:" to the action target, rounded bezel (1). The
    // stored title is not applied. Whether the native button exists afterwards.
    bool CreateNativeView(IWidget& parent) override;
    // The native button stops naming the action target (a native button that outlives this
    // widget can then click nothing), then CWidget's.
    void OnNativeDestroy(const INativeEvent& event) override;

private:
    // Run by the action target when the native button sends its action.
    void OnClicked();

    Core::CEventProvider m_clickedEvent;
    // A "COSXActionTarget" running m_clickCommand; owned (one reference).
    void* m_actionTarget = nullptr;
    Core::TCommand<CButton> m_clickCommand;
    Core::CCharString m_title;
};

} // namespace Tavro::GUI::Widgets
