/*
 * Reference-counts one shared record per native cursor. Clone adds a copy to the current record,
 * while destruction and SetNativeHandle leave it. The last cursor to leave releases the native
 * cursor through CoreFoundation and frees the record. Each change of the count raises the record's
 * event.
 */
#include "Tavro/GUI/CCursor.h"

#include "Tavro/Core/CEventProvider.h"

#include "Platform/CoreFoundation/CFBase.h"

namespace Tavro::GUI {

struct CCursor::SShared
{
    Core::CEventProvider changed;
    void* nativeCursor = nullptr;
    // Starts at 1 for the cursor that creates the record.
    int count = 1;
};

CCursor::CCursor(void* nativeCursor) : m_shared(NewShared(nativeCursor))
{
}

CCursor::CCursor(SShareTag, SShared* shared) : m_shared(shared)
{
}

CCursor::~CCursor()
{
    ReleaseShared(m_shared);
}

CCursor::SShared* CCursor::NewShared(void* nativeCursor)
{
    SShared* shared = new SShared;
    shared->nativeCursor = nativeCursor;
    return shared;
}

void CCursor::ReleaseShared(SShared* shared)
{
    if (shared == nullptr)
        return;
    --shared->count;
    // The event is raised while the record still exists; the native cursor and the record are
    // freed only after that, and only when the count reaches 0.
    shared->changed.Notify();
    if (shared->count > 0)
        return;
    if (shared->nativeCursor != nullptr)
        CFRelease(shared->nativeCursor);
    delete shared;
}

const void* CCursor::GetNativeHandle() const
{
    return m_shared != nullptr ? m_shared->nativeCursor : nullptr;
}

void* CCursor::GetNativeHandle()
{
    return m_shared != nullptr ? m_shared->nativeCursor : nullptr;
}

ICursor* CCursor::Clone() const
{
    if (m_shared == nullptr)
        return new CCursor(SShareTag{}, NewShared(nullptr));
    ++m_shared->count;
    m_shared->changed.Notify();
    return new CCursor(SShareTag{}, m_shared);
}

ICursor* CCursor::Clone()
{
    return static_cast<const CCursor*>(this)->Clone();
}

void CCursor::SetNativeHandle(void* nativeCursor)
{
    // The old record is left first, so other copies keep it and its native cursor; this cursor
    // then gets a fresh record with a count of 1.
    ReleaseShared(m_shared);
    m_shared = NewShared(nativeCursor);
}

int CCursor::GetShareCount() const
{
    return m_shared != nullptr ? m_shared->count : 0;
}

} // namespace Tavro::GUI
