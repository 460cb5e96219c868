// The idle command of the effect instance: an edit made while the host does not render
// reaches the filter from the message-loop thread, without any render call.
#include "OpenAUPlug.h"

#include "Support/FunctionCommand.h"
#include "Tavro/Audio/Plugin/CAudioPluginModel.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

using Tavro::Audio::Plugin::CAudioPluginModel;

class IdleCommand : public AUPluginTests::COpenAUPlugTest
{
protected:
    // Polls the filter's delay for up to 10 s. The idle command writes the filter on the
    // process's message-loop thread, so the delay is read there too, between two ticks: the
    // loop never waits for this thread, and no read overlaps a write.
    bool WaitForDelay(float samples)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline)
        {
            if (std::fabs(ReadDelay() - samples) < 1e-3f)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // The filter's delay in samples, read on the message-loop thread.
    float ReadDelay()
    {
        CAudioPluginModel::CMessageLoopHolder holder;
        Tavro::System::IThreadInvoker& loop = *holder.Acquire();
        float delay = -1.0f;
        Tavro::Testing::CFunctionCommand read([&] { delay = m_flanger->GetDelaySamples(); });
        EXPECT_TRUE(loop.InvokeSync(&read, false));
        m_lastDelay = delay;
        return delay;
    }

    float m_lastDelay = 0.0f;
};

TEST_F(IdleCommand, AnEditMadeWhileStoppedReachesTheFilterWithoutARender)
{
    // Delay 5 ms at 44100 Hz after Initialize.
    ASSERT_NEAR(220.5f, ReadDelay(), 1e-3f);
    ASSERT_NO_FATAL_FAILURE(Render());

    // The host stops; an edit arrives. Within about 225 ms the idle command hands it over.
    ASSERT_EQ(noErr, AudioUnitSetParameter(m_unit, 5, kAudioUnitScope_Global, 0, 8.0f, 0));
    EXPECT_TRUE(WaitForDelay(352.8f)) << "the delay stayed at " << m_lastDelay;

    // A second edit, still stopped, goes the same way.
    ASSERT_EQ(noErr, AudioUnitSetParameter(m_unit, 5, kAudioUnitScope_Global, 0, 2.0f, 0));
    EXPECT_TRUE(WaitForDelay(88.2f)) << "the delay stayed at " << m_lastDelay;
}

// A host that renders in bursts with pauses long enough for the idle command to work in
// them, while edits keep arriving from a third thread: the idle command and the renders hand
// the filter to each other through the busy flags (a render clears its flag without the
// lock), so under ThreadSanitizer no access of one may race with the other's.
TEST_F(IdleCommand, EditsBetweenBurstsOfRendersReachTheFilterWithoutRacingTheRenders)
{
    std::atomic<bool> stop{false};
    std::atomic<int> nonFinite{0};
    std::atomic<int> bursts{0};
    std::thread renderer([&] {
        while (!stop.load())
        {
            for (int block = 0; block < 20; ++block)
            {
                for (float y : Render())
                {
                    if (!std::isfinite(y))
                        ++nonFinite;
                }
            }
            ++bursts;
            // Longer than the 200 ms after which the idle command no longer waits for renders.
            for (int k = 0; k < 50 && !stop.load(); ++k)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    for (int edit = 0; std::chrono::steady_clock::now() < end; ++edit)
    {
        EXPECT_EQ(noErr, AudioUnitSetParameter(m_unit, 5, kAudioUnitScope_Global, 0, edit % 2 ? 3.0f : 7.0f, 0));
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    stop.store(true);
    renderer.join();

    EXPECT_GE(bursts.load(), 3) << "the renderer ran and paused";
    EXPECT_EQ(0, nonFinite.load());
    // Stopped now: the last edit still arrives.
    ASSERT_EQ(noErr, AudioUnitSetParameter(m_unit, 5, kAudioUnitScope_Global, 0, 2.0f, 0));
    EXPECT_TRUE(WaitForDelay(88.2f)) << "the delay stayed at " << m_lastDelay;
}

} // namespace
