// Bridging with Core Foundation, both ways. A run-time object passed to CFRetain or CFRelease
// is sent retain or release (so its dealloc runs through the run time); a Core Foundation
// object used as an object answers through the bridge class of its type, a subclass of
// "CFTypeBridge" whose reference counting goes back to Core Foundation.

#include "Platform/Foundation/ObjCRuntimeInternals.h"

#include "Platform/CoreFoundation/CFExtension.h"
#include "Platform/CoreFoundation/CFForeignObject.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace Platform::Foundation::Runtime {
namespace {

struct BridgeTable
{
    std::mutex lock;
    Class base = nullptr;
    std::unordered_map<unsigned long, Class> defaults;  // made on first use, kept
    std::unordered_map<unsigned long, Class> overrides; // set by SetBridgeClass
    std::unordered_map<std::string, Class> byTypeName;  // set by SetBridgeClassForTypeName
    std::unordered_map<unsigned long, Class> named;     // their classes, by type ID once asked
};

BridgeTable& Bridges()
{
    static BridgeTable* table = new BridgeTable; // never destroyed: objects die at exit too
    return *table;
}

id Retain(id self, SEL)
{
    CFRetain(self);
    return self;
}

void Release(id self, SEL)
{
    CFRelease(self);
}

NSUInteger RetainCount(id self, SEL)
{
    return static_cast<NSUInteger>(CFGetRetainCount(self));
}

// Core Foundation frees its objects itself.
void Dealloc(id, SEL)
{
}

// Core Foundation objects are made by Core Foundation calls, never by alloc.
id Alloc(id, SEL)
{
    return nullptr;
}

void AddMembers(Class cls)
{
    AddClassMethod(cls, "alloc", &Alloc);
    AddMethod(cls, "retain", &Retain);
    AddMethod(cls, "release", &Release);
    AddMethod(cls, "retainCount", &RetainCount);
    AddMethod(cls, "dealloc", &Dealloc);
}

Boolean IsForeign(CFTypeRef object)
{
    return IsRuntimeObject(object);
}

void ForeignRetain(CFTypeRef object)
{
    Send<id>(const_cast<id>(static_cast<const objc_object*>(object)), Selector("retain"));
}

void ForeignRelease(CFTypeRef object)
{
    Send<void>(const_cast<id>(static_cast<const objc_object*>(object)), Selector("release"));
}

CFIndex ForeignRetainCount(CFTypeRef object)
{
    return static_cast<CFIndex>(
        Send<NSUInteger>(const_cast<id>(static_cast<const objc_object*>(object)), Selector("retainCount")));
}

} // namespace

void RegisterCFTypeBridge()
{
    Class base = MakeBuiltInClass(objc_getClass("NSObject"), "CFTypeBridge", &AddMembers);
    MarkClass(base, true, true);
    Bridges().base = base;
    const CFForeignObjectCallbacks callbacks = {&IsForeign, &ForeignRetain, &ForeignRelease, &ForeignRetainCount};
    CFSetForeignObjectCallbacks(&callbacks);
}

Class BridgeClassFor(unsigned long typeID)
{
    EnsureBuiltInClasses();
    BridgeTable& table = Bridges();
    std::lock_guard<std::mutex> guard(table.lock);
    auto chosen = table.overrides.find(typeID);
    if (chosen != table.overrides.end())
        return chosen->second;
    auto named = table.named.find(typeID);
    if (named != table.named.end())
        return named->second;
    if (!table.byTypeName.empty())
    {
        const char* typeName = CFExtensionGetTypeName(typeID);
        auto byName = typeName != nullptr ? table.byTypeName.find(typeName) : table.byTypeName.end();
        if (byName != table.byTypeName.end())
            return table.named[typeID] = byName->second;
    }
    Class& cls = table.defaults[typeID];
    if (cls == nullptr)
    {
        const std::string name = "CFTypeBridge_" + std::to_string(typeID);
        cls = objc_allocateClassPair(table.base, name.c_str(), 0);
        objc_registerClassPair(cls);
        MarkClass(cls, true, true);
    }
    return cls;
}

} // namespace Platform::Foundation::Runtime

namespace Platform::Foundation {

void SetBridgeClass(unsigned long typeID, Class cls)
{
    Runtime::EnsureBuiltInClasses();
    Runtime::BridgeTable& table = Runtime::Bridges();
    std::lock_guard<std::mutex> guard(table.lock);
    if (cls == nullptr)
    {
        table.overrides.erase(typeID);
        return;
    }
    Runtime::MarkClass(cls, false, true);
    table.overrides[typeID] = cls;
}

void SetBridgeClassForTypeName(const char* typeName, Class cls)
{
    if (typeName == nullptr)
        return;
    Runtime::EnsureBuiltInClasses();
    Runtime::BridgeTable& table = Runtime::Bridges();
    std::lock_guard<std::mutex> guard(table.lock);
    table.named.clear(); // found again on the next message
    if (cls == nullptr)
    {
        table.byTypeName.erase(typeName);
        return;
    }
    Runtime::MarkClass(cls, false, true);
    table.byTypeName[typeName] = cls;
}

} // namespace Platform::Foundation
