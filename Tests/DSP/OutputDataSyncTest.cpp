/*
 * Tests the output-data pacing counter and its two-way multiplexer. COutputDataSync derives a
 * period in samples from the sample rate and refresh rate, counts the samples added since the last
 * Reset, and reports when the count reaches the period. COutputDataSyncMux passes rate settings
 * and resets to the syncs of two filters and fires when either one is due. A minimal filter stub
 * hands out a sync pointer that may be null.
 */
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "Tavro/Audio/DSP/CBaseCoreDSPFilter.h"
#include "Tavro/Audio/DSP/COutputDataSync.h"
#include "Tavro/Audio/DSP/COutputDataSyncMux.h"
#include "Tavro/Audio/DSP/CProcessInfo.h"
#include "Tavro/DataModel/Objects/CProductInfo.h"

using namespace Tavro::Audio::DSP;

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(OutputDataSyncTest, PeriodIsTheTruncatedRatioOfTheRates)
{
    struct Case
    {
        double sampleRate;
        double refreshRate;
        int32_t period;
        double storedRate;
    };
    // The period is sampleRate / refreshRate, truncated: 44100 / 7 = 6300 and 44100 / 30 = 1470.
    // Invalid refresh rates are stored as 0, while invalid sample rates keep the refresh rate but
    // give a period of 0.
    const Case cases[] = {
        {44100.0, 20.0, 2205, 20.0},
        {48000.0, 20.0, 2400, 20.0},
        {44100.0, 30.0, 1470, 30.0},
        {44100.0, 7.0, 6300, 7.0},
        {44100.0, 0.0, 0, 0.0},
        {44100.0, 50000.0, 0, 50000.0}, // faster than the sample rate
        // Rates that mean nothing are no pacing at all (publication after every block).
        {44100.0, -20.0, 0, 0.0},
        {44100.0, kNaN, 0, 0.0},
        {44100.0, kInf, 0, 0.0},
        {-44100.0, 20.0, 0, 20.0},
        {kNaN, 20.0, 0, 20.0},
        // A tiny rate must not overflow the period.
        {44100.0, 1e-30, INT32_MAX, 1e-30},
        {kInf, 20.0, 0, 20.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.sampleRate << " Hz at " << c.refreshRate);
        COutputDataSync sync;
        sync.SetRefreshRate(c.refreshRate);
        sync.SetSampleRate(c.sampleRate);
        EXPECT_EQ(c.period, sync.GetPeriod());
        EXPECT_EQ(c.storedRate, sync.GetRefreshRate());
        // The same period whichever rate is set first.
        COutputDataSync other;
        other.SetSampleRate(c.sampleRate);
        other.SetRefreshRate(c.refreshRate);
        EXPECT_EQ(c.period, other.GetPeriod());
    }
}

TEST(OutputDataSyncTest, FiresOncePeriodSamplesHaveBeenCounted)
{
    COutputDataSync sync;
    sync.SetRefreshRate(20.0);
    sync.SetSampleRate(48000.0);
    // Reset clears the count. The sync is due exactly when the count reaches 2400, not one sample
    // later.
    sync.Reset();
    sync.AddSamples(2399);
    EXPECT_FALSE(sync.IsTimeToSync());
    sync.AddSamples(1);
    EXPECT_TRUE(sync.IsTimeToSync());
    sync.AddSamples(5000);
    sync.Reset(); // the surplus is dropped, not carried over
    EXPECT_FALSE(sync.IsTimeToSync());
}

TEST(OutputDataSyncTest, FirstBlockAfterInitialisationFiresThenEveryFifthBlockOf512)
{
    COutputDataSync sync;
    sync.SetRefreshRate(20.0);
    sync.SetSampleRate(44100.0);
    sync.Reset();
    sync.AddSamples(100);
    sync.SetSampleRate(44100.0); // re-initialisation: the very next test fires
    EXPECT_TRUE(sync.IsTimeToSync());
    sync.Reset();

    int32_t fired[3] = {0, 0, 0};
    int32_t publications = 0;
    // With a period of 2205 and blocks of 512, the count first reaches 2560 on block 5. Each Reset
    // drops the 355-sample surplus, so firing lands on blocks 5, 10 and 15. If the surplus were
    // carried over, the second firing would come at block 9.
    for (int32_t block = 1; block <= 15; ++block)
    {
        sync.AddSamples(512);
        if (sync.IsTimeToSync())
        {
            sync.Reset();
            fired[publications++] = block;
        }
    }
    ASSERT_EQ(3, publications);
    EXPECT_EQ(5, fired[0]);
    EXPECT_EQ(10, fired[1]);
    EXPECT_EQ(15, fired[2]);
}

TEST(OutputDataSyncTest, ZeroPeriodFiresEveryTimeAndCounterSaturates)
{
    COutputDataSync fresh;
    EXPECT_TRUE(fresh.IsTimeToSync()); // sample rate 0 before the first initialisation

    COutputDataSync sync;
    // A 1e-30 Hz refresh rate gives a period of INT32_MAX, and three additions of INT32_MAX would
    // overflow a plain int32 sum.
    sync.SetRefreshRate(1e-30);
    sync.SetSampleRate(44100.0);
    sync.Reset();
    for (int32_t i = 0; i < 3; ++i)
        sync.AddSamples(INT32_MAX);
    EXPECT_TRUE(sync.IsTimeToSync()); // saturated at the period, not wrapped negative
}

// A filter whose pacing can be present or absent.
class CSyncFilter : public CBaseCoreDSPFilter
{
public:
    explicit CSyncFilter(IOutputDataSync* sync) : m_sync(sync) {}
    IFilter* Clone() const override { return new CSyncFilter(m_sync); }
    const Tavro::DataModel::Objects::IConstProductInfo& GetInfo() const override
    {
        static const Tavro::DataModel::Objects::CProductInfo s_info("Sync", "1", "", "");
        return s_info;
    }
    const IProcessInfo& GetProcessInfo() const override
    {
        static const CProcessInfo s_info(1, 1);
        return s_info;
    }
    void Process(const Tavro::Containers::TIConstVector<IAudioStream>&, Tavro::Containers::TIVector<IAudioStream>&,
                 int32_t, const IParamsVariations*) override
    {
    }
    // The pointer is handed out as given, so null stands for a filter without pacing, which the
    // mux has to skip.
    IOutputDataSync* GetOutputDataSync() override { return m_sync; }

private:
    IOutputDataSync* m_sync;
};

TEST(OutputDataSyncMuxTest, WithoutSynchronisationsItNeverFires)
{
    CSyncFilter left(nullptr);
    CSyncFilter right(nullptr);
    // With both sides null, the mux has nothing to consult. It never fires, reports a rate of 0,
    // and SetRefreshRate and Reset have no effect.
    COutputDataSyncMux mux(&left, &right);
    EXPECT_FALSE(mux.IsTimeToSync());
    EXPECT_EQ(0.0, mux.GetRefreshRate());
    mux.SetRefreshRate(20.0);
    mux.Reset();
    EXPECT_EQ(0.0, mux.GetRefreshRate());
}

TEST(OutputDataSyncMuxTest, EitherDueSynchronisationFiresAndOneResetResetsBoth)
{
    COutputDataSync first;
    COutputDataSync second;
    CSyncFilter left(&first);
    CSyncFilter right(&second);
    COutputDataSyncMux mux(&left, &right);

    mux.SetRefreshRate(20.0);
    EXPECT_EQ(20.0, first.GetRefreshRate());
    EXPECT_EQ(20.0, second.GetRefreshRate());
    // The mux reads the rate back from the syncs rather than keeping the 20 it was given: after
    // the second changes to 40, the mux reports 40.
    second.SetRefreshRate(40.0);
    EXPECT_EQ(40.0, mux.GetRefreshRate());

    first.SetSampleRate(44100.0);
    second.SetSampleRate(44100.0);
    // Only the first sync is reset here. The second has not been reset since SetSampleRate, so it
    // is due and alone makes the mux fire.
    first.Reset();
    EXPECT_FALSE(first.IsTimeToSync());
    EXPECT_TRUE(second.IsTimeToSync());
    EXPECT_TRUE(mux.IsTimeToSync());

    first.AddSamples(5000);
    // One mux Reset reaches both syncs, clearing the first's 5000 counted samples and the second's
    // pending first firing.
    mux.Reset();
    EXPECT_FALSE(first.IsTimeToSync());
    EXPECT_FALSE(second.IsTimeToSync());
    EXPECT_FALSE(mux.IsTimeToSync());

    // Only one side paced: the other is skipped.
    CSyncFilter bare(nullptr);
    COutputDataSyncMux half(&bare, &right);
    // The second sync's period is 44100 / 40 = 1102.5, truncated to 1102, so adding 1102 samples
    // makes it due.
    second.AddSamples(1102);
    EXPECT_TRUE(half.IsTimeToSync());
    EXPECT_EQ(40.0, half.GetRefreshRate());
}

} // namespace
