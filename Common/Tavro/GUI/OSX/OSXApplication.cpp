/*
 * Covers notification-centre registration, application loading, the current NSThread, and two
 * kinds of run-time classes. One is an action target that runs an ICommand; the others are
 * per-superclass subclasses whose isFlipped answers YES. Both go through FindOrMakeRuntimeClass,
 * so a class's lambda builds it only when it does not yet exist.
 */
#include "Tavro/GUI/OSX/OSXApplication.h"

#include "Tavro/GUI/OSX/CRuntimeSelectors.h"
#include "Tavro/GUI/OSX/OSXColorsAndText.h"
#include "Tavro/GUI/OSX/RuntimeClasses.h"

#include "Platform/AppKit/NSApplication.h"
#include "Platform/Foundation/ObjCRuntime.h"

#include <string>

namespace Tavro::GUI::OSXGUIUtils {

using Platform::Foundation::Sel;

namespace {

id DefaultCenter()
{
    return Send<id>(objc_getClass("NSNotificationCenter"), Sel("defaultCenter"));
}

} // namespace

void AddNotificationObserver(void* observer, SEL selector, const char* name, void* object)
{
    // The string from CreateString is released right after the centre has been called, balancing
    // its creation.
    id string = static_cast<id>(CreateString(name));
    Send<void, id, SEL, id, id>(DefaultCenter(), Sel("addObserver:selector:name:object:"), static_cast<id>(observer),
                                selector, string, static_cast<id>(object));
    Send<void>(string, Sel("release"));
}

void RemoveNotificationObserver(void* observer, const char* name, void* object)
{
    id string = static_cast<id>(CreateString(name));
    Send<void, id, id, id>(DefaultCenter(), Sel("removeObserver:name:object:"), static_cast<id>(observer), string,
                           static_cast<id>(object));
    Send<void>(string, Sel("release"));
}

namespace {

constexpr const char* kCallbackMemberName = "m_callbackMember";

void OnAction(id self, SEL, id /*sender*/)
{
    void* command = nullptr;
    object_getInstanceVariable(self, kCallbackMemberName, &command);
    // A null command makes the action a no-op.
    if (command != nullptr)
        static_cast<Core::ICommand*>(command)->Execute();
}

BOOL AnswerFlipped(id, SEL)
{
    return YES;
}

} // namespace

void* CreateActionTarget(Core::ICommand* command)
{
    Class cls = FindOrMakeRuntimeClass("COSXActionTarget", [](const char* name) {
        Class made = AllocateRuntimeClass(name, nullptr);
        if (made != nullptr)
        {
            // The ivar name must match kCallbackMemberName as read by OnAction and set below.
            class_addIvar(made, kCallbackMemberName, sizeof(void*), 3, "^{ICommand=^^?}");
            AddMethod(made, CRuntimeSelectors::s_onAction, &OnAction);
        }
        return made;
    });
    if (cls == nullptr)
        return nullptr;
    id target = Send<id>(Send<id>(cls, Sel("alloc")), Sel("init"));
    // The command is stored but not owned, so it must outlive the target.
    object_setInstanceVariable(target, kCallbackMemberName, command);
    return target;
}

Class GetFlippedClass(Class superclass)
{
    if (superclass == nullptr)
        return nullptr;
    // The lookup name includes the superclass's name, so each superclass gets its own flipped
    // subclass; for NSView it is "OSXGUIUtils_Flipped_NSView".
    const std::string logical = std::string("OSXGUIUtils_Flipped_") + class_getName(superclass);
    return FindOrMakeRuntimeClass(logical.c_str(), [superclass](const char* name) {
        // The new class derives from the given superclass and overrides only isFlipped.
        Class made = AllocateRuntimeClass(name, class_getName(superclass));
        if (made != nullptr)
            AddMethod(made, Sel("isFlipped"), &AnswerFlipped);
        return made;
    });
}

void LoadApplication()
{
    NSApplicationLoad();
}

void* GetCurrentThread()
{
    // The NSThread answered is not retained here.
    return Send<id>(objc_getClass("NSThread"), Sel("currentThread"));
}

} // namespace Tavro::GUI::OSXGUIUtils
