#pragma once

namespace Tavro::Audio::DSP {

// Paces the publication of a filter's output data (output parameters and curves): it counts
// processed samples and says when the next publication is due, at a refresh rate in
// publications per second. Publications fall on block boundaries.
//
// IsTimeToSync and Reset run on the audio thread, inside or right after a render call;
// SetRefreshRate while the plug-in is built, when no render runs. No lock, no allocation.
class IOutputDataSync
{
public:
    // True when a publication is due. Audio thread: no lock, no allocation, no throw.
    virtual bool IsTimeToSync() const = 0;
    // Starts a new period; called right after a publication. Audio thread.
    virtual void Reset() = 0;
    // Publications per second. Main thread, while no render runs.
    virtual void SetRefreshRate(double rate) = 0;
    virtual double GetRefreshRate() const = 0;

    virtual ~IOutputDataSync() = default;
};

} // namespace Tavro::Audio::DSP
