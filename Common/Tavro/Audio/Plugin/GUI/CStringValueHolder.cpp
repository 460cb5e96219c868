/*
 * Every operation takes the holder's own lock for its whole body. A comparison and the store that
 * follows it in StoreIfDiffers therefore see the same text.
 */
#include "Tavro/Audio/Plugin/GUI/CStringValueHolder.h"

#include <cstring>

#include "Tavro/Core/CAutoLock.h"

namespace Tavro::Audio::Plugin {

void CStringValueHolder::Store(const char* text)
{
    Core::CAutoLock lock(m_lock);
    m_text = text;
}

void CStringValueHolder::CopyTo(Core::CCharString& out) const
{
    Core::CAutoLock lock(m_lock);
    out = m_text;
}

bool CStringValueHolder::Differs(const char* text) const
{
    Core::CAutoLock lock(m_lock);
    // A null argument compares as the empty text.
    return std::strcmp(m_text.GetString(), text == nullptr ? "" : text) != 0;
}

bool CStringValueHolder::StoreIfDiffers(const char* text)
{
    Core::CAutoLock lock(m_lock);
    if (std::strcmp(m_text.GetString(), text == nullptr ? "" : text) == 0)
        return false;
    m_text = text;
    return true;
}

bool CStringValueHolder::TakeOver(const CStringValueHolder& from)
{
    // from's text is copied under from's lock, and that lock is released before StoreIfDiffers
    // takes this one, so no call holds two locks. TakeOver(*this) therefore returns false.
    Core::CCharString copy;
    from.CopyTo(copy);
    return StoreIfDiffers(copy.GetString());
}

} // namespace Tavro::Audio::Plugin
