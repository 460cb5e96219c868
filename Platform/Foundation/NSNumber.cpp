// Numbers boxed as objects; only the int form is made here.

#include "Platform/Foundation/ObjCRuntimeInternals.h"

namespace Platform::Foundation::Runtime {
namespace {

// The int is widened through intptr_t into a pointer-sized variable, and IntValue narrows it back,
// so -5 is stored and read back as -5.
id InitWithInt(id self, SEL, int value)
{
    object_setInstanceVariable(self, "_value", reinterpret_cast<void*>(static_cast<intptr_t>(value)));
    return self;
}

id NumberWithInt(id self, SEL, int value)
{
    id number = Send<id, int>(Send<id>(self, Selector("alloc")), Selector("initWithInt:"), value);
    return Send<id>(number, Selector("autorelease"));
}

int IntValue(id self, SEL)
{
    void* value = nullptr;
    object_getInstanceVariable(self, "_value", &value);
    return static_cast<int>(reinterpret_cast<intptr_t>(value));
}

void AddMembers(Class cls)
{
    // Size sizeof(void*) at 8-byte alignment (exponent 3), which holds the whole widened value.
    class_addIvar(cls, "_value", sizeof(void*), 3, "q");
    AddClassMethod(cls, "numberWithInt:", &NumberWithInt);
    AddMethod(cls, "initWithInt:", &InitWithInt);
    AddMethod(cls, "intValue", &IntValue);
}

} // namespace

void RegisterNSNumber()
{
    MakeBuiltInClass(objc_getClass("NSObject"), "NSNumber", &AddMembers);
}

} // namespace Platform::Foundation::Runtime
