/*
 * Implements the push button by routing the native button's action through an action target that
 * runs a command bound to OnClicked, which fires the clicked event. The constructor makes the
 * target before any view exists. CreateNativeView points each new native button at it.
 * OnNativeDestroy and the destructor make the view drop it, so the view never sends its action to
 * a widget or target that is gone.
 */
#include "Tavro/GUI/OSX/CButton.h"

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

CButton::CButton() : m_clickCommand(this, &CButton::OnClicked)
{
    // This runs in the body, after m_clickCommand was built in the initializer list, so the target
    // receives a fully constructed command.
    m_actionTarget = OSXGUIUtils::CreateActionTarget(&m_clickCommand);
    SetSize(Core::C2DSize(80, 25));
    SetCanBecomeKeyView(true);
}

CButton::~CButton()
{
    // The view may outlive this widget: it must not send its action to a released target.
    Send<void, id>(ButtonOf(GetNativeHandle()), Sel("setTarget:"), nullptr);
    // Drops the single reference the constructor's CreateActionTarget gave this object.
    Send<void>(static_cast<id>(m_actionTarget), Sel("release"));
    m_actionTarget = nullptr;
}

void CButton::SetTitle(const char* title)
{
    m_title.Assign(title != nullptr ? title : "");
    OSXGUIUtils::SetButtonTitle(GetNativeHandle(), m_title.GetString());
}

void CButton::SetDefault(bool isDefault)
{
    id button = ButtonOf(GetNativeHandle());
    if (button == nullptr)
        return;
    id window = Send<id>(button, Sel("window"));
    id cell = Send<id>(button, Sel("cell"));
    if (isDefault)
        Send<void, id>(window, Sel("setDefaultButtonCell:"), cell);
    else if (window != nullptr && Send<id>(window, Sel("defaultButtonCell")) == cell)
        Send<void, id>(window, Sel("setDefaultButtonCell:"), nullptr);
}

void CButton::Click()
{
    Send<void, id>(ButtonOf(GetNativeHandle()), Sel("performClick:"), nullptr);
}

bool CButton::CreateNativeView(IWidget& parent)
{
    // CreateView's answer is returned as is; the configuration below runs only when the new view
    // really is a native button.
    const bool created = CreateView(parent.GetNativeHandle(), objc_getClass("NSButton"), "CButton");
    if (id button = ButtonOf(GetNativeHandle()))
    {
        Send<void, BOOL>(button, Sel("setAllowsMixedState:"), NO);
        Send<void, NSUInteger>(button, Sel("setButtonType:"), 0);
        // The action and the target are set together: a click sends "onAction:" to the action
        // target, which runs m_clickCommand and so reaches OnClicked.
        Send<void, SEL>(button, Sel("setAction:"), CRuntimeSelectors::s_onAction);
        Send<void, id>(button, Sel("setTarget:"), static_cast<id>(m_actionTarget));
        Send<void, NSUInteger>(button, Sel("setBezelStyle:"), 1);
    }
    return created;
}

void CButton::OnNativeDestroy(const INativeEvent& event)
{
    // This runs before CWidget's handler, while GetNativeHandle still gives the view being
    // destroyed.
    Send<void, id>(ButtonOf(GetNativeHandle()), Sel("setTarget:"), nullptr);
    CWidget::OnNativeDestroy(event);
}

void CButton::OnClicked()
{
    m_clickedEvent.Notify();
}

} // namespace Tavro::GUI::Widgets
