/*
 * Builds the pane's NSScrollView and swaps in a flipped clip view while carrying the document view
 * across. SetContent holds the content through TOwnership and installs its view as the document
 * view whenever the pane already has a view. The line amounts are stored and re-applied at
 * creation, while the scroller choices reach only an existing view.
 */
#include "Tavro/GUI/OSX/CScrollablePane.h"
#include "Tavro/GUI/OSX/OSXApplication.h"


namespace Tavro::GUI::Widgets {

namespace {

constexpr int32_t kOwned = 1;
constexpr int32_t kBorrowed = 0;

using Platform::Foundation::Sel;

} // namespace

// Starts empty, with the content slot marked borrowed so nothing is deleted until owned content is
// set.
CScrollablePane::CScrollablePane()
    : CMouseTarget(&CWidget::GetMouseTarget()),
      CKeyboardTarget(&CWidget::GetKeyboardTarget()),
      m_content(nullptr, kBorrowed)
{
}

CScrollablePane::~CScrollablePane()
{
    // Clearing the slot here deletes owned content before CWidget lets the view go.
    m_content.Set(nullptr, kBorrowed);
}

void CScrollablePane::SetContent(IWidget* content, bool owned)
{
    m_content.Set(content, owned ? kOwned : kBorrowed);
    // Without a view the content is only held; its view is not installed later by this class.
    if (id scrollView = static_cast<id>(GetNativeHandle()))
    {
        // Null content clears the document view.
        id document = content != nullptr ? static_cast<id>(content->GetNativeHandle()) : nullptr;
        Send<void, id>(scrollView, Sel("setDocumentView:"), document);
    }
}

void CScrollablePane::SetHasHorizontalScroller(bool has)
{
    if (id scrollView = static_cast<id>(GetNativeHandle()))
        Send<void, BOOL>(scrollView, Sel("setHasHorizontalScroller:"), has ? YES : NO);
}

void CScrollablePane::SetHasVerticalScroller(bool has)
{
    if (id scrollView = static_cast<id>(GetNativeHandle()))
        Send<void, BOOL>(scrollView, Sel("setHasVerticalScroller:"), has ? YES : NO);
}

void CScrollablePane::SetHorizontalLineScroll(int amount)
{
    // Stored so that CreateNativeView can apply it to a view made later.
    m_horizontalLineScroll = amount;
    if (id scrollView = static_cast<id>(GetNativeHandle()))
        Send<void, CGFloat>(scrollView, Sel("setHorizontalLineScroll:"), static_cast<CGFloat>(amount));
}

void CScrollablePane::SetVerticalLineScroll(int amount)
{
    m_verticalLineScroll = amount;
    if (id scrollView = static_cast<id>(GetNativeHandle()))
        Send<void, CGFloat>(scrollView, Sel("setVerticalLineScroll:"), static_cast<CGFloat>(amount));
}

bool CScrollablePane::CreateNativeView(IWidget& parent)
{
    const bool created = CreateView(parent.GetNativeHandle(), objc_getClass("NSScrollView"), "CScrollablePane");
    id scrollView = static_cast<id>(GetNativeHandle());
    // Nothing more to set up without a view, so creation's own result is returned.
    if (scrollView == nullptr)
        return created;
    // The document view goes with the clip view it is in: keep it for the new one.
    id document = Send<id>(scrollView, Sel("documentView"));
    // setContentView: discards the old clip view together with its document view, so the document
    // is retained here and released once the new clip view holds it.
    Send<id>(document, Sel("retain"));

    // Content is laid out from the top-left corner, as everywhere in the toolkit.
    id oldClip = Send<id>(scrollView, Sel("contentView"));
    // A flipped subclass of the old clip view's class, so content is laid out from the top-left.
    Class flipped = OSXGUIUtils::GetFlippedClass(object_getClass(oldClip));
    id clip = Send<id>(flipped, Sel("alloc"));
    // Takes the old clip view's frame, so the new clip view covers the same area.
    clip = Send<id, CGRect>(clip, Sel("initWithFrame:"), Send<CGRect>(oldClip, Sel("frame")));
    Send<void, id>(scrollView, Sel("setContentView:"), clip);
    // The scroll view now holds the clip view, so the reference from alloc is dropped.
    Send<void>(clip, Sel("release"));

    Send<void, id>(scrollView, Sel("setDocumentView:"), document);
    Send<void>(document, Sel("release"));
    Send<void, BOOL>(scrollView, Sel("setAutohidesScrollers:"), YES);
    // The stored amounts, 1 by default, reach the new view here.
    Send<void, CGFloat>(scrollView, Sel("setVerticalLineScroll:"), static_cast<CGFloat>(m_verticalLineScroll));
    Send<void, CGFloat>(scrollView, Sel("setHorizontalLineScroll:"), static_cast<CGFloat>(m_horizontalLineScroll));
    return created;
}

} // namespace Tavro::GUI::Widgets
