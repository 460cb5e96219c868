#pragma once

#include "Platform/CoreFoundation/CFBase.h"

namespace Tavro::Graphics {

// The count-shared record of one platform object (a Core Graphics image or bitmap context)
// behind images and bitmaps. It owns one reference of the object. The count is a plain int:
// images and bitmaps are shared on the GUI thread only.
class CPlatformObjectHolder
{
public:
    // Takes over the caller's reference of object (may be null); count 1.
    explicit CPlatformObjectHolder(CFTypeRef object) : m_object(object) {}
    CPlatformObjectHolder(const CPlatformObjectHolder&) = delete;
    CPlatformObjectHolder& operator=(const CPlatformObjectHolder&) = delete;

    CFTypeRef GetObject() const { return m_object; }
    // Forgets the object without releasing it.
    void ForgetObject() { m_object = nullptr; }
    int GetCount() const { return m_count; }
    void AddShare() { ++m_count; }
    // Drops one share; the last releases the object and deletes the holder.
    void Release()
    {
        if (--m_count > 0)
            return;
        if (m_object)
            CFRelease(m_object);
        delete this;
    }

private:
    ~CPlatformObjectHolder() = default;

    CFTypeRef m_object;
    int m_count = 1;
};

} // namespace Tavro::Graphics
