/*
 * Implements the check box with the same wiring as the push button: an action target made in the
 * constructor runs a command bound to OnClicked, CreateNativeView connects it and applies the
 * stored style, and the destructor and OnNativeDestroy disconnect it. Only the style flag and the
 * title are kept here. The checked state is always read from and written to the native button, so
 * it is lost when the native button is destroyed.
 */
#include "Tavro/GUI/OSX/CCheckBoxBase.h"

#include "Tavro/Core/C2DSize.h"
#include "Tavro/GUI/OSX/CRuntimeSelectors.h"
#include "Tavro/GUI/OSX/OSXGUIUtils.h"

#include "Platform/Foundation/ObjCRuntime.h"

namespace Tavro::GUI::Widgets {

namespace {

using Platform::Foundation::Sel;

// The widget's view when it is a native button, else nil.
id ButtonOf(void* view)
{
    return static_cast<id>(OSXGUIUtils::AsButton(view));
}

} // namespace

CCheckBoxBase::CCheckBoxBase() : m_clickCommand(this, &CCheckBoxBase::OnClicked)
{
    // This runs after m_clickCommand was constructed in the initializer list, so the target gets a
    // live command.
    m_actionTarget = OSXGUIUtils::CreateActionTarget(&m_clickCommand);
    SetSize(Core::C2DSize(18, 18));
    SetCanBecomeKeyView(true);
}

CCheckBoxBase::~CCheckBoxBase()
{
    // The view may outlive this widget: it must not send its action to a released target.
    Send<void, id>(ButtonOf(GetNativeHandle()), Sel("setTarget:"), nullptr);
    Send<void>(static_cast<id>(m_actionTarget), Sel("release"));
    m_actionTarget = nullptr;
}

void CCheckBoxBase::SetTitle(const char* title)
{
    m_title.Assign(title != nullptr ? title : "");
    OSXGUIUtils::SetButtonTitle(GetNativeHandle(), m_title.GetString());
}

void CCheckBoxBase::SetPushButtonStyle(bool pushLike)
{
    m_pushButtonStyle = pushLike;
    // Before creation ApplyStyle finds no button and returns, so only the flag changes;
    // CreateNativeView applies it later.
    ApplyStyle(GetNativeHandle());
}

void CCheckBoxBase::SetChecked(bool on)
{
    // 1 and 0 are the on and off states. Without a native button ButtonOf gives nil and nothing is
    // stored.
    Send<void, NSInteger>(ButtonOf(GetNativeHandle()), Sel("setState:"), on ? 1 : 0);
}

bool CCheckBoxBase::IsChecked() const
{
    id button = ButtonOf(GetNativeHandle());
    // Only state 1 counts as checked; any other value reads as false.
    return button != nullptr && Send<NSInteger>(button, Sel("state")) == 1;
}

bool CCheckBoxBase::CreateNativeView(IWidget& parent)
{
    const bool created = CreateView(parent.GetNativeHandle(), objc_getClass("NSButton"), "CCheckBoxBase");
    if (id button = ButtonOf(GetNativeHandle()))
    {
        Send<void, BOOL>(button, Sel("setAllowsMixedState:"), NO);
        ApplyStyle(button);
        Send<void, SEL>(button, Sel("setAction:"), CRuntimeSelectors::s_onAction);
        Send<void, id>(button, Sel("setTarget:"), static_cast<id>(m_actionTarget));
        // Runs only when a native button was made, so an overriding subclass can bring the shown
        // state up to date.
        Invalidate();
    }
    return created;
}

void CCheckBoxBase::OnNativeDestroy(const INativeEvent& event)
{
    Send<void, id>(ButtonOf(GetNativeHandle()), Sel("setTarget:"), nullptr);
    CWidget::OnNativeDestroy(event);
}

void CCheckBoxBase::OnClicked()
{
    // AppKit flips a toggle button's state before sending the action, so the handler and the
    // commands on the clicked event both see the new state. The handler runs first, so commands
    // see whatever it changed.
    GetButtonEventsHandler().OnClick();
    m_clickedEvent.Notify();
}

// Takes a raw view so callers can pass GetNativeHandle() directly; a null view or a view that is
// not a button is left alone.
void CCheckBoxBase::ApplyStyle(void* view)
{
    id button = ButtonOf(view);
    if (button == nullptr)
        return;
    if (m_pushButtonStyle)
    {
        Send<void, NSUInteger>(button, Sel("setButtonType:"), 1);
        Send<void, NSUInteger>(button, Sel("setBezelStyle:"), 1);
    }
    else
    {
        Send<void, NSUInteger>(button, Sel("setButtonType:"), 3);
    }
}

} // namespace Tavro::GUI::Widgets
