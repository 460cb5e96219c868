#pragma once

#include "Tavro/Core/TOwnership.h"
#include "Tavro/GUI/CKeyboardTarget.h"
#include "Tavro/GUI/CMouseTarget.h"
#include "Tavro/GUI/OSX/CWidget.h"

namespace Tavro::GUI::Widgets {

// A native scroll view (a run-time subclass of NSScrollView named "CScrollablePane") showing
// one content widget, laid out from the top-left corner (its clip view is flipped), with
// scrollers that hide while the content fits.
//
// The content is set after it was created as a child of the pane (CreateInWidget with the
// pane): SetContent makes its view the scroll view's document view. A content set before the
// pane has its view is held but not shown. The scroller choices (SetHas...Scroller) act on the
// view only and are lost without one; the line amounts are stored and applied at creation.
//
// As a mouse and keyboard target (its CMouseTarget and CKeyboardTarget faces) the pane hands
// everything to the native scroll view's own handling (the wheel scrolls by lines).
//
// Ownership: content given as owned is deleted when other content replaces it and with the
// pane; borrowed content is never deleted. The content's view is held by the pane's view
// only: content that is replaced, and borrowed content that outlives the pane, lose their
// views (as after their own DestroyNative) and may make them again; borrowed content
// deleted first leaves the pane empty.
// Threads: the GUI thread.
class CScrollablePane : public CWidget, public CMouseTarget, public CKeyboardTarget
{
public:
    CScrollablePane();
    // Deletes owned content; then the view goes as CWidget lets it go.
    ~CScrollablePane() override;

    // Holds content (null: none), deleting the content held before when it was owned (unless
    // it is the same widget), and shows its view when the pane has its view. owned: true
    // deletes it with the pane.
    void SetContent(IWidget* content, bool owned);

    // Not stored: nothing without a view, and a view made later has no scroller.
    void SetHasHorizontalScroller(bool has);
    void SetHasVerticalScroller(bool has);
    // Points scrolled per line (the wheel, the scroller arrows); 1 at first.
    void SetHorizontalLineScroll(int amount);
    void SetVerticalLineScroll(int amount);

protected:
    // An NSScrollView in the parent's view with a flipped clip view, automatic hiding of the
    // scrollers and the stored line amounts.
    bool CreateNativeView(IWidget& parent) override;

private:
    int m_horizontalLineScroll = 1;
    int m_verticalLineScroll = 1;
    Core::TOwnership<IWidget> m_content;
};

} // namespace Tavro::GUI::Widgets
