/*
 * Implements CF dictionaries as a reference-counted object over an unordered_map of untyped key
 * and value pointers, with hashing and equality taken from the key callbacks through KeyHash and
 * KeyEqual. Stored keys and values pass through the retain callbacks on insertion and through the
 * release callbacks on removal, replacement and destruction. Every creation and mutation funnels
 * into Store, whose add and replace flags give AddValue, SetValue and ReplaceValue their meaning,
 * and copies reuse the source's callbacks. A bad argument or an immutable target makes each call
 * do nothing or return 0 or null.
 */
#include "Platform/CoreFoundation/CFDictionary.h"

#include "Platform/CoreFoundation/CFRuntime.h"

#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Used by the CF-type key and value callback sets below, so each stored CF object gains one
// reference.
const void* RetainValue(CFAllocatorRef, const void* value)
{
    return CFRetain(value);
}

void ReleaseValue(CFAllocatorRef, const void* value)
{
    CFRelease(value);
}

// Strings are immutable here, so the copy a key needs is the same string retained.
const void* CopyStringKey(CFAllocatorRef, const void* value)
{
    return CFRetain(value);
}

struct KeyHash
{
    // Points at the owning dictionary's m_keyCallBacks, so the map's functors read the same
    // callback copy that the object holds.
    const CFDictionaryKeyCallBacks* callBacks;
    size_t operator()(const void* key) const
    {
        if (callBacks->hash)
            return callBacks->hash(key);
        // Content equality without a hash: every key shares one bucket, lookups stay right.
        if (callBacks->equal)
            return 0;
        // With neither hash nor equal, keys are hashed by address, which matches KeyEqual's
        // pointer comparison.
        return std::hash<const void*>()(key);
    }
};

struct KeyEqual
{
    const CFDictionaryKeyCallBacks* callBacks;
    bool operator()(const void* a, const void* b) const
    {
        // Identical pointers always match, so the equal callback is consulted only for distinct
        // pointers.
        return a == b || (callBacks->equal && callBacks->equal(a, b));
    }
};

class DictionaryObject final : public CFRuntime::Object
{
public:
    static constexpr CFTypeID kTypeID = CFRuntime::kDictionaryTypeID;

    // The fields are initialised in declaration order, so the callback copies exist before m_map
    // is built around functors that point at m_keyCallBacks; the map starts with 8 buckets.
    DictionaryObject(const CFDictionaryKeyCallBacks* keyCallBacks, const CFDictionaryValueCallBacks* valueCallBacks,
                     bool isMutable, CFIndex capacity)
        : Object(kTypeID, false),
          m_keyCallBacks(keyCallBacks ? *keyCallBacks : CFDictionaryKeyCallBacks{}),
          m_valueCallBacks(valueCallBacks ? *valueCallBacks : CFDictionaryValueCallBacks{}),
          m_map(8, KeyHash{&m_keyCallBacks}, KeyEqual{&m_keyCallBacks}),
          m_mutable(isMutable),
          m_capacity(capacity)
    {
    }

    // Releases every stored key and value through the callbacks before the map itself goes away.
    ~DictionaryObject() override { RemoveAll(); }

    bool Equals(const Object& other) const override
    {
        const DictionaryObject& o = static_cast<const DictionaryObject&>(other);
        if (m_map.size() != o.m_map.size())
            return false;
        for (const auto& entry : m_map)
        {
            const void* value = nullptr;
            // Keys are looked up with the other dictionary's hashing and equality, and values are
            // compared by pointer and then by this dictionary's value equal callback.
            if (!o.Find(entry.first, &value))
                return false;
            if (value != entry.second && !(m_valueCallBacks.equal && m_valueCallBacks.equal(entry.second, value)))
                return false;
        }
        return true;
    }
    // The hash is the entry count, so equal dictionaries, which must have the same size, hash
    // alike.
    CFHashCode Hash() const override { return static_cast<CFHashCode>(m_map.size()); }

    const CFDictionaryKeyCallBacks& KeyCallBacks() const { return m_keyCallBacks; }
    const CFDictionaryValueCallBacks& ValueCallBacks() const { return m_valueCallBacks; }
    bool IsMutable() const { return m_mutable; }
    CFIndex Count() const { return static_cast<CFIndex>(m_map.size()); }

    bool Find(const void* key, const void** value) const
    {
        auto found = m_map.find(key);
        if (found == m_map.end())
            return false;
        if (value)
            *value = found->second;
        return true;
    }

    // When given, the keys and values arrays must hold Count entries; both are filled in the map's
    // iteration order, so keys[i] pairs with values[i].
    void GetAll(const void** keys, const void** values) const
    {
        size_t i = 0;
        for (const auto& entry : m_map)
        {
            if (keys)
                keys[i] = entry.first;
            if (values)
                values[i] = entry.second;
            ++i;
        }
    }

    // add: store a new key; replace: overwrite an existing one.
    void Store(const void* key, const void* value, bool add, bool replace)
    {
        auto found = m_map.find(key);
        if (found != m_map.end())
        {
            if (!replace)
                return;
            // The new value is retained before the old one is released, so storing the value
            // already there never drops its count to zero in between; the stored key is left as it
            // was first kept.
            const void* retained = RetainValueOf(value);
            const void* old = found->second;
            found->second = retained;
            ReleaseValueOf(old);
            return;
        }
        // Replace alone never adds, and a full dictionary (capacity 3 with three entries) refuses
        // new keys but still replaces values of existing ones.
        if (!add || (m_capacity > 0 && Count() >= m_capacity))
            return;
        // Only a new key is retained (for kCFCopyStringDictionaryKeyCallBacks, through
        // CopyStringKey), and the map keeps that reference until removal.
        const void* retainedKey = m_keyCallBacks.retain ? m_keyCallBacks.retain(nullptr, key) : key;
        m_map.emplace(retainedKey, RetainValueOf(value));
    }

    void Remove(const void* key)
    {
        auto found = m_map.find(key);
        if (found == m_map.end())
            return;
        // The entry is copied out and erased before its release, so a release that reaches this
        // dictionary finds the entry already gone.
        const std::pair<const void*, const void*> old = *found;
        m_map.erase(found);
        ReleaseEntry(old);
    }

    void RemoveAll()
    {
        // Release after emptying: a released value may reach this dictionary again.
        std::vector<std::pair<const void*, const void*>> old(m_map.begin(), m_map.end());
        m_map.clear();
        for (const auto& entry : old)
            ReleaseEntry(entry);
    }

private:
    const void* RetainValueOf(const void* value) const
    {
        return m_valueCallBacks.retain ? m_valueCallBacks.retain(nullptr, value) : value;
    }
    void ReleaseValueOf(const void* value) const
    {
        if (m_valueCallBacks.release)
            m_valueCallBacks.release(nullptr, value);
    }
    void ReleaseEntry(const std::pair<const void*, const void*>& entry) const
    {
        if (m_keyCallBacks.release)
            m_keyCallBacks.release(nullptr, entry.first);
        ReleaseValueOf(entry.second);
    }

    const CFDictionaryKeyCallBacks m_keyCallBacks;
    const CFDictionaryValueCallBacks m_valueCallBacks;
    std::unordered_map<const void*, const void*, KeyHash, KeyEqual> m_map;
    const bool m_mutable;
    const CFIndex m_capacity;
};

DictionaryObject* AsMutable(CFMutableDictionaryRef ref)
{
    DictionaryObject* object = CFRuntime::As<DictionaryObject>(ref);
    return object && object->IsMutable() ? object : nullptr;
}

// Reads all pairs into arrays sized to Count, then stores each one with add and replace; the
// caller has already checked the capacity.
DictionaryObject* CreateCopyOf(const DictionaryObject& source, bool isMutable, CFIndex capacity)
{
    DictionaryObject* object =
        new (std::nothrow) DictionaryObject(&source.KeyCallBacks(), &source.ValueCallBacks(), isMutable, capacity);
    if (!object)
        return nullptr;
    std::vector<const void*> keys(static_cast<size_t>(source.Count()));
    std::vector<const void*> values(keys.size());
    source.GetAll(keys.data(), values.data());
    for (size_t i = 0; i < keys.size(); ++i)
        object->Store(keys[i], values[i], true, true);
    return object;
}

} // namespace

using CFRuntime::As;
using CFRuntime::Ref;

extern "C" {

// Both key callback sets pair CFEqual with CFHash so that equal content lands in the same bucket;
// the value set has no hash because values are never hashed.
const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks = {0, RetainValue, ReleaseValue, nullptr, CFEqual, CFHash};
const CFDictionaryKeyCallBacks kCFCopyStringDictionaryKeyCallBacks = {0,       CopyStringKey, ReleaseValue,
                                                                      nullptr, CFEqual,       CFHash};
const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks = {0, RetainValue, ReleaseValue, nullptr, CFEqual};

CFTypeID CFDictionaryGetTypeID(void)
{
    return DictionaryObject::kTypeID;
}

CFDictionaryRef CFDictionaryCreate(CFAllocatorRef, const void** keys, const void** values, CFIndex numValues,
                                   const CFDictionaryKeyCallBacks* keyCallBacks,
                                   const CFDictionaryValueCallBacks* valueCallBacks)
{
    // Keys and values must both be given when numValues > 0; a repeated key keeps its first stored
    // key pointer with the last value, because Store replaces the value.
    if (numValues < 0 || ((!keys || !values) && numValues > 0))
        return nullptr;
    DictionaryObject* object = new (std::nothrow) DictionaryObject(keyCallBacks, valueCallBacks, false, 0);
    if (!object)
        return nullptr;
    for (CFIndex i = 0; i < numValues; ++i)
        object->Store(keys[i], values[i], true, true);
    return Ref<CFDictionaryRef>(object);
}

CFDictionaryRef CFDictionaryCreateCopy(CFAllocatorRef, CFDictionaryRef theDict)
{
    const DictionaryObject* source = As<DictionaryObject>(theDict);
    return source ? Ref<CFDictionaryRef>(CreateCopyOf(*source, false, 0)) : nullptr;
}

CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef, CFIndex capacity,
                                                 const CFDictionaryKeyCallBacks* keyCallBacks,
                                                 const CFDictionaryValueCallBacks* valueCallBacks)
{
    if (capacity < 0)
        return nullptr;
    return Ref<CFMutableDictionaryRef>(new (std::nothrow)
                                           DictionaryObject(keyCallBacks, valueCallBacks, true, capacity));
}

CFMutableDictionaryRef CFDictionaryCreateMutableCopy(CFAllocatorRef, CFIndex capacity, CFDictionaryRef theDict)
{
    const DictionaryObject* source = As<DictionaryObject>(theDict);
    // A nonzero capacity below the source count is refused; capacity 2 for a source with 3 entries
    // gives null.
    if (!source || capacity < 0 || (capacity > 0 && capacity < source->Count()))
        return nullptr;
    return Ref<CFMutableDictionaryRef>(CreateCopyOf(*source, true, capacity));
}

CFIndex CFDictionaryGetCount(CFDictionaryRef theDict)
{
    const DictionaryObject* object = As<DictionaryObject>(theDict);
    return object ? object->Count() : 0;
}

// Returns null both when the key is absent and when its stored value is null;
// CFDictionaryGetValueIfPresent tells the two apart.
const void* CFDictionaryGetValue(CFDictionaryRef theDict, const void* key)
{
    const DictionaryObject* object = As<DictionaryObject>(theDict);
    const void* value = nullptr;
    if (object)
        object->Find(key, &value);
    return value;
}

Boolean CFDictionaryGetValueIfPresent(CFDictionaryRef theDict, const void* key, const void** value)
{
    const DictionaryObject* object = As<DictionaryObject>(theDict);
    return object && object->Find(key, value);
}

Boolean CFDictionaryContainsKey(CFDictionaryRef theDict, const void* key)
{
    const DictionaryObject* object = As<DictionaryObject>(theDict);
    return object && object->Find(key, nullptr);
}

void CFDictionaryGetKeysAndValues(CFDictionaryRef theDict, const void** keys, const void** values)
{
    const DictionaryObject* object = As<DictionaryObject>(theDict);
    if (object)
        object->GetAll(keys, values);
}

// Adds only when the key is absent, whereas SetValue below adds or overwrites and ReplaceValue
// only overwrites.
void CFDictionaryAddValue(CFMutableDictionaryRef theDict, const void* key, const void* value)
{
    if (DictionaryObject* object = AsMutable(theDict))
        object->Store(key, value, true, false);
}

void CFDictionarySetValue(CFMutableDictionaryRef theDict, const void* key, const void* value)
{
    if (DictionaryObject* object = AsMutable(theDict))
        object->Store(key, value, true, true);
}

void CFDictionaryReplaceValue(CFMutableDictionaryRef theDict, const void* key, const void* value)
{
    if (DictionaryObject* object = AsMutable(theDict))
        object->Store(key, value, false, true);
}

void CFDictionaryRemoveValue(CFMutableDictionaryRef theDict, const void* key)
{
    if (DictionaryObject* object = AsMutable(theDict))
        object->Remove(key);
}

void CFDictionaryRemoveAllValues(CFMutableDictionaryRef theDict)
{
    if (DictionaryObject* object = AsMutable(theDict))
        object->RemoveAll();
}

} // extern "C"
