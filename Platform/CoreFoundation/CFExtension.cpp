/*
 * Keeps a process-wide table of up to 256 extension types and wraps caller payloads in runtime
 * objects whose destruction, equality and hashing go to their type's callbacks. Registration
 * appends an entry under the table's mutex and publishes the new count with a release store.
 * Lookups take no lock: they read the count with an acquire load and index the table directly,
 * because the type ID minus 1000 is the slot. Each object keeps a reference to its table entry,
 * which stays valid because the table is never destroyed and filled slots are never rewritten.
 */
#include "Platform/CoreFoundation/CFExtension.h"

#include "Platform/CoreFoundation/CFRuntime.h"

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>

namespace {

// Far above the built-in type IDs, so a registered type never answers as one of them.
constexpr CFTypeID kFirstExtensionTypeID = 1000;
constexpr size_t kMaxExtensionTypes = 256;

struct TypeTable
{
    std::mutex lock;
    std::array<CFExtensionTypeInfo, kMaxExtensionTypes> types{};
    // Entries below count are complete and never change again: readers need no lock.
    std::atomic<size_t> count{0};
};

TypeTable& Table()
{
    static TypeTable* table = new TypeTable; // never destroyed: objects may die at exit
    return *table;
}

const CFExtensionTypeInfo* FindType(CFTypeID typeID)
{
    if (typeID < kFirstExtensionTypeID)
        return nullptr;
    // For example, type ID 1003 maps to slot 3 and is found only once count has reached 4.
    const size_t index = typeID - kFirstExtensionTypeID;
    TypeTable& table = Table();
    if (index >= table.count.load(std::memory_order_acquire))
        return nullptr;
    return &table.types[index];
}

class ExtensionObject final : public CFRuntime::Object
{
public:
    ExtensionObject(CFTypeID typeID, const CFExtensionTypeInfo& info, void* payload)
        : Object(typeID, false),
          m_info(info),
          m_payload(payload)
    {
    }
    ~ExtensionObject() override
    {
        if (m_info.finalize)
            m_info.finalize(m_payload);
    }

    bool Equals(const Object& other) const override
    {
        if (this == &other)
            return true;
        // Without an equal callback, two distinct objects are never equal.
        const auto& that = static_cast<const ExtensionObject&>(other);
        return m_info.equal && m_info.equal(m_payload, that.m_payload);
    }
    CFHashCode Hash() const override { return m_info.hash ? m_info.hash(m_payload) : Object::Hash(); }

    void* Payload() const { return m_payload; }

private:
    const CFExtensionTypeInfo& m_info;
    void* const m_payload;
};

} // namespace

extern "C" {

CFTypeID CFExtensionRegisterType(const CFExtensionTypeInfo* info)
{
    if (!info || !info->name || !*info->name)
        return 0;
    TypeTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    // A relaxed load is enough here because writers are serialized by the mutex.
    const size_t count = table.count.load(std::memory_order_relaxed);
    if (count == kMaxExtensionTypes)
        return 0;
    // A linear scan over at most 256 names rejects a duplicate name.
    for (size_t i = 0; i < count; ++i)
        if (std::strcmp(table.types[i].name, info->name) == 0)
            return 0;
    // The entry is written before the release store below publishes it, so a reader whose acquire
    // load sees the new count also sees the complete entry.
    table.types[count] = *info;
    table.count.store(count + 1, std::memory_order_release);
    return kFirstExtensionTypeID + count;
}

CFTypeRef CFExtensionCreateObject(CFTypeID typeID, void* payload)
{
    const CFExtensionTypeInfo* info = FindType(typeID);
    if (!info)
        return nullptr;
    return CFRuntime::ToRef(new ExtensionObject(typeID, *info, payload));
}

void* CFExtensionGetPayload(CFTypeRef object, CFTypeID typeID)
{
    // Checking that typeID is registered first means a matching type ID can only belong to an
    // ExtensionObject, so the cast below holds.
    if (!object || !FindType(typeID) || CFGetTypeID(object) != typeID)
        return nullptr;
    return static_cast<const ExtensionObject*>(CFRuntime::ToObject(object))->Payload();
}

const char* CFExtensionGetTypeName(CFTypeID typeID)
{
    const CFExtensionTypeInfo* info = FindType(typeID);
    return info ? info->name : nullptr;
}

} // extern "C"
