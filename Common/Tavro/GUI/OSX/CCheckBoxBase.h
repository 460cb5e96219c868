#pragma once

#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/GUI/IButtonEventsHandler.h"
#include "Tavro/GUI/OSX/CWidget.h"

namespace Tavro::GUI::Widgets {

// A check box: a native button (a run-time subclass of NSButton under the name
// "CCheckBoxBase") shown as a check box (switch) or, in push-button style, as a rounded
// toggle button. Each click flips its state between on and off (never mixed: the mixed state
// is not allowed and never shown), then calls GetButtonEventsHandler().OnClick() and fires
// the clicked event. The state lives only in the native button. Made without a native
// button, 18 x 18, able to become the key view; the native button is made by the widget's
// creation operations (CreateInWidget and its kin). Subclasses provide the handler (the skin's
// parameter check box edits its parameter there) and may override Invalidate, which creation
// calls so that they bring the shown state up to date.
//
// Without a native button (before creation, after DestroyNative) every operation that talks
// to it does nothing: IsChecked answers false, SetChecked changes nothing, SetTitle only
// stores the text (a title stored so is not shown by a native button made later: set it after
// creation). The push-button style is stored and applied when the native button is made.
//
// Ownership: the native button is held by its superview; the action target through which it
// reaches the check box belongs to the check box. Callers attach their commands to the
// clicked event and detach them before the command or the check box goes away.
// Threads: the GUI thread; clicks arrive on it.
class CCheckBoxBase : public CWidget
{
public:
    CCheckBoxBase();
    // The native button, if any, stops naming the action target, which is released; then the
    // native widget goes as CWidget lets it go.
    ~CCheckBoxBase() override;

    CCheckBoxBase(const CCheckBoxBase&) = delete;
    CCheckBoxBase& operator=(const CCheckBoxBase&) = delete;

    // Stores the title (null as empty) and shows it on the native button.
    void SetTitle(const char* title);
    // Stores the style and applies it to the native button: true a rounded push on/push off
    // button (type 1, bezel 1), false a check box (type 3). The state, the action and the
    // title stay. false at first.
    void SetPushButtonStyle(bool pushLike);
    // Sets the native state on (1) or off (0); calls no handler and fires nothing.
    void SetChecked(bool on);
    // Whether the native state is on.
    bool IsChecked() const;
    // Fired once for every click of the native button, after the handler's OnClick.
    Core::CEventProvider& GetClickedEvent() { return m_clickedEvent; }

    // The handler of clicks; called on the GUI thread, from inside the native action.
    virtual IButtonEventsHandler& GetButtonEventsHandler() = 0;

protected:
    // The native button in the parent's view (CreateView), then: no mixed state, the stored
    // style, the action "onAction:" to the action target, then Invalidate. The stored title
    // is not applied. Whether the native button exists afterwards.
    bool CreateNativeView(IWidget& parent) override;
    // The native button stops naming the action target (a native button that outlives this
    // widget can then click nothing), then CWidget's.
    void OnNativeDestroy(const INativeEvent& event) override;

private:
    // Run by the action target when the native button sends its action.
    void OnClicked();
    // The button type (and bezel) of the stored style on a native button.
    void ApplyStyle(void* view);

    Core::CEventProvider m_clickedEvent;
    // A "COSXActionTarget" running m_clickCommand; owned (one reference).
    void* m_actionTarget = nullptr;
    Core::TCommand<CCheckBoxBase> m_clickCommand;
    bool m_pushButtonStyle = false;
    Core::CCharString m_title;
};

} // namespace Tavro::GUI::Widgets
