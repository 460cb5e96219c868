// Two-thread stress of the plug-in internals: the global MIDI defaults change on the main
// thread (the settings dialog), which copies them into a following instance, while the audio
// thread reads that instance's settings and paces its outputs. Meant for ThreadSanitizer too.
#include "PluginCore/InternalsTestSupport.h"

#include "Tavro/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Tavro/Audio/DSP/IOutputDataSync.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Tavro::Audio::Plugin;
using Tavro::Tests::InternalsTest;

TEST_F(InternalsTest, DefaultsChangeWhileTheAudioThreadReadsTheSettings)
{
    CInstance& instance = Make();
    CAudioPluginInternalsBase& internals = *instance.internals;
    internals.Initialize(false, 44100.0);

    CAudioPluginDefaultSettings::CMIDICCSettings first(10);
    CAudioPluginDefaultSettings::CMIDICCSettings second(10);
    for (int i = 0; i < 10; ++i)
    {
        first.GetAt(i).SetNumber(30);
        second.GetAt(i).SetNumber(40);
    }

    std::atomic<bool> done{false};
    std::atomic<int> unexpected{0};
    std::thread audio([&] {
        const auto& settings = internals.GetMIDIController().GetInputCCSettings();
        while (!done.load())
        {
            for (int i = 0; i < settings.GetCount(); ++i)
            {
                const int number = settings.GetAt(i).GetNumber();
                if (number != i && number != 30 && number != 40)
                    ++unexpected;
            }
            internals.EndBlock(64);
            if (internals.GetOutputDataSync().IsTimeToSync())
                internals.GetOutputDataSync().Reset();
        }
    });
    for (int round = 0; round < 500; ++round)
        Config().GetDefaultSettings().SetInputCCSettings(round % 2 == 0 ? first : second);
    done = true;
    audio.join();

    EXPECT_EQ(0, unexpected.load());
    EXPECT_EQ(40, internals.GetMIDIController().GetInputCCSettings().GetAt(9).GetNumber());
}
