/*
 * Implements CF arrays as a reference-counted runtime object that holds a vector of untyped
 * pointers and a copy of the caller's callbacks. Each insertion goes through the retain callback,
 * and each removal or destruction goes through release. With kCFTypeArrayCallBacks the array owns
 * one reference per stored value; with no callbacks it stores bare pointers. The extern C
 * functions resolve the reference with As, check mutability through AsMutable, and validate
 * indexes and capacity before calling Insert, Set, Remove or RemoveAll. Bad input makes them do
 * nothing or return 0 or null.
 */
#include "Platform/CoreFoundation/CFArray.h"

#include "Platform/CoreFoundation/CFRuntime.h"

#include <new>
#include <vector>

namespace {

const void* RetainValue(CFAllocatorRef, const void* value)
{
    return CFRetain(value);
}

void ReleaseValue(CFAllocatorRef, const void* value)
{
    CFRelease(value);
}

class ArrayObject final : public CFRuntime::Object
{
public:
    static constexpr CFTypeID kTypeID = CFRuntime::kArrayTypeID;

    // Callbacks are copied by value, so the caller's struct need not outlive the array; a null
    // pointer gives all-null callbacks, which means no retain, no release and comparison by
    // address.
    ArrayObject(const CFArrayCallBacks* callBacks, bool isMutable, CFIndex capacity)
        : Object(kTypeID, false),
          m_callBacks(callBacks ? *callBacks : CFArrayCallBacks{}),
          m_mutable(isMutable),
          m_capacity(capacity)
    {
    }

    ~ArrayObject() override
    {
        for (const void* value : m_values)
            ReleaseOne(value);
    }

    // Elements match when their pointers are equal or, failing that, when this array's equal
    // callback says so; the other array's callbacks are never consulted.
    bool Equals(const Object& other) const override
    {
        const ArrayObject& o = static_cast<const ArrayObject&>(other);
        if (m_values.size() != o.m_values.size())
            return false;
        for (size_t i = 0; i < m_values.size(); ++i)
        {
            const void* a = m_values[i];
            const void* b = o.m_values[i];
            if (a != b && !(m_callBacks.equal && m_callBacks.equal(a, b)))
                return false;
        }
        return true;
    }
    // The hash is the count alone, so equal arrays, which must have the same size, always hash
    // alike.
    CFHashCode Hash() const override { return static_cast<CFHashCode>(m_values.size()); }

    const CFArrayCallBacks& CallBacks() const { return m_callBacks; }
    bool IsMutable() const { return m_mutable; }
    CFIndex Count() const { return static_cast<CFIndex>(m_values.size()); }
    // A capacity of 0 means unlimited; with capacity 2 and two values stored, IsFull is true and
    // further inserts are refused.
    bool IsFull() const { return m_capacity > 0 && Count() >= m_capacity; }
    bool InRange(CFIndex idx) const { return idx >= 0 && idx < Count(); }
    const void* At(CFIndex idx) const { return m_values[static_cast<size_t>(idx)]; }
    const std::vector<const void*>& Values() const { return m_values; }

    // Callers check the index (0 to Count inclusive) and IsFull first; the value is retained as it
    // goes in.
    void Insert(CFIndex idx, const void* value) { m_values.insert(m_values.begin() + idx, RetainOne(value)); }
    void Set(CFIndex idx, const void* value)
    {
        // Retain first: the new value may be the one it replaces.
        const void* retained = RetainOne(value);
        const void* old = m_values[static_cast<size_t>(idx)];
        m_values[static_cast<size_t>(idx)] = retained;
        ReleaseOne(old);
    }
    // The value leaves the vector before it is released, so a release that destroys objects
    // already sees the array without it.
    void Remove(CFIndex idx)
    {
        const void* old = m_values[static_cast<size_t>(idx)];
        m_values.erase(m_values.begin() + idx);
        ReleaseOne(old);
    }
    // Swapping into a local empties the array before any release runs, so a release that reaches
    // this array again finds it empty.
    void RemoveAll()
    {
        std::vector<const void*> old;
        old.swap(m_values);
        for (const void* value : old)
            ReleaseOne(value);
    }

private:
    const void* RetainOne(const void* value) const
    {
        return m_callBacks.retain ? m_callBacks.retain(nullptr, value) : value;
    }
    void ReleaseOne(const void* value) const
    {
        if (m_callBacks.release)
            m_callBacks.release(nullptr, value);
    }

    const CFArrayCallBacks m_callBacks;
    std::vector<const void*> m_values;
    const bool m_mutable;
    const CFIndex m_capacity;
};

// Null for a non-array or an immutable array, so every mutator below does nothing on those.
ArrayObject* AsMutable(CFMutableArrayRef ref)
{
    ArrayObject* object = CFRuntime::As<ArrayObject>(ref);
    return object && object->IsMutable() ? object : nullptr;
}

// Values go in one at a time through Insert, so each is retained as the callbacks say; capacity is
// only recorded here, not checked.
ArrayObject* CreateFilled(const CFArrayCallBacks* callBacks, bool isMutable, CFIndex capacity,
                          const void* const* values, CFIndex count)
{
    ArrayObject* object = new (std::nothrow) ArrayObject(callBacks, isMutable, capacity);
    if (!object)
        return nullptr;
    for (CFIndex i = 0; i < count; ++i)
        object->Insert(i, values[i]);
    return object;
}

} // namespace

using CFRuntime::As;
using CFRuntime::Ref;

extern "C" {

const CFArrayCallBacks kCFTypeArrayCallBacks = {0, RetainValue, ReleaseValue, nullptr, CFEqual};

CFTypeID CFArrayGetTypeID(void)
{
    return ArrayObject::kTypeID;
}

CFArrayRef CFArrayCreate(CFAllocatorRef, const void** values, CFIndex numValues, const CFArrayCallBacks* callBacks)
{
    if (numValues < 0 || (!values && numValues > 0))
        return nullptr;
    return Ref<CFArrayRef>(CreateFilled(callBacks, false, 0, values, numValues));
}

CFArrayRef CFArrayCreateCopy(CFAllocatorRef, CFArrayRef theArray)
{
    const ArrayObject* source = As<ArrayObject>(theArray);
    if (!source)
        return nullptr;
    // The copy reuses the source's callbacks, so each value is retained again under the same
    // rules.
    return Ref<CFArrayRef>(CreateFilled(&source->CallBacks(), false, 0, source->Values().data(), source->Count()));
}

CFMutableArrayRef CFArrayCreateMutable(CFAllocatorRef, CFIndex capacity, const CFArrayCallBacks* callBacks)
{
    if (capacity < 0)
        return nullptr;
    return Ref<CFMutableArrayRef>(CreateFilled(callBacks, true, capacity, nullptr, 0));
}

CFMutableArrayRef CFArrayCreateMutableCopy(CFAllocatorRef, CFIndex capacity, CFArrayRef theArray)
{
    const ArrayObject* source = As<ArrayObject>(theArray);
    // A nonzero capacity smaller than the source count is refused because the copy could not hold
    // every value; capacity 2 for 3 values gives null.
    if (!source || capacity < 0 || (capacity > 0 && capacity < source->Count()))
        return nullptr;
    return Ref<CFMutableArrayRef>(
        CreateFilled(&source->CallBacks(), true, capacity, source->Values().data(), source->Count()));
}

CFIndex CFArrayGetCount(CFArrayRef theArray)
{
    const ArrayObject* object = As<ArrayObject>(theArray);
    return object ? object->Count() : 0;
}

const void* CFArrayGetValueAtIndex(CFArrayRef theArray, CFIndex idx)
{
    const ArrayObject* object = As<ArrayObject>(theArray);
    return object && object->InRange(idx) ? object->At(idx) : nullptr;
}

void CFArrayGetValues(CFArrayRef theArray, CFRange range, const void** values)
{
    const ArrayObject* object = As<ArrayObject>(theArray);
    // The bound is written as location > Count - length so that it cannot overflow: with 5 values,
    // location 3 and length 2 pass (3 > 3 is false) and copy indexes 3 and 4, while length 3 fails
    // (3 > 2).
    if (!object || !values || range.location < 0 || range.length < 0 || range.location > object->Count() - range.length)
        return;
    for (CFIndex i = 0; i < range.length; ++i)
        values[i] = object->At(range.location + i);
}

void CFArrayAppendValue(CFMutableArrayRef theArray, const void* value)
{
    ArrayObject* object = AsMutable(theArray);
    if (object && !object->IsFull())
        object->Insert(object->Count(), value);
}

void CFArrayInsertValueAtIndex(CFMutableArrayRef theArray, CFIndex idx, const void* value)
{
    ArrayObject* object = AsMutable(theArray);
    if (object && !object->IsFull() && idx >= 0 && idx <= object->Count())
        object->Insert(idx, value);
}

void CFArraySetValueAtIndex(CFMutableArrayRef theArray, CFIndex idx, const void* value)
{
    ArrayObject* object = AsMutable(theArray);
    if (!object)
        return;
    // An index inside the array replaces that value, the Count position appends if there is room,
    // and any other index is ignored.
    if (object->InRange(idx))
        object->Set(idx, value);
    else if (idx == object->Count() && !object->IsFull())
        object->Insert(idx, value); // setting one past the end appends, as on the platform
}

void CFArrayRemoveValueAtIndex(CFMutableArrayRef theArray, CFIndex idx)
{
    ArrayObject* object = AsMutable(theArray);
    if (object && object->InRange(idx))
        object->Remove(idx);
}

void CFArrayRemoveAllValues(CFMutableArrayRef theArray)
{
    ArrayObject* object = AsMutable(theArray);
    if (object)
        object->RemoveAll();
}

} // extern "C"
