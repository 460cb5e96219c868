/*
 * Implements the pop-up button cell as a run-time NSObject subclass. Any message makes its
 * CellState on first use, and that state holds the menu, the selection and the flags. The menu is
 * retained. The selected item is only referenced, and it is dropped whenever the menu no longer
 * contains it. Selection always goes through Select, which moves check marks while the cell alters
 * item state. A click runs menu tracking with a callback that selects the chosen item.
 */
#include "Platform/AppKit/NSPopUpButtonCell.h"

#include "Platform/AppKit/MenuTracking.h"
#include "Platform/AppKit/NSMenuItem.h"
#include "Platform/AppKit/ObjectSupport.h"

#include <string>

namespace {

using namespace Platform::AppKit::ObjectSupport;

struct CellState
{
    std::string title;
    bool pullsDown = false;
    bool altersStateOfSelectedItem = true;
    bool autoenablesItems = true;
    id menu = nullptr;     // retained
    id selected = nullptr; // an item of the menu (held by it), or nil
};

// Returns a menu the caller owns (alloc/init), kept as the cell's menu without an extra retain.
id NewMenu()
{
    return Send<id>(Send<id>(objc_getClass("NSMenu"), Sel("alloc")), Sel("init"));
}

// A fresh state (with its menu) for an object that init did not reach (alloc alone).
CellState& StateOf(id self)
{
    CellState* state = State<CellState>(self);
    if (state == nullptr)
    {
        state = new CellState;
        state->menu = NewMenu();
        SetState(self, state);
    }
    return *state;
}

id InitTextCellPullsDown(id self, SEL, id text, BOOL pullsDown)
{
    CellState& state = StateOf(self);
    state.title = TextOf(text);
    state.pullsDown = pullsDown != NO;
    return self;
}

id Init(id self, SEL)
{
    StateOf(self);
    return self;
}

BOOL PullsDown(id self, SEL)
{
    return StateOf(self).pullsDown ? YES : NO;
}

void SetAltersStateOfSelectedItem(id self, SEL, BOOL alters)
{
    StateOf(self).altersStateOfSelectedItem = alters != NO;
}

BOOL AltersStateOfSelectedItem(id self, SEL)
{
    return StateOf(self).altersStateOfSelectedItem ? YES : NO;
}

void SetAutoenablesItems(id self, SEL, BOOL autoenables)
{
    CellState& state = StateOf(self);
    state.autoenablesItems = autoenables != NO;
    Send<void, BOOL>(state.menu, Sel("setAutoenablesItems:"), autoenables);
}

BOOL AutoenablesItems(id self, SEL)
{
    return StateOf(self).autoenablesItems ? YES : NO;
}

// Setting the same menu returns early, so its single retain is not released. The new menu is
// retained before the old one is released, and nil installs a fresh empty menu. The selection is
// cleared, and the autoenables flag is pushed onto the new menu.
void SetMenu(id self, SEL, id menu)
{
    CellState& state = StateOf(self);
    if (menu == state.menu)
        return;
    id old = state.menu;
    state.menu = menu != nullptr ? Retain(menu) : NewMenu();
    state.selected = nullptr;
    Release(old);
    Send<void, BOOL>(state.menu, Sel("setAutoenablesItems:"), state.autoenablesItems ? YES : NO);
}

id Menu(id self, SEL)
{
    return StateOf(self).menu;
}

// The selected item while it is still in the menu.
id SelectedItem(id self, SEL)
{
    CellState& state = StateOf(self);
    if (state.selected != nullptr && Send<NSInteger, id>(state.menu, Sel("indexOfItem:"), state.selected) < 0)
        state.selected = nullptr;
    return state.selected;
}

NSInteger IndexOfSelectedItem(id self, SEL)
{
    // With no selection, the menu is asked for the index of nil.
    return Send<NSInteger, id>(StateOf(self).menu, Sel("indexOfItem:"), SelectedItem(self, nullptr));
}

// Turning the previous item off before the new one on means that reselecting the same item leaves
// it on. A nil previous item makes the first message a no-op.
void Select(id self, id item)
{
    CellState& state = StateOf(self);
    id previous = SelectedItem(self, nullptr);
    if (state.altersStateOfSelectedItem)
    {
        Send<void, NSInteger>(previous, Sel("setState:"), NSControlStateValueOff);
        Send<void, NSInteger>(item, Sel("setState:"), NSControlStateValueOn);
    }
    state.selected = item;
}

void SelectItemAtIndex(id self, SEL, NSInteger index)
{
    id item = Send<id, NSInteger>(StateOf(self).menu, Sel("itemAtIndex:"), index);
    if (item != nullptr)
        Select(self, item);
}

void PerformClickWithFrameInView(id self, SEL, CGRect frame, id view)
{
    // The retain keeps the cell alive through tracking, since the chosen item's action may release
    // it.
    Retain(self);
    Platform::AppKit::MenuTrackingRequest request;
    request.menu = StateOf(self).menu;
    request.highlightedIndex = IndexOfSelectedItem(self, nullptr);
    request.frame = frame;
    request.view = view;
    // The menu captured at the start is compared again when the choice arrives, so nothing is
    // selected from a menu replaced meanwhile.
    Platform::AppKit::TrackMenu(request, [self, menu = request.menu](id item) {
        // A choice made in a sub-menu leaves the cell's selection as it was.
        if (Send<id>(item, Sel("menu")) == menu && StateOf(self).menu == menu)
            Select(self, item);
    });
    Release(self);
}

// Only the menu is released; the selected item is held by the menu, not by the cell.
void Dealloc(id self, SEL)
{
    if (CellState* state = State<CellState>(self))
    {
        Release(state->menu);
        delete state;
    }
    DeallocAsObject(self);
}

void AddMembers(Class cls)
{
    AddMethod(cls, "init", &Init);
    AddMethod(cls, "initTextCell:pullsDown:", &InitTextCellPullsDown);
    AddMethod(cls, "pullsDown", &PullsDown);
    AddMethod(cls, "setAltersStateOfSelectedItem:", &SetAltersStateOfSelectedItem);
    AddMethod(cls, "altersStateOfSelectedItem", &AltersStateOfSelectedItem);
    AddMethod(cls, "setAutoenablesItems:", &SetAutoenablesItems);
    AddMethod(cls, "autoenablesItems", &AutoenablesItems);
    AddMethod(cls, "setMenu:", &SetMenu);
    AddMethod(cls, "menu", &Menu);
    AddMethod(cls, "selectItemAtIndex:", &SelectItemAtIndex);
    AddMethod(cls, "indexOfSelectedItem", &IndexOfSelectedItem);
    AddMethod(cls, "selectedItem", &SelectedItem);
    AddMethod(cls, "performClickWithFrame:inView:", &PerformClickWithFrameInView);
    AddMethod(cls, "dealloc", &Dealloc);
}

Class PopUpButtonCellClass()
{
    static Class cls = MakeClass(objc_getClass("NSObject"), "NSPopUpButtonCell", &AddMembers);
    return cls;
}

// Registered as the library loads, so that the class is found by name before any use.
const Class g_registered = PopUpButtonCellClass();

} // namespace
