// The idle command of the effect instance: an edit made while the host does not render
// reaches the filter from the message-loop thread, without any render call.
#include "OpenAUPlug.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace {

class IdleCommand : public AUPluginTests::COpenAUPlugTest
{
protected:
    // Polls the filter's delay (written by the message-loop thread) for up to 5 s.
    bool WaitForDelay(float samples)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline)
        {
            if (std::fabs(m_flanger->GetDelaySamples() - samples) < 1e-3f)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
};

TEST_F(IdleCommand, AnEditMadeWhileStoppedReachesTheFilterWithoutARender)
{
    // Delay 5 ms at 44100 Hz after Initialize.
    ASSERT_NEAR(220.5f, m_flanger->GetDelaySamples(), 1e-3f);
    ASSERT_NO_FATAL_FAILURE(Render());

    // The host stops; an edit arrives. Within about 225 ms the idle command hands it over.
    ASSERT_EQ(noErr, AudioUnitSetParameter(m_unit, 5, kAudioUnitScope_Global, 0, 8.0f, 0));
    EXPECT_TRUE(WaitForDelay(352.8f)) << m_flanger->GetDelaySamples();

    // A second edit, still stopped, goes the same way.
    ASSERT_EQ(noErr, AudioUnitSetParameter(m_unit, 5, kAudioUnitScope_Global, 0, 2.0f, 0));
    EXPECT_TRUE(WaitForDelay(88.2f)) << m_flanger->GetDelaySamples();
}

} // namespace
