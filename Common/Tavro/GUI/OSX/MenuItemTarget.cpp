/*
 * Makes the run-time target class for native menu items once and links instances to a command and
 * a menu. TargetClass adds two pointer ivars and the menuItemSelected: method, and
 * CreateMenuItemTarget fills the ivars. When an item is chosen, MenuItemSelected reads the ivars
 * back and runs the command with the item's index. DetachMenuItemTarget and ReleaseMenuItemTarget
 * undo the links before the command goes away.
 */
#include "Tavro/GUI/OSX/MenuItemTarget.h"

#include "Tavro/GUI/OSX/CRuntimeSelectors.h"
#include "Tavro/GUI/OSX/RuntimeClasses.h"

#include "Platform/Foundation/ObjCRuntime.h"

namespace Tavro::GUI {

namespace {

constexpr const char* kCallbackMemberName = "m_callbackMember";
constexpr const char* kMenuMemberName = "m_hMenuMember";

void MenuItemSelected(id self, SEL, id sender)
{
    void* command = nullptr;
    void* menu = nullptr;
    object_getInstanceVariable(self, kCallbackMemberName, &command);
    object_getInstanceVariable(self, kMenuMemberName, &menu);
    // Without a menu no index can be computed, so the choice is dropped even when a command is
    // set.
    if (menu == nullptr)
        return;
    // indexOfItem: answers -1 when the sender is not an item of this menu, and that -1 is still
    // passed to the command.
    const NSInteger index = Send<NSInteger, id>(static_cast<id>(menu), sel_registerName("indexOfItem:"), sender);
    // The command may delete the menu or this target (a pop-up menu that closes a window):
    // nothing of either is touched afterwards.
    if (command != nullptr)
        static_cast<Core::TIArgCommand<int>*>(command)->Execute(static_cast<int>(index));
}

Class TargetClass()
{
    return FindOrMakeRuntimeClass("CPopupMenu_CMenuItemTarget", [](const char* name) {
        Class cls = AllocateRuntimeClass(name, nullptr);
        if (cls != nullptr)
        {
            // The alignment argument is a power of two (3 means 8 bytes). The ivar names must
            // match those read and written through object_get/setInstanceVariable.
            class_addIvar(cls, kCallbackMemberName, sizeof(void*), 3, "^{TIArgCommand<int>=^^?}");
            class_addIvar(cls, kMenuMemberName, sizeof(void*), 3, "@");
            AddMethod(cls, CRuntimeSelectors::s_menuItemSelected, &MenuItemSelected);
        }
        return cls;
    });
}

} // namespace

void* CreateMenuItemTarget(Core::TIArgCommand<int>* command, void* menu)
{
    Class cls = TargetClass();
    if (cls == nullptr)
        return nullptr;
    // alloc followed by init leaves one reference owned by the caller, given back through
    // ReleaseMenuItemTarget.
    id target = Send<id>(Send<id>(cls, sel_registerName("alloc")), sel_registerName("init"));
    object_setInstanceVariable(target, kCallbackMemberName, static_cast<void*>(command));
    object_setInstanceVariable(target, kMenuMemberName, menu);
    return target;
}

void SetMenuItemTargetMenu(void* target, void* menu)
{
    if (target != nullptr)
        object_setInstanceVariable(static_cast<id>(target), kMenuMemberName, menu);
}

void DetachMenuItemTarget(void* target, void* menu)
{
    id native = static_cast<id>(menu);
    const NSInteger count = Send<NSInteger>(native, sel_registerName("numberOfItems"));
    // Every item is checked, and only items naming this instance lose their target; items with
    // other targets keep them.
    for (NSInteger i = 0; i < count; ++i)
    {
        id item = Send<id, NSInteger>(native, sel_registerName("itemAtIndex:"), i);
        if (Send<id>(item, sel_registerName("target")) == static_cast<id>(target))
            Send<void, id>(item, sel_registerName("setTarget:"), nullptr);
    }
    // Clearing the menu last turns any choice still routed to this instance into a no-op.
    SetMenuItemTargetMenu(target, nullptr);
}

void ReleaseMenuItemTarget(void* target)
{
    if (target != nullptr)
        Send<void>(static_cast<id>(target), sel_registerName("release"));
}

} // namespace Tavro::GUI
