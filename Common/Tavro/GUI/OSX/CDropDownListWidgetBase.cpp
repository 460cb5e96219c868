/*
 * Wraps a native pop-up button and bridges its menu to the events handler. The constructor makes
 * one item target that runs OnItemChosen. AddItem points each new native item at that target, and
 * CreateNativeView ties the target to the button's menu. OnNativeDestroy and the destructor undo
 * that link, and the destructor then releases the target. A choice comes back through
 * OnItemChosen, which syncs the native selection before calling the handler. The font clone is
 * stored so that a button made later can still get it.
 */
#include "Tavro/GUI/OSX/CDropDownListWidgetBase.h"

#include "Tavro/Core/C2DSize.h"
#include "Tavro/GUI/OSX/CRuntimeSelectors.h"
#include "Tavro/GUI/OSX/CScopedAutoreleasePool.h"
#include "Tavro/GUI/OSX/MenuItemTarget.h"
#include "Tavro/GUI/OSX/OSXGUIUtils.h"
#include "Tavro/Graphics/IFont.h"

#include "Platform/Foundation/ObjCRuntime.h"

#include <utility>

namespace Tavro::GUI::Widgets {

namespace {

using Platform::Foundation::Sel;

// The font's platform font as the native font object it is (nil for none).
id NativeFont(Graphics::IFont& font)
{
    // The platform font is passed to the native call as an object, so its const is cast away.
    return static_cast<id>(const_cast<void*>(static_cast<const void*>(font.GetPlatformFont())));
}

// The widget's view when it is a native pop-up button, else nil.
id PopUpButtonOf(void* view)
{
    return static_cast<id>(OSXGUIUtils::AsPopUpButton(view));
}

} // namespace

CDropDownListWidgetBase::CDropDownListWidgetBase() : m_itemChosenCommand(this, &CDropDownListWidgetBase::OnItemChosen)
{
    // The target gets the address of the member command, so the destructor must release the target
    // before the members go.
    m_itemTarget = CreateMenuItemTarget(&m_itemChosenCommand, nullptr);
    SetSize(Core::C2DSize(80, 25));
    SetCanBecomeKeyView(true);
}

CDropDownListWidgetBase::~CDropDownListWidgetBase()
{
    // The view, and its menu, may outlive this widget: no item may lead to a released target.
    DetachItemTarget();
    // The release comes after detaching, so no item is left naming the released target.
    ReleaseMenuItemTarget(m_itemTarget);
    m_itemTarget = nullptr;
    m_font.reset();
}

int CDropDownListWidgetBase::AddItem(const char* title)
{
    CScopedAutoreleasePool pool;
    id popUp = PopUpButtonOf(GetNativeHandle());
    // The count is taken before adding, so it is the new item's index: with 3 items, the new one
    // is at 3.
    const NSInteger index = Send<NSInteger>(popUp, Sel("numberOfItems"));
    id text = static_cast<id>(OSXGUIUtils::CreateString(title));
    Send<void, id>(popUp, Sel("addItemWithTitle:"), text);
    // The string made by CreateString is owned here and is released once the title is set.
    Send<void>(text, Sel("release"));
    // The new item is fetched by that index so its target and action can be set.
    id item = Send<id, NSInteger>(popUp, Sel("itemAtIndex:"), index);
    Send<void, id>(item, Sel("setTarget:"), static_cast<id>(m_itemTarget));
    Send<void, SEL>(item, Sel("setAction:"), CRuntimeSelectors::s_menuItemSelected);
    return static_cast<int>(index);
}

int CDropDownListWidgetBase::GetItemCount() const
{
    return static_cast<int>(Send<NSInteger>(PopUpButtonOf(GetNativeHandle()), Sel("numberOfItems")));
}

void CDropDownListWidgetBase::SelectItem(int index)
{
    Send<void, NSInteger>(PopUpButtonOf(GetNativeHandle()), Sel("selectItemAtIndex:"), index);
}

void CDropDownListWidgetBase::SetFont(const Graphics::IFont& font)
{
    // Cloned before the held clone goes: the font given may be that clone.
    std::unique_ptr<Graphics::IFont> clone(font.Clone());
    m_font = std::move(clone);
    // Without a native button the font is only stored, and CreateNativeView applies it later.
    if (id popUp = PopUpButtonOf(GetNativeHandle()))
        Send<void, id>(popUp, Sel("setFont:"), NativeFont(*m_font));
}

int CDropDownListWidgetBase::SetListSizeHint(int itemCount, int)
{
    // The width is ignored.
    return itemCount;
}

bool CDropDownListWidgetBase::CreateNativeView(IWidget& parent)
{
    const bool created =
        CreateView(parent.GetNativeHandle(), objc_getClass("NSPopUpButton"), "CDropDownListWidgetBase");
    // The button is set up only when the view is a pop-up button, but the result of CreateView is
    // returned either way.
    if (id popUp = PopUpButtonOf(GetNativeHandle()))
    {
        Send<void, BOOL>(popUp, Sel("setPullsDown:"), NO);
        Send<void, BOOL>(popUp, Sel("setAutoenablesItems:"), NO);
        if (m_font != nullptr)
            Send<void, id>(popUp, Sel("setFont:"), NativeFont(*m_font));
        // Ties the target to this button's menu; DetachItemTarget undoes this.
        SetMenuItemTargetMenu(m_itemTarget, Send<id>(popUp, Sel("menu")));
    }
    return created;
}

void CDropDownListWidgetBase::OnNativeDestroy(const INativeEvent& event)
{
    // Detaching goes before CWidget's handling, because the menu is reached through
    // GetNativeHandle.
    DetachItemTarget();
    CWidget::OnNativeDestroy(event);
}

void CDropDownListWidgetBase::OnItemChosen(int index)
{
    id popUp = PopUpButtonOf(GetNativeHandle());
    // An out-of-range index returns before any handler call: with 3 items, index 5 does nothing.
    if (popUp == nullptr || index < 0 || index >= GetItemCount())
        return;
    {
        CScopedAutoreleasePool pool;
        // The selection is set through an NSNumber object value and the title is then synced. The
        // pool drains the autoreleased number before the handler runs.
        id number = Send<id, int>(objc_getClass("NSNumber"), Sel("numberWithInt:"), index);
        Send<void, id>(popUp, Sel("setObjectValue:"), number);
        Send<void>(popUp, Sel("synchronizeTitleAndSelectedItem"));
    }
    IDropDownListEventsHandler& handler = GetEventsHandler();
    handler.OnBeginSelect();
    handler.OnSelect(index);
    handler.OnEndSelect();
}

void CDropDownListWidgetBase::DetachItemTarget()
{
    DetachMenuItemTarget(m_itemTarget, Send<id>(PopUpButtonOf(GetNativeHandle()), Sel("menu")));
}

} // namespace Tavro::GUI::Widgets
