/*
 * Implements the pop-up button as a run-time NSControl subclass. A per-object model holds only the
 * pull-down flag and the font, while the menu, the items and the selection are forwarded to its
 * NSPopUpButtonCell. Each change made through the button asks for redisplay. A click or mouse-down
 * hands the cell the button's bounds so that the cell's menu tracking picks the item. Each drawing
 * pass reads the model and the cell afresh.
 */
#include "Platform/AppKit/NSPopUpButton.h"

#include "Platform/AppKit/AppKitRuntime.h"
#include "Platform/AppKit/ControlLook.h"
#include "Platform/AppKit/ObjectSupport.h"

namespace Platform::AppKit {
namespace {

using namespace Runtime;

// Name of the instance variable holding the PopUpModel pointer; the class is made with it, and
// Dealloc clears it.
constexpr const char* kState = "_popUpState";

struct PopUpModel
{
    bool pullsDown = false;
    id font = nullptr; // retained
};

PopUpModel* Model(id self)
{
    return MadeStateOf<PopUpModel>(self, kState);
}

id CellOf(id self)
{
    return Send<id>(self, Sel("cell"));
}

id MenuOf(id self)
{
    return Send<id>(CellOf(self), Sel("menu"));
}

void Redisplay(id self)
{
    Send<void, BOOL>(self, Sel("setNeedsDisplay:"), YES);
}

// Answer to +cellClass, so the control's cell is the class registered by name as
// NSPopUpButtonCell.
Class CellClass(id, SEL)
{
    return objc_getClass("NSPopUpButtonCell");
}

// Releases the font and frees the model before finishing through NSControl's dealloc; a button
// whose model was never made skips that part.
void Dealloc(id self, SEL)
{
    if (PopUpModel* model = StateOf<PopUpModel>(self, kState))
    {
        KeepRetained(model->font, nullptr);
        delete model;
        object_setInstanceVariable(self, kState, nullptr);
    }
    DeallocAs(self, NSControlClass());
}

void SetPullsDown(id self, SEL, BOOL pullsDown)
{
    Model(self)->pullsDown = pullsDown == YES;
    Redisplay(self);
}

BOOL PullsDown(id self, SEL)
{
    return Model(self)->pullsDown ? YES : NO;
}

void SetFont(id self, SEL, id font)
{
    PopUpModel* model = Model(self);
    if (font == model->font)
        return;
    KeepRetained(model->font, font);
    Redisplay(self);
}

id Font(id self, SEL)
{
    return Model(self)->font;
}

// The selector received is setMenu: itself, so it is passed straight on to the cell.
void SetMenu(id self, SEL selector, id menu)
{
    Send<void, id>(CellOf(self), selector, menu);
    Redisplay(self);
}

NSInteger NumberOfItems(id self, SEL)
{
    return Send<NSInteger>(MenuOf(self), Sel("numberOfItems"));
}

NSInteger IndexOfSelectedItem(id self, SEL)
{
    return Send<NSInteger>(CellOf(self), Sel("indexOfSelectedItem"));
}

id SelectedItem(id self, SEL)
{
    return Send<id>(CellOf(self), Sel("selectedItem"));
}

void SelectItemAtIndex(id self, SEL, NSInteger index)
{
    Send<void, NSInteger>(CellOf(self), Sel("selectItemAtIndex:"), index);
    Redisplay(self);
}

// A nil title becomes an empty string, which also serves as the key equivalent, and the scoped
// pool drains it before returning. The first item added while nothing is selected becomes the
// selected one.
void AddItemWithTitle(id self, SEL, id title)
{
    ObjectSupport::ScopedPool pool;
    id empty = ObjectSupport::AutoreleasedString("");
    id text = title != nullptr ? title : empty;
    Send<id, id, SEL, id>(MenuOf(self), Sel("addItemWithTitle:action:keyEquivalent:"), text, nullptr, empty);
    if (IndexOfSelectedItem(self, nullptr) < 0)
        SelectItemAtIndex(self, nullptr, 0);
    Redisplay(self);
}

id ItemAtIndex(id self, SEL, NSInteger index)
{
    return Send<id, NSInteger>(MenuOf(self), Sel("itemAtIndex:"), index);
}

// Nil, and values that do not answer intValue, change nothing; an intValue outside the items
// selects nothing.
void SetObjectValue(id self, SEL, id value)
{
    if (value != nullptr && ObjectSupport::Responds(value, Sel("intValue")))
        SelectItemAtIndex(self, nullptr, Send<int>(value, Sel("intValue")));
}

void SynchronizeTitleAndSelectedItem(id self, SEL)
{
    if (IndexOfSelectedItem(self, nullptr) < 0)
        SelectItemAtIndex(self, nullptr, 0);
    Redisplay(self);
}

id TitleOfSelectedItem(id self, SEL)
{
    id item = SelectedItem(self, nullptr);
    return item != nullptr ? Send<id>(item, Sel("title")) : ObjectSupport::AutoreleasedString("");
}

// A disabled button ignores the click. The retain keeps the button alive through menu tracking,
// during which the chosen item's action runs and could release it.
void PerformClick(id self, SEL, id)
{
    if (Send<BOOL>(self, Sel("isEnabled")) != YES)
        return;
    Send<id>(self, Sel("retain"));
    const NSRect bounds = Send<NSRect>(self, Sel("bounds"));
    Send<void, CGRect, id>(CellOf(self), Sel("performClickWithFrame:inView:"), bounds, self);
    Redisplay(self);
    Send<void>(self, Sel("release"));
}

void MouseDown(id self, SEL, id)
{
    PerformClick(self, nullptr, nullptr);
}

// The title the button shows.
std::string ShownTitle(id self)
{
    // A pull-down button shows item 0 whatever is selected; otherwise the selected item's title,
    // or an empty string when there is no item.
    id item = Model(self)->pullsDown ? ItemAtIndex(self, nullptr, 0) : SelectedItem(self, nullptr);
    return item != nullptr ? ObjectSupport::TextOf(Send<id>(item, Sel("title"))) : std::string();
}

void DrawRect(id self, SEL, NSRect)
{
    CGContextRef context = ControlLook::CurrentPort();
    if (context == nullptr)
        return;
    ObjectSupport::ScopedPool pool;
    const NSRect bounds = Send<NSRect>(self, Sel("bounds"));
    // Disabled buttons draw both title and arrow in the disabled text colour.
    const bool enabled = Send<BOOL>(self, Sel("isEnabled")) == YES;
    const ControlLook::Rgb color = enabled ? ControlLook::kText : ControlLook::kDisabledText;
    CGContextSaveGState(context);
    CGContextClipToRect(context, bounds);
    ControlLook::DrawBezel(context, bounds, false);
    // Example: bounds 120 x 24 at the origin give the title the rect (6, 1, 96, 22) and the arrow
    // the rect (102, 0, 18, 24), all clipped to the bounds.
    const double arrowWidth = 18;
    const NSRect text = CGRectMake(bounds.origin.x + 6, bounds.origin.y + 1, bounds.size.width - 6 - arrowWidth,
                                   bounds.size.height - 2);
    ControlLook::DrawText(context, ShownTitle(self), Model(self)->font, color, text, ControlLook::Align::Left);
    const NSRect arrow =
        CGRectMake(bounds.origin.x + bounds.size.width - arrowWidth, bounds.origin.y, arrowWidth, bounds.size.height);
    ControlLook::DrawArrow(context, arrow, color);
    CGContextRestoreGState(context);
}

void AddMembers(Class cls)
{
    AddClassMethod(cls, "cellClass", &CellClass);
    AddMethod(cls, "dealloc", &Dealloc);
    AddMethod(cls, "setPullsDown:", &SetPullsDown);
    AddMethod(cls, "pullsDown", &PullsDown);
    // autoenablesItems and menu are answered by the cell through ForwardToCell.
    AddMethod(cls, "setAutoenablesItems:", &ForwardToCell<void, BOOL>);
    AddMethod(cls, "autoenablesItems", &ForwardToCell<BOOL>);
    AddMethod(cls, "setFont:", &SetFont);
    AddMethod(cls, "font", &Font);
    AddMethod(cls, "menu", &ForwardToCell<id>);
    AddMethod(cls, "setMenu:", &SetMenu);
    AddMethod(cls, "numberOfItems", &NumberOfItems);
    AddMethod(cls, "addItemWithTitle:", &AddItemWithTitle);
    AddMethod(cls, "itemAtIndex:", &ItemAtIndex);
    AddMethod(cls, "selectItemAtIndex:", &SelectItemAtIndex);
    AddMethod(cls, "setObjectValue:", &SetObjectValue);
    AddMethod(cls, "synchronizeTitleAndSelectedItem", &SynchronizeTitleAndSelectedItem);
    AddMethod(cls, "indexOfSelectedItem", &IndexOfSelectedItem);
    AddMethod(cls, "selectedItem", &SelectedItem);
    AddMethod(cls, "titleOfSelectedItem", &TitleOfSelectedItem);
    AddMethod(cls, "performClick:", &PerformClick);
    AddMethod(cls, "mouseDown:", &MouseDown);
    AddMethod(cls, "drawRect:", &DrawRect);
}

// Forces registration while the library loads, so that the class is found by name before first
// use.
const Class g_registeredAtLoad = NSPopUpButtonClass();

} // namespace

Class NSPopUpButtonClass()
{
    static const Class cls = MakeClass(NSControlClass(), "NSPopUpButton", &AddMembers, kState);
    return cls;
}

} // namespace Platform::AppKit
