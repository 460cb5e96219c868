/*
 * Sends the public retain, release, retain-count, type-ID, equality and hash calls either to an
 * installed set of foreign-object callbacks or to the CFRuntime::Object base, and implements that
 * base's reference count. Each entry point checks for null first. It then asks ForeignCallbacksFor
 * whether the reference belongs to the foreign library, and only otherwise reinterprets it as an
 * Object. The callbacks live behind one process-wide atomic pointer, which
 * CFSetForeignObjectCallbacks replaces with a private copy. Immortal objects ignore retain and
 * release.
 */
#include "Platform/CoreFoundation/CFRuntime.h"

#include "Platform/CoreFoundation/CFForeignObject.h"

#include <climits>

namespace {

// Written once, before the first foreign object exists; read by every call.
std::atomic<const CFForeignObjectCallbacks*> g_foreign{nullptr};

// Null when no callbacks are installed or when they disown cf. The acquire load pairs with the
// release store in CFSetForeignObjectCallbacks, so the copied callbacks are fully visible here.
const CFForeignObjectCallbacks* ForeignCallbacksFor(CFTypeRef cf)
{
    const CFForeignObjectCallbacks* callbacks = g_foreign.load(std::memory_order_acquire);
    return callbacks && callbacks->isForeign(cf) ? callbacks : nullptr;
}

} // namespace

namespace CFRuntime {

bool IsForeign(CFTypeRef ref)
{
    return ref && ForeignCallbacksFor(ref) != nullptr;
}

CFHashCode Object::Hash() const
{
    // The address with its low four bits dropped: objects at 0x1000 and 0x1010 hash to 0x100 and
    // 0x101. This matches the identity-based default Equals.
    return static_cast<CFHashCode>(reinterpret_cast<uintptr_t>(this) >> 4);
}

void Object::Retain()
{
    // A new reference is made from one already held, so the increment needs no ordering.
    if (!m_immortal)
        m_refCount.fetch_add(1, std::memory_order_relaxed);
}

void Object::Release()
{
    if (m_immortal)
        return;
    // acq_rel: every write made through other references happens before the destruction.
    if (m_refCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

CFIndex Object::GetRetainCount() const
{
    // An immortal object reports LONG_MAX because its counter never changes.
    return m_immortal ? LONG_MAX : m_refCount.load(std::memory_order_relaxed);
}

CFHashCode HashBytes(const void* bytes, size_t length)
{
    const unsigned char* p = static_cast<const unsigned char*>(bytes);
    // FNV-1a order: XOR each byte into the hash, then multiply.
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < length; ++i)
    {
        hash ^= p[i];
        hash *= 1099511628211ull;
    }
    return static_cast<CFHashCode>(hash);
}

} // namespace CFRuntime

using namespace CFRuntime;

extern "C" {

// Allocator arguments are ignored by every creation call shown, so null serves as the default.
const CFAllocatorRef kCFAllocatorDefault = nullptr;

CFTypeRef CFRetain(CFTypeRef cf)
{
    if (!cf)
        return cf;
    if (const CFForeignObjectCallbacks* foreign = ForeignCallbacksFor(cf))
        foreign->retain(cf);
    else
        const_cast<Object*>(ToObject(cf))->Retain();
    return cf;
}

void CFRelease(CFTypeRef cf)
{
    if (!cf)
        return;
    if (const CFForeignObjectCallbacks* foreign = ForeignCallbacksFor(cf))
        foreign->release(cf);
    else
        const_cast<Object*>(ToObject(cf))->Release();
}

CFIndex CFGetRetainCount(CFTypeRef cf)
{
    if (!cf)
        return 0;
    if (const CFForeignObjectCallbacks* foreign = ForeignCallbacksFor(cf))
        return foreign->getRetainCount(cf);
    return ToObject(cf)->GetRetainCount();
}

CFTypeID CFGetTypeID(CFTypeRef cf)
{
    if (!cf)
        return 0;
    // Foreign objects all share one type ID because they have no Object header to read it from.
    return IsForeign(cf) ? kForeignTypeID : ToObject(cf)->GetTypeID();
}

Boolean CFEqual(CFTypeRef cf1, CFTypeRef cf2)
{
    // Identical pointers are equal, so two nulls or the same foreign object compare true before
    // any other check.
    if (cf1 == cf2)
        return true;
    if (!cf1 || !cf2 || IsForeign(cf1) || IsForeign(cf2))
        return false;
    const Object* a = ToObject(cf1);
    const Object* b = ToObject(cf2);
    // The type IDs must match before Equals runs, because overrides static_cast the other object
    // to their own class.
    return a->GetTypeID() == b->GetTypeID() && a->Equals(*b);
}

CFHashCode CFHash(CFTypeRef cf)
{
    if (!cf)
        return 0;
    if (IsForeign(cf))
        return static_cast<CFHashCode>(reinterpret_cast<uintptr_t>(cf) >> 4);
    return ToObject(cf)->Hash();
}

void CFSetForeignObjectCallbacks(const CFForeignObjectCallbacks* callbacks)
{
    // Kept for the life of the process: calls on other threads may still be using the old set.
    const CFForeignObjectCallbacks* copy = callbacks ? new CFForeignObjectCallbacks(*callbacks) : nullptr;
    // A null argument uninstalls the callbacks, so every later reference is treated as an Object.
    g_foreign.store(copy, std::memory_order_release);
}

CFTypeID CFForeignObjectGetTypeID(void)
{
    return kForeignTypeID;
}

} // extern "C"
