/*
 * Presents two filters' pacing as one by asking each filter for its synchronisation again on every
 * call. Queries join the answers: due if either is due, and the larger refresh rate. Commands go
 * to each synchronisation that exists, always first then second.
 */
#include "Tavro/Audio/DSP/COutputDataSyncMux.h"

#include "Tavro/Audio/DSP/IFilter.h"

namespace Tavro::Audio::DSP {

bool COutputDataSyncMux::IsTimeToSync() const
{
    // Audio thread: no lock, no allocation, no throw.
    bool due = false;
    if (IOutputDataSync* sync = m_first->GetOutputDataSync())
        due = sync->IsTimeToSync();
    if (IOutputDataSync* sync = m_second->GetOutputDataSync())
        due = sync->IsTimeToSync() || due;
    return due;
}

void COutputDataSyncMux::Reset()
{
    // Audio thread: no lock, no allocation, no throw.
    if (IOutputDataSync* sync = m_first->GetOutputDataSync())
        sync->Reset();
    if (IOutputDataSync* sync = m_second->GetOutputDataSync())
        sync->Reset();
}

void COutputDataSyncMux::SetRefreshRate(double rate)
{
    // Main thread.
    if (IOutputDataSync* sync = m_first->GetOutputDataSync())
        sync->SetRefreshRate(rate);
    if (IOutputDataSync* sync = m_second->GetOutputDataSync())
        sync->SetRefreshRate(rate);
}

double COutputDataSyncMux::GetRefreshRate() const
{
    // Any thread that owns the filters.
    double rate = 0.0;
    if (IOutputDataSync* sync = m_first->GetOutputDataSync())
    {
        const double first = sync->GetRefreshRate();
        // A NaN rate fails this comparison and is ignored; rates of 30 and 60 give 60.
        rate = first > rate ? first : rate;
    }
    if (IOutputDataSync* sync = m_second->GetOutputDataSync())
    {
        const double second = sync->GetRefreshRate();
        rate = second > rate ? second : rate;
    }
    return rate;
}

} // namespace Tavro::Audio::DSP
