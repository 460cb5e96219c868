#pragma once

#include "Tavro/Audio/DSP/IOutputDataSync.h"

namespace Tavro::Audio::DSP {

class IFilter;

// The pacing of two filters seen as one (the stereo build's left and right filters). It holds
// no counter of its own: every operation asks each filter for its GetOutputDataSync at the
// time of the call, first filter before second, and skips a filter that answers none.
//
// Does not own the filters; they must outlive it. Threads as for IOutputDataSync.
class COutputDataSyncMux : public virtual IOutputDataSync
{
public:
    // Neither filter may be null.
    COutputDataSyncMux(IFilter* first, IFilter* second) : m_first(first), m_second(second) {}

    COutputDataSyncMux(const COutputDataSyncMux&) = delete;
    COutputDataSyncMux& operator=(const COutputDataSyncMux&) = delete;

    // True when either synchronisation is due; both are asked. Audio thread: no lock, no
    // allocation, no throw.
    bool IsTimeToSync() const override;
    // Resets each synchronisation. Audio thread.
    void Reset() override;
    // Passes the rate to each synchronisation. Main thread.
    void SetRefreshRate(double rate) override;
    // The largest of 0.0 and the rates of the synchronisations that exist.
    double GetRefreshRate() const override;

    ~COutputDataSyncMux() override = default;

private:
    IFilter* m_first;
    IFilter* m_second;
};

} // namespace Tavro::Audio::DSP
