#pragma once

#include "Tavro/Audio/DSP/IOutputDataSync.h"

#include <cstdint>

namespace Tavro::Audio::DSP {

// Output pacing by a sample counter: a publication is due once `period` samples
// (sample rate / refresh rate, truncated) have been counted since the last Reset. With a
// period of 0 every test fires (publication after every block): so before the first
// SetSampleRate, and for a refresh rate of 0 or above the sample rate.
//
// A refresh rate or sample rate that is negative or not finite counts as 0 (no pacing:
// publication after every block), and a period beyond the int32 range saturates at its top
// instead of overflowing; the counter saturates as well.
//
// The plug-in internals own one and use it when the filter has no pacing of its own.
// AddSamples, IsTimeToSync and Reset: audio thread; SetRefreshRate and SetSampleRate: main
// thread, while no render runs. Plain fields, no lock, no allocation.
class COutputDataSync : public virtual IOutputDataSync
{
public:
    // Counter, period and both rates 0.
    COutputDataSync() = default;

    // counter >= period. Audio thread: no lock, no allocation, no throw.
    bool IsTimeToSync() const override { return m_counter >= m_period; }

    // Counter = 0; samples beyond the period are dropped. Audio thread: no lock, no
    // allocation, no throw.
    void Reset() override { m_counter = 0; }

    // Stores the rate (0 for a negative or non-finite one) and recomputes the period; the
    // counter does not change. Main thread.
    void SetRefreshRate(double rate) override;
    double GetRefreshRate() const override { return m_refreshRate; }

    ~COutputDataSync() override = default;

    // ---- counting

    // Stores the sample rate (0 for a negative or non-finite one), recomputes the period and
    // sets the counter to it, so the first test after an initialisation fires. Main thread.
    void SetSampleRate(double sampleRate);

    // Counts n samples just processed (saturating at the int32 top). Audio thread: no lock, no
    // allocation, no throw.
    void AddSamples(int32_t n);

    // Samples between two publications.
    int32_t GetPeriod() const { return m_period; }

private:
    void UpdatePeriod();

    int32_t m_counter = 0;
    int32_t m_period = 0;
    double m_refreshRate = 0.0;
    double m_sampleRate = 0.0;
};

} // namespace Tavro::Audio::DSP
