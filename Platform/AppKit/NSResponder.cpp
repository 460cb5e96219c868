#include "Platform/AppKit/NSResponder.h"

#include "Platform/AppKit/AppKitRuntime.h"

namespace Platform::AppKit {
namespace {

using namespace Runtime;

constexpr const char* kNextResponder = "_nextResponder";

id NextResponder(id self, SEL)
{
    void* next = nullptr;
    object_getInstanceVariable(self, kNextResponder, &next);
    return static_cast<id>(next);
}

void SetNextResponder(id self, SEL, id next)
{
    object_setInstanceVariable(self, kNextResponder, next);
}

void AddMembers(Class cls)
{
    class_addIvar(cls, kNextResponder, sizeof(void*), 3, "@");
    AddMethod(cls, "nextResponder", &NextResponder);
    AddMethod(cls, "setNextResponder:", &SetNextResponder);
}

const Class g_registeredAtLoad = NSResponderClass();

} // namespace

Class NSResponderClass()
{
    static const Class cls = MakeClass(objc_getClass("NSObject"), "NSResponder", &AddMembers);
    return cls;
}

} // namespace Platform::AppKit
