#pragma once

#include "Tavro/Core/CCharString.h"
#include "Tavro/System/CCriticalSection.h"

namespace Tavro::Audio::Plugin {

// The copy of a text that a thread-marshalling proxy keeps, with a lock of its own: storing,
// copying out and comparing take it, so a text is never read while it is being replaced.
// A null text is stored and compared as the empty text; texts differ byte for byte.
class CStringValueHolder
{
public:
    using TValue = const char*;

    void Store(const char* text);
    void CopyTo(Core::CCharString& out) const;
    bool Differs(const char* text) const;
    // Stores text when it differs from the held one, under one lock; true then.
    bool StoreIfDiffers(const char* text);
    // Copies from's text out under its lock, then stores it here when it differs; true then.
    // Never holds both locks.
    bool TakeOver(const CStringValueHolder& from);
    // The held text, valid until the next Store; for the thread that stores only.
    const char* Get() const { return m_text.GetString(); }
    static bool IsAcceptable(const char*) { return true; }

private:
    Core::CCharString m_text;
    mutable System::CCriticalSection m_lock;
};

} // namespace Tavro::Audio::Plugin
