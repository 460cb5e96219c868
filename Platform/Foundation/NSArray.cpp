// Ordered lists of objects: NSArray (made empty here) and NSMutableArray, which grows with
// addObject:. An array retains what it holds and releases it when it is deallocated.

#include "Platform/Foundation/ObjCRuntimeInternals.h"

#include <cstdio>
#include <vector>

namespace Platform::Foundation::Runtime {
namespace {

using Elements = std::vector<id>;

Elements* State(id self)
{
    // The vector held in the _state instance variable; null until an init has run.
    return GetState<Elements>(self);
}

id Init(id self, SEL)
{
    // Each init allocates a fresh vector, which dealloc deletes.
    object_setInstanceVariable(self, "_state", new Elements);
    return self;
}

id InitWithCapacity(id self, SEL, NSUInteger capacity)
{
    Elements* elements = new Elements;
    elements->reserve(capacity);
    object_setInstanceVariable(self, "_state", elements);
    return self;
}

id Array(id self, SEL)
{
    // Class method "array": alloc, init, then autorelease, so the caller does not own the result.
    return Send<id>(Send<id>(Send<id>(self, Selector("alloc")), Selector("init")), Selector("autorelease"));
}

id ArrayWithCapacity(id self, SEL, NSUInteger capacity)
{
    id array = Send<id, NSUInteger>(Send<id>(self, Selector("alloc")), Selector("initWithCapacity:"), capacity);
    return Send<id>(array, Selector("autorelease"));
}

NSUInteger Count(id self, SEL)
{
    const Elements* elements = State(self);
    // An object that was never initialised counts 0.
    return elements ? elements->size() : 0;
}

// nil, with a message, for an index past the end.
id ObjectAtIndex(id self, SEL, NSUInteger index)
{
    const Elements* elements = State(self);
    if (elements == nullptr || index >= elements->size())
    {
        std::fprintf(stderr, "Object run time: objectAtIndex: %lu beyond the end of an array\n", index);
        return nullptr;
    }
    return (*elements)[index];
}

// A nil object is refused with a message.
void AddObject(id self, SEL, id object)
{
    Elements* elements = State(self);
    if (elements == nullptr || object == nullptr)
    {
        std::fprintf(stderr, "Object run time: addObject: with nil ignored\n");
        return;
    }
    // The array keeps one retain per addition and stores whatever retain returns.
    elements->push_back(Send<id>(object, Selector("retain")));
}

void Dealloc(id self, SEL)
{
    if (Elements* elements = State(self))
    {
        // One release per addition, so an object added twice is released twice.
        for (id object : *elements)
            Send<void>(object, Selector("release"));
        delete elements;
    }
    DeallocAsRoot(self);
}

void AddArrayMembers(Class cls)
{
    // A pointer-sized ivar whose alignment is given as log2, so 3 means 8 bytes.
    class_addIvar(cls, "_state", sizeof(void*), 3, "^v");
    AddClassMethod(cls, "array", &Array);
    AddMethod(cls, "init", &Init);
    AddMethod(cls, "count", &Count);
    AddMethod(cls, "objectAtIndex:", &ObjectAtIndex);
    AddMethod(cls, "dealloc", &Dealloc);
}

void AddMutableArrayMembers(Class cls)
{
    // Growth exists only on NSMutableArray, so a plain NSArray stays empty.
    AddClassMethod(cls, "arrayWithCapacity:", &ArrayWithCapacity);
    AddMethod(cls, "initWithCapacity:", &InitWithCapacity);
    AddMethod(cls, "addObject:", &AddObject);
}

} // namespace

void RegisterNSArray()
{
    Class array = MakeBuiltInClass(objc_getClass("NSObject"), "NSArray", &AddArrayMembers);
    MakeBuiltInClass(array, "NSMutableArray", &AddMutableArrayMembers);
}

} // namespace Platform::Foundation::Runtime
