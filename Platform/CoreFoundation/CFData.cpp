/*
 * Implements CF data objects over a std::vector of bytes, with a mutability flag and an optional
 * length limit. Create and CreateCopy build immutable objects, while CreateMutable starts empty.
 * Only mutable objects accept appending, resizing or a request for a writable pointer. Each entry
 * point validates lengths and ranges first and does nothing on bad input.
 */
#include "Platform/CoreFoundation/CFData.h"

#include "Platform/CoreFoundation/CFRuntime.h"

#include <climits>
#include <cstring>
#include <new>
#include <vector>

namespace {

class DataObject final : public CFRuntime::Object
{
public:
    static constexpr CFTypeID kTypeID = CFRuntime::kDataTypeID;

    // The bytes are copied into the vector, so the caller's buffer need not outlive the object; a
    // null bytes pointer is accepted only with length 0.
    DataObject(const UInt8* bytes, CFIndex length, bool isMutable, CFIndex capacity)
        : Object(kTypeID, false),
          m_bytes(bytes, bytes + length),
          m_mutable(isMutable),
          m_capacity(capacity)
    {
    }

    bool Equals(const Object& other) const override { return m_bytes == static_cast<const DataObject&>(other).m_bytes; }
    CFHashCode Hash() const override { return CFRuntime::HashBytes(m_bytes.data(), m_bytes.size()); }

    CFIndex Length() const { return static_cast<CFIndex>(m_bytes.size()); }
    // An empty vector's data() may be null, so a static byte is returned instead; this keeps
    // CFDataGetBytePtr non-null for any data object.
    const UInt8* Bytes() const
    {
        static const UInt8 kEmpty = 0;
        return m_bytes.empty() ? &kEmpty : m_bytes.data();
    }
    UInt8* MutableBytes()
    {
        static UInt8 empty = 0;
        return m_bytes.empty() ? &empty : m_bytes.data();
    }
    bool IsMutable() const { return m_mutable; }
    // Capacity 0 means unlimited; with capacity 8, lengths up to 8 fit and 9 does not.
    bool Fits(CFIndex length) const { return m_capacity == 0 || length <= m_capacity; }

    void Append(const UInt8* bytes, CFIndex length) { m_bytes.insert(m_bytes.end(), bytes, bytes + length); }
    void SetLength(CFIndex length) { m_bytes.resize(static_cast<size_t>(length), 0); }

private:
    std::vector<UInt8> m_bytes;
    const bool m_mutable;
    const CFIndex m_capacity;
};

DataObject* AsMutable(CFMutableDataRef ref)
{
    DataObject* object = CFRuntime::As<DataObject>(ref);
    return object && object->IsMutable() ? object : nullptr;
}

} // namespace

using CFRuntime::As;
using CFRuntime::Ref;

extern "C" {

CFTypeID CFDataGetTypeID(void)
{
    return DataObject::kTypeID;
}

CFDataRef CFDataCreate(CFAllocatorRef, const UInt8* bytes, CFIndex length)
{
    if (length < 0 || (!bytes && length > 0))
        return nullptr;
    return Ref<CFDataRef>(new (std::nothrow) DataObject(bytes, length, false, 0));
}

CFDataRef CFDataCreateCopy(CFAllocatorRef, CFDataRef theData)
{
    const DataObject* source = As<DataObject>(theData);
    if (!source)
        return nullptr;
    return Ref<CFDataRef>(new (std::nothrow) DataObject(source->Bytes(), source->Length(), false, 0));
}

CFMutableDataRef CFDataCreateMutable(CFAllocatorRef, CFIndex capacity)
{
    if (capacity < 0)
        return nullptr;
    return Ref<CFMutableDataRef>(new (std::nothrow) DataObject(nullptr, 0, true, capacity));
}

CFIndex CFDataGetLength(CFDataRef theData)
{
    const DataObject* object = As<DataObject>(theData);
    return object ? object->Length() : 0;
}

const UInt8* CFDataGetBytePtr(CFDataRef theData)
{
    const DataObject* object = As<DataObject>(theData);
    return object ? object->Bytes() : nullptr;
}

UInt8* CFDataGetMutableBytePtr(CFMutableDataRef theData)
{
    DataObject* object = AsMutable(theData);
    return object ? object->MutableBytes() : nullptr;
}

void CFDataGetBytes(CFDataRef theData, CFRange range, UInt8* buffer)
{
    const DataObject* object = As<DataObject>(theData);
    // The range must lie inside the data; the bound is written as a subtraction so that location +
    // length cannot overflow.
    if (!object || !buffer || range.location < 0 || range.length < 0 ||
        range.location > object->Length() - range.length)
        return;
    std::memcpy(buffer, object->Bytes() + range.location, static_cast<size_t>(range.length));
}

void CFDataAppendBytes(CFMutableDataRef theData, const UInt8* bytes, CFIndex length)
{
    DataObject* object = AsMutable(theData);
    // Checking length > LONG_MAX - Length before adding keeps the sum from overflowing, and only
    // then is Length + length tested against the capacity.
    if (!object || length <= 0 || !bytes || length > LONG_MAX - object->Length() ||
        !object->Fits(object->Length() + length))
        return;
    object->Append(bytes, length);
}

void CFDataSetLength(CFMutableDataRef theData, CFIndex length)
{
    DataObject* object = AsMutable(theData);
    if (!object || length < 0 || !object->Fits(length))
        return;
    // Shrinking drops bytes from the end and growing pads with zeros; going from length 2 to 5
    // adds three zero bytes.
    object->SetLength(length);
}

} // extern "C"
