/*
 * Keeps logged messages as entries in a growable vector and answers counts over them. Log filters
 * by the unsigned threshold before appending, RemoveKind compacts the entries in place, and the
 * counts check the threshold again.
 */
#include "Tavro/CoreUtilities/CMemMessageLog.h"

namespace Tavro::CoreUtilities {

void CMemMessageLog::Log(int32_t kind, const char* text, uint32_t level)
{
    if (level > m_threshold)
        return;
    const int32_t index = m_entries.GetCount();
    m_entries.SetCount(index + 1, false);
    // The slot may hold an entry left behind by RemoveKind: overwrite every field.
    CEntry& entry = m_entries.GetAt(index);
    entry.kind = kind;
    entry.text.Assign(text != nullptr ? text : "", false);
    entry.level = level;
}

void CMemMessageLog::Clear()
{
    // The shrink flag lets the storage reduce its capacity, not only the count.
    m_entries.SetCount(0, true);
}

void CMemMessageLog::RemoveKind(int32_t kind)
{
    const int32_t count = m_entries.GetCount();
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        if (m_entries.GetAt(i).kind == kind)
            continue;
        // kept trails i, so moving entry i down to slot kept keeps the order; e.g. kinds [1,2,1,3]
        // with kind 1 removed leave [2,3].
        if (kept != i)
            m_entries.GetAt(kept) = m_entries.GetAt(i);
        ++kept;
    }
    m_entries.SetCount(kept, false);
}

int32_t CMemMessageLog::Count() const
{
    int32_t count = 0;
    for (int32_t i = 0; i < m_entries.GetCount(); ++i)
    {
        if (m_entries.GetAt(i).level <= m_threshold)
            ++count;
    }
    return count;
}

int32_t CMemMessageLog::CountKind(int32_t kind) const
{
    int32_t count = 0;
    for (int32_t i = 0; i < m_entries.GetCount(); ++i)
    {
        const CEntry& entry = m_entries.GetAt(i);
        if (entry.kind == kind && entry.level <= m_threshold)
            ++count;
    }
    return count;
}

} // namespace Tavro::CoreUtilities
