#include "Tavro/GUI/OSX/CTabWidget.h"

#include "Tavro/GUI/OSX/OSXGUIUtils.h"

namespace Tavro::GUI::Widgets {

namespace {

using Platform::Foundation::Sel;

} // namespace

CTabWidget::CTabWidget()
{
    SetSize(Core::C2DSize(200, 200));
    SetCanBecomeKeyView(true);
}

void CTabWidget::AddPage(IWidget* page, const char* label)
{
    id tabView = static_cast<id>(GetNativeHandle());
    id pageView = page != nullptr ? static_cast<id>(page->GetNativeHandle()) : nullptr;
    if (tabView == nullptr || pageView == nullptr)
        return;
    id item = Send<id>(objc_getClass("NSTabViewItem"), Sel("alloc"));
    item = Send<id, id>(item, Sel("initWithIdentifier:"), nullptr);
    id title = static_cast<id>(OSXGUIUtils::CreateString(label));
    Send<void, id>(item, Sel("setLabel:"), title);
    Send<void>(title, Sel("release"));

    // The page's superview held the view until now: keep it alive across the move.
    Send<id>(pageView, Sel("retain"));
    Send<void>(pageView, Sel("removeFromSuperview"));
    Send<void, id>(item, Sel("setView:"), pageView);
    Send<void>(pageView, Sel("release"));
    // The page's old place goes while it is out of any view: the tab view then places the page
    // it shows in its content area (placed after showing, the first page would cover the tabs).
    page->SetPosition(Core::C2DPoint(0, 0));

    Send<void, id>(tabView, Sel("addTabViewItem:"), item);
    if (Send<NSInteger>(tabView, Sel("numberOfTabViewItems")) == 1)
        Send<void, id>(tabView, Sel("selectTabViewItem:"), item);
    Send<void>(item, Sel("release"));
}

void CTabWidget::RemoveAllPages()
{
    id tabView = static_cast<id>(GetNativeHandle());
    if (tabView == nullptr)
        return;
    NSInteger count = Send<NSInteger>(tabView, Sel("numberOfTabViewItems"));
    while (count > 0)
    {
        id item = Send<id, NSInteger>(tabView, Sel("tabViewItemAtIndex:"), 0);
        if (item == nullptr)
            break;
        Send<void, id>(tabView, Sel("removeTabViewItem:"), item);
        // A tab view that refused the removal would keep this loop going for ever.
        const NSInteger left = Send<NSInteger>(tabView, Sel("numberOfTabViewItems"));
        if (left >= count)
            break;
        count = left;
    }
}

bool CTabWidget::CreateNativeView(IWidget& parent)
{
    return CreateView(parent.GetNativeHandle(), objc_getClass("NSTabView"), "CTabWidget");
}

} // namespace Tavro::GUI::Widgets
