// One owned reference to a Core Foundation object, released when the holder goes.
#pragma once

#include "Platform/CoreFoundation/CFBase.h"

namespace AUHost {

class CCFObject
{
public:
    CCFObject() = default;
    // Takes over the caller's reference (null allowed).
    explicit CCFObject(CFTypeRef object) : m_object(object) {}
    ~CCFObject() { Reset(); }
    CCFObject(const CCFObject&) = delete;
    CCFObject& operator=(const CCFObject&) = delete;
    CCFObject(CCFObject&& other) noexcept : m_object(other.Release()) {}
    CCFObject& operator=(CCFObject&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }

    CFTypeRef Get() const { return m_object; }
    template <class T>
    T As() const
    {
        return static_cast<T>(m_object);
    }
    explicit operator bool() const { return m_object != nullptr; }

    // Releases the held reference and takes over object's.
    void Reset(CFTypeRef object = nullptr)
    {
        if (m_object)
            CFRelease(m_object);
        m_object = object;
    }
    // Gives the reference to the caller.
    CFTypeRef Release()
    {
        CFTypeRef object = m_object;
        m_object = nullptr;
        return object;
    }

private:
    CFTypeRef m_object = nullptr;
};

} // namespace AUHost
