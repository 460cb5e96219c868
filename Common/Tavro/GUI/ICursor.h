#pragma once

namespace Tavro::GUI {

// A mouse cursor: a native cursor shared by every copy. Main thread only.
class ICursor
{
public:
    // The native cursor, or null.
    virtual const void* GetNativeHandle() const = 0;
    virtual void* GetNativeHandle() = 0;

    // A new cursor on the heap sharing this one's native cursor; the caller deletes it.
    virtual ICursor* Clone() const = 0;
    virtual ICursor* Clone() = 0;

    virtual ~ICursor() = default;
};

} // namespace Tavro::GUI
