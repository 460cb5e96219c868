/*
 * Implements the NSTabView class. A per-instance TabModel, reached through the "_tabViewState"
 * instance variable, holds the retained items in tab order and the selected one. Adding and
 * removing keep each item's back pointer (SetTabViewItemTabView) in step with that list. Select
 * swaps which item's view is a subview: it hides the old view and then calls
 * ShowSelectedTabViewItem. TabRects lays out the tab strip from the labels' text widths, and
 * MouseDown and DrawRect both use it, so hit testing and drawing agree on the same rectangles.
 */
#include "Platform/AppKit/NSTabView.h"

#include "Platform/AppKit/AppKitRuntime.h"
#include "Platform/AppKit/ControlLook.h"
#include "Platform/AppKit/NSTabViewItem.h"
#include "Platform/AppKit/ObjectSupport.h"

#include <algorithm>
#include <vector>

namespace Platform::AppKit {
namespace {

using namespace Runtime;

// Instance variable name under which each tab view keeps its TabModel pointer; it is passed to
// MakeClass when the class is made.
constexpr const char* kState = "_tabViewState";

// State of one tab view. items holds each added item once, in tab order, retained by
// addTabViewItem: and released on removal or dealloc. selected is null or one of items and takes
// no retain of its own.
struct TabModel
{
    std::vector<id> items; // retained
    id selected = nullptr;
};

// Gives the state and makes it when it is missing, so every method may call this before anything
// was added.
TabModel* Model(id self)
{
    return MadeStateOf<TabModel>(self, kState);
}

void Redisplay(id self)
{
    Send<void, BOOL>(self, Sel("setNeedsDisplay:"), YES);
}

// Only non-null NSTabViewItem instances, subclasses included, count as items; addTabViewItem:
// ignores anything else.
bool IsItem(id object)
{
    return object != nullptr && Send<BOOL, Class>(object, Sel("isKindOfClass:"), NSTabViewItemClass()) == YES;
}

// Finds the item's position in the tab order by identity, or gives -1 when this tab view does not
// hold it (null included).
NSInteger IndexOf(id self, id item)
{
    const std::vector<id>& items = Model(self)->items;
    const auto it = std::find(items.begin(), items.end(), item);
    return it == items.end() ? -1 : static_cast<NSInteger>(it - items.begin());
}

// The content area is the bounds less one point at the left, right and bottom, and less the tab
// strip at the top. Example: bounds 0,0,200,100 give 1,1,198,77, whose top at y 78 is where the
// tabs start. Width and height are clamped at zero for tiny views.
NSRect ContentRectOf(id self)
{
    const NSRect b = Send<NSRect>(self, Sel("bounds"));
    return CGRectMake(b.origin.x + 1, b.origin.y + 1, std::max(0.0, b.size.width - 2),
                      std::max(0.0, b.size.height - kTabHeight - 1));
}

// The tab of each item, left to right, in view coordinates.
std::vector<NSRect> TabRects(id self)
{
    const NSRect b = Send<NSRect>(self, Sel("bounds"));
    std::vector<NSRect> rects;
    // Tabs start 6 points in from the left edge and sit against the top edge; each is its rounded
    // label width plus 20 points. Example: labels 30.4 and 50 points wide give tabs at x 6..56 and
    // 56..126.
    double x = b.origin.x + 6;
    for (id item : Model(self)->items)
    {
        const double width = std::round(ControlLook::TextWidth(TabViewItemLabel(item), nullptr)) + 20;
        rects.push_back(CGRectMake(x, b.origin.y + b.size.height - kTabHeight, width, kTabHeight));
        x += width;
    }
    return rects;
}

// Removes the item's view only while it is a direct subview of this tab view, so a view that was
// moved elsewhere stays where it is.
void HideView(id self, id item)
{
    id view = TabViewItemView(item);
    if (view != nullptr && Send<id>(view, Sel("superview")) == self)
        Send<void>(view, Sel("removeFromSuperview"));
}

// Selecting the current selection again does nothing. Otherwise the old view goes out before the
// new selection is placed.
void Select(id self, id item)
{
    TabModel* model = Model(self);
    if (item == model->selected)
        return;
    if (model->selected != nullptr)
        HideView(self, model->selected);
    model->selected = item;
    ShowSelectedTabViewItem(self);
    Redisplay(self);
}

// Clears every item's back pointer before releasing it, so an item that outlives the tab view no
// longer reports it from -tabView. StateOf may give null here; in that case only the superclass
// dealloc runs.
void Dealloc(id self, SEL)
{
    if (TabModel* model = StateOf<TabModel>(self, kState))
    {
        for (id item : model->items)
        {
            SetTabViewItemTabView(item, nullptr);
            Send<void>(item, Sel("release"));
        }
        delete model;
        // Clears the instance variable so that nothing later reads the deleted model.
        object_setInstanceVariable(self, kState, nullptr);
    }
    DeallocAs(self, NSViewClass());
}

// Refuses an item that is already in any tab view, including this one, which also keeps duplicates
// out of items. The item is retained and appended as the last tab, and the selection does not
// change.
void AddTabViewItem(id self, SEL, id item)
{
    if (!IsItem(item) || TabViewItemTabView(item) != nullptr)
        return;
    Model(self)->items.push_back(Send<id>(item, Sel("retain")));
    SetTabViewItemTabView(item, self);
    Redisplay(self);
}

// Ignores unknown items. Removing the selected item hides its view and then selects the item now
// at the same index, or the new last one. Example: removing the selected index 2 of 3 items
// selects index 1; removing the only item leaves no selection.
void RemoveTabViewItem(id self, SEL, id item)
{
    TabModel* model = Model(self);
    const NSInteger index = IndexOf(self, item);
    if (index < 0)
        return;
    if (model->selected == item)
    {
        HideView(self, item);
        model->selected = nullptr;
    }
    model->items.erase(model->items.begin() + index);
    SetTabViewItemTabView(item, nullptr);
    if (model->selected == nullptr && !model->items.empty())
    {
        const size_t next = std::min(static_cast<size_t>(index), model->items.size() - 1);
        model->selected = model->items[next];
        ShowSelectedTabViewItem(self);
    }
    Redisplay(self);
    // The release comes last, after the view and back pointer are handled, so the item stays alive
    // through the steps above even when this tab view held its only reference.
    Send<void>(item, Sel("release"));
}

void SelectTabViewItem(id self, SEL, id item)
{
    if (IndexOf(self, item) >= 0)
        Select(self, item);
}

// Bounds-checked: a negative or too large index gives nil. selectTabViewItemAtIndex: also calls
// this directly with a null selector.
id TabViewItemAtIndex(id self, SEL, NSInteger index)
{
    const std::vector<id>& items = Model(self)->items;
    return index >= 0 && static_cast<size_t>(index) < items.size() ? items[static_cast<size_t>(index)] : nullptr;
}

void SelectTabViewItemAtIndex(id self, SEL, NSInteger index)
{
    if (id item = TabViewItemAtIndex(self, nullptr, index))
        Select(self, item);
}

id SelectedTabViewItem(id self, SEL)
{
    return Model(self)->selected;
}

NSInteger IndexOfTabViewItem(id self, SEL, id item)
{
    return IndexOf(self, item);
}

NSInteger NumberOfTabViewItems(id self, SEL)
{
    return static_cast<NSInteger>(Model(self)->items.size());
}

NSRect ContentRect(id self, SEL)
{
    return ContentRectOf(self);
}

// Converts the press from window to view coordinates and selects the first tab that contains it.
// The tab rectangles are built from items in order, so index i maps to items[i]. Presses outside
// the tabs do nothing here.
void MouseDown(id self, SEL, id event)
{
    if (event == nullptr)
        return;
    const NSPoint inWindow = Send<NSPoint>(event, Sel("locationInWindow"));
    const NSPoint point = Send<NSPoint, NSPoint, id>(self, Sel("convertPoint:fromView:"), inWindow, nullptr);
    const std::vector<NSRect> tabs = TabRects(self);
    for (size_t i = 0; i < tabs.size(); ++i)
        if (CGRectContainsPoint(tabs[i], point))
        {
            Select(self, Model(self)->items[i]);
            return;
        }
}

// Draws the content frame first and then each tab over it. Unselected tabs are 2 points shorter at
// the top. The selected tab gets a white one-point line along its bottom edge, one point in from
// each side, where it meets the content frame.
void DrawRect(id self, SEL, NSRect)
{
    CGContextRef context = ControlLook::CurrentPort();
    if (context == nullptr)
        return;
    const NSRect bounds = Send<NSRect>(self, Sel("bounds"));
    CGContextSaveGState(context);
    CGContextClipToRect(context, bounds);
    const NSRect content = ContentRectOf(self);
    ControlLook::FrameRect(context, CGRectInset(content, -1, -1), ControlLook::kBorder);
    const std::vector<NSRect> tabs = TabRects(self);
    for (size_t i = 0; i < tabs.size(); ++i)
    {
        id item = Model(self)->items[i];
        const bool selected = item == Model(self)->selected;
        NSRect tab = tabs[i];
        if (!selected)
            tab = CGRectMake(tab.origin.x, tab.origin.y, tab.size.width, tab.size.height - 2);
        ControlLook::FillRect(context, tab, selected ? ControlLook::kWhite : ControlLook::kBezel);
        ControlLook::FrameRect(context, tab, ControlLook::kBorder);
        if (selected)
            ControlLook::FillRect(context, CGRectMake(tab.origin.x + 1, tab.origin.y, tab.size.width - 2, 1),
                                  ControlLook::kWhite);
        // Labels are centred in the tab inset 10 points each side, which matches the 20 points
        // that TabRects adds.
        ControlLook::DrawText(context, TabViewItemLabel(item), nullptr, ControlLook::kText, CGRectInset(tab, 10, 1),
                              ControlLook::Align::Center);
    }
    CGContextRestoreGState(context);
}

// Registers each message implementation on the class; it is passed to MakeClass.
void AddMembers(Class cls)
{
    AddMethod(cls, "dealloc", &Dealloc);
    AddMethod(cls, "addTabViewItem:", &AddTabViewItem);
    AddMethod(cls, "removeTabViewItem:", &RemoveTabViewItem);
    AddMethod(cls, "selectTabViewItem:", &SelectTabViewItem);
    AddMethod(cls, "selectTabViewItemAtIndex:", &SelectTabViewItemAtIndex);
    AddMethod(cls, "selectedTabViewItem", &SelectedTabViewItem);
    AddMethod(cls, "tabViewItemAtIndex:", &TabViewItemAtIndex);
    AddMethod(cls, "indexOfTabViewItem:", &IndexOfTabViewItem);
    AddMethod(cls, "numberOfTabViewItems", &NumberOfTabViewItems);
    AddMethod(cls, "contentRect", &ContentRect);
    AddMethod(cls, "mouseDown:", &MouseDown);
    AddMethod(cls, "drawRect:", &DrawRect);
}

// Initialising this namespace-scope constant makes the class when the library loads, not only on
// the first call.
const Class g_registeredAtLoad = NSTabViewClass();

} // namespace

// The function-local static makes the class once; later calls return the same Class.
Class NSTabViewClass()
{
    static const Class cls = MakeClass(NSViewClass(), "NSTabView", &AddMembers, kState);
    return cls;
}

// Sets the selected item's view to the content rectangle and adds it as a subview unless it
// already is one. With no selection, or a selected item without a view, it does nothing. Removal
// here and NSTabViewItem's setView: both rely on it.
void ShowSelectedTabViewItem(id tabView)
{
    id view = TabViewItemView(Model(tabView)->selected);
    if (view == nullptr)
        return;
    Send<void, NSRect>(view, Sel("setFrame:"), ContentRectOf(tabView));
    if (Send<id>(view, Sel("superview")) != tabView)
        Send<void, id>(tabView, Sel("addSubview:"), view);
}

} // namespace Platform::AppKit
