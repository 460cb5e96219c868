/*
 * Registers the NSMenuItem class. Each item keeps its title, key equivalent, action, target,
 * flags, check state and links in an ItemState made on first access, so an item that skipped init
 * still answers. The item retains its submenu and keeps that submenu's supermenu equal to its own
 * menu: setSubmenu: sets it on attaching, setMenu: (sent by NSMenu on adding and on its dealloc)
 * moves it along, and dealloc clears it. Refused attachments are logged and change nothing.
 */
#include "Platform/AppKit/NSMenuItem.h"

#include "Platform/AppKit/ObjectSupport.h"

#include <cstdio>
#include <string>

namespace {

using namespace Platform::AppKit::ObjectSupport;

struct ItemState
{
    std::string title;
    std::string keyEquivalent;
    SEL action = nullptr;
    id target = nullptr; // not retained
    bool enabled = true;
    bool separator = false;
    // setState: stores any value unchecked, so values beyond the three constants pass through.
    NSInteger state = NSControlStateValueOff;
    id submenu = nullptr; // retained
    id menu = nullptr;    // not retained: the menu retains the item
};

// A fresh state for an object that init did not reach (alloc alone).
ItemState& StateOf(id self)
{
    ItemState* state = State<ItemState>(self);
    if (state == nullptr)
    {
        state = new ItemState;
        SetState(self, state);
    }
    return *state;
}

id InitWithTitleActionKeyEquivalent(id self, SEL, id title, SEL action, id keyEquivalent)
{
    ItemState& state = StateOf(self);
    state.title = TextOf(title);
    state.action = action;
    state.keyEquivalent = TextOf(keyEquivalent);
    return self;
}

id Init(id self, SEL)
{
    StateOf(self);
    return self;
}

// Allocates through the receiving class, so a subclass sent separatorItem gets an instance of
// itself; the autorelease leaves the caller no reference of its own.
id SeparatorItem(id cls, SEL)
{
    id item = Send<id>(Send<id>(cls, Sel("alloc")), Sel("init"));
    ItemState& state = StateOf(item);
    state.separator = true;
    state.enabled = false;
    return Send<id>(item, Sel("autorelease"));
}

BOOL IsSeparatorItem(id self, SEL)
{
    return StateOf(self).separator ? YES : NO;
}

void SetTitle(id self, SEL, id title)
{
    StateOf(self).title = TextOf(title);
}

id Title(id self, SEL)
{
    return AutoreleasedString(StateOf(self).title);
}

id KeyEquivalent(id self, SEL)
{
    return AutoreleasedString(StateOf(self).keyEquivalent);
}

void SetTarget(id self, SEL, id target)
{
    StateOf(self).target = target;
}

id Target(id self, SEL)
{
    return StateOf(self).target;
}

void SetAction(id self, SEL, SEL action)
{
    StateOf(self).action = action;
}

SEL Action(id self, SEL)
{
    return StateOf(self).action;
}

void SetEnabled(id self, SEL, BOOL enabled)
{
    StateOf(self).enabled = enabled != NO;
}

BOOL IsEnabled(id self, SEL)
{
    return StateOf(self).enabled ? YES : NO;
}

void SetState(id self, SEL, NSInteger value)
{
    StateOf(self).state = value;
}

NSInteger GetState(id self, SEL)
{
    return StateOf(self).state;
}

id Submenu(id self, SEL)
{
    return StateOf(self).submenu;
}

BOOL HasSubmenu(id self, SEL)
{
    return StateOf(self).submenu != nullptr ? YES : NO;
}

id Menu(id self, SEL)
{
    return StateOf(self).menu;
}

// Whether menu is the given one or one of its supermenus.
bool IsOrContains(id menu, id candidate)
{
    // Walks up the supermenu chain from menu. The cap of 1000 levels bounds the walk if the links
    // ever form a loop, and the answer is then false.
    for (int depth = 0; menu != nullptr && depth < 1000; ++depth, menu = Send<id>(menu, Sel("supermenu")))
        if (menu == candidate)
            return true;
    return false;
}

void SetSubmenu(id self, SEL, id submenu)
{
    ItemState& state = StateOf(self);
    // Setting the current submenu again stops here; otherwise, once the item is in a menu, the
    // submenu's own supermenu link would get it refused and logged.
    if (submenu == state.submenu)
        return;
    if (submenu != nullptr)
    {
        const id supermenu = Send<id>(submenu, Sel("supermenu"));
        // Example: this item is in C, C is a submenu of B and B a submenu of A. Attaching A walks
        // C, B, A and finds it, so A is refused, since it would become its own descendant.
        if (supermenu != nullptr || IsOrContains(state.menu, submenu))
        {
            // The pool takes the autoreleased title string read for the message.
            const ScopedPool pool;
            std::fprintf(stderr, "Headless application: menu \"%s\" not attached as a sub-menu: %s\n",
                         TextOf(Send<id>(submenu, Sel("title"))).c_str(),
                         supermenu != nullptr ? "it already has a supermenu" : "it would contain itself");
            return;
        }
        // The new submenu is retained and linked before the old one is released. The old one loses
        // its supermenu so that it can be attached elsewhere.
        Retain(submenu);
        Send<void, id>(submenu, Sel("setSupermenu:"), state.menu);
    }
    const id old = state.submenu;
    state.submenu = submenu;
    if (old != nullptr)
    {
        Send<void, id>(old, Sel("setSupermenu:"), nil);
        Release(old);
    }
}

// Also points the submenu's supermenu at the new menu, or at nil when the item leaves its menu.
void SetMenu(id self, SEL, id menu)
{
    ItemState& state = StateOf(self);
    state.menu = menu;
    Send<void, id>(state.submenu, Sel("setSupermenu:"), menu);
}

void Dealloc(id self, SEL)
{
    // State rather than StateOf, so an item never given a state does not get one made just to be
    // destroyed. The submenu is unlinked before its release, so if it lives on it has no supermenu
    // and can be attached again.
    if (ItemState* state = State<ItemState>(self))
    {
        Send<void, id>(state->submenu, Sel("setSupermenu:"), nil);
        Release(state->submenu);
        delete state;
    }
    DeallocAsObject(self);
}

void AddMembers(Class cls)
{
    AddClassMethod(cls, "separatorItem", &SeparatorItem);
    AddMethod(cls, "init", &Init);
    AddMethod(cls, "initWithTitle:action:keyEquivalent:", &InitWithTitleActionKeyEquivalent);
    AddMethod(cls, "isSeparatorItem", &IsSeparatorItem);
    AddMethod(cls, "setTitle:", &SetTitle);
    AddMethod(cls, "title", &Title);
    AddMethod(cls, "keyEquivalent", &KeyEquivalent);
    AddMethod(cls, "setTarget:", &SetTarget);
    AddMethod(cls, "target", &Target);
    AddMethod(cls, "setAction:", &SetAction);
    AddMethod(cls, "action", &Action);
    AddMethod(cls, "setEnabled:", &SetEnabled);
    AddMethod(cls, "isEnabled", &IsEnabled);
    AddMethod(cls, "setState:", &SetState);
    AddMethod(cls, "state", &GetState);
    AddMethod(cls, "setSubmenu:", &SetSubmenu);
    AddMethod(cls, "submenu", &Submenu);
    AddMethod(cls, "hasSubmenu", &HasSubmenu);
    AddMethod(cls, "setMenu:", &SetMenu);
    AddMethod(cls, "menu", &Menu);
    AddMethod(cls, "dealloc", &Dealloc);
}

Class MenuItemClass()
{
    static Class cls = MakeClass(objc_getClass("NSObject"), "NSMenuItem", &AddMembers);
    return cls;
}

// Registered as the library loads, so that the class is found by name before any use.
const Class g_registered = MenuItemClass();

} // namespace
