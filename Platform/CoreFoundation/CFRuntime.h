// Private to the Core Foundation stand-in: the base of every object and the conversions
// between public references and objects. Not for use outside Platform/CoreFoundation.
#pragma once

#include "Platform/CoreFoundation/CFBase.h"

#include <atomic>
#include <string>

namespace CFRuntime {

enum TypeID : CFTypeID
{
    kStringTypeID = 7,
    kDictionaryTypeID = 18,
    kArrayTypeID = 19,
    kDataTypeID = 20,
    kBooleanTypeID = 21,
    kNumberTypeID = 22,
    kURLTypeID = 29,
    kForeignTypeID = 30,
    kRunLoopTypeID = 43,
    kRunLoopTimerTypeID = 44,
    kAttributedStringTypeID = 62
};

// Whether ref is an object of the library that installed foreign-object callbacks
// (CFForeignObject.h); such objects have none of the layout below.
bool IsForeign(CFTypeRef ref);

// Every CF object. A public reference is the address of this base, never of the derived
// object, so converting it back is exact whatever the derived layout.
class Object
{
public:
    Object(CFTypeID typeID, bool immortal) : m_refCount(1), m_typeID(typeID), m_immortal(immortal) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Only called with an object of the same type ID.
    virtual bool Equals(const Object& other) const { return this == &other; }
    virtual CFHashCode Hash() const;

    CFTypeID GetTypeID() const { return m_typeID; }
    bool IsImmortal() const { return m_immortal; }

    void Retain();
    void Release();
    CFIndex GetRetainCount() const;

private:
    std::atomic<CFIndex> m_refCount;
    const CFTypeID m_typeID;
    const bool m_immortal;
};

inline const Object* ToObject(CFTypeRef cf)
{
    return reinterpret_cast<const Object*>(cf);
}
inline CFTypeRef ToRef(const Object* object)
{
    return reinterpret_cast<CFTypeRef>(object);
}

// The object behind ref when it is a T (T::kTypeID), else null.
template <class T>
T* As(CFTypeRef ref)
{
    const Object* object = ToObject(ref);
    if (!object || IsForeign(ref) || object->GetTypeID() != T::kTypeID)
        return nullptr;
    return static_cast<T*>(const_cast<Object*>(object));
}

// The public reference type R of an object.
template <class R>
R Ref(const Object* object)
{
    return reinterpret_cast<R>(const_cast<Object*>(object));
}

// FNV-1a over bytes: the hash of strings, data and URLs.
CFHashCode HashBytes(const void* bytes, size_t length);

// A new string object from text already known to be valid UTF-8.
CFStringRef CreateStringFromValidUTF8(std::string text);
// The UTF-8 text of a string object, or null when ref is not a string.
const std::string* GetStringText(CFStringRef ref);

} // namespace CFRuntime
