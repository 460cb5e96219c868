// The plug-in state written and read from a host thread while the GUI thread opens and closes
// the window and reloads skins: every call finishes (no thread waits for a lock the other
// holds while it waits for it), and what is read is what was written.
#include "SkinGUIFixture.h"

#include "Tavro/Serialization/CMemDataObject.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

using namespace Tavro::Audio::Plugin;
using Tavro::Serialization::CMemDataObject;
using Tavro::Tests::kGoodSkin;
using Tavro::Tests::SkinGUITest;

namespace {

TEST_F(SkinGUITest, AHostThreadSerialisesWhileTheGUIThreadOpensAndCloses)
{
    WriteData("Skins/default.xml", kGoodSkin);
    WriteData("Skins/alt.xml", kGoodSkin);
    CAudioPluginSkinGUI& gui = MakeGUI();
    ASSERT_TRUE(gui.Open(m_content));

    constexpr int kRounds = 60;
    std::atomic<int> rounds{0};
    std::atomic<int> mismatches{0};
    std::thread host([&] {
        for (int i = 0; i < kRounds; ++i)
        {
            // Alternately the global skin and a preset skin: every other read reloads while open.
            CMemDataObject state;
            state.WriteBool("useDefault", i % 2 == 0);
            if (i % 2 != 0)
                state.WriteString("skinFile", "Skins/alt.xml");
            gui.DeSerialize(state);

            CMemDataObject written;
            gui.Serialize(written);
            bool useDefault = i % 2 != 0;
            if (!written.ReadBool("useDefault", useDefault) || useDefault != (i % 2 == 0))
                ++mismatches;
            ++rounds;
        }
    });

    // A deadlock would leave both threads waiting: a watchdog ends the process with a message.
    std::atomic<bool> joined{false};
    std::thread watchdog([&] {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(40);
        while (!joined.load() && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!joined.load())
        {
            std::fprintf(stderr, "waited 40 s for %d state round trips from the host thread; %d finished\n", kRounds,
                         rounds.load());
            std::abort();
        }
    });

    // The GUI thread keeps opening and closing while it serves the host thread's hops.
    int turn = 0;
    while (rounds.load() < kRounds)
    {
        Platform::Headless::RunLoopOnce();
        if (++turn % 7 == 0)
            gui.Close();
        else if (turn % 7 == 3)
            gui.Open(m_content);
        std::this_thread::yield();
    }
    host.join();
    joined = true;
    watchdog.join();
    EXPECT_EQ(0, mismatches.load()) << "a state read back differed from the one just read in";
    gui.Close();
    EXPECT_TRUE(gui.Open(m_content));
}

} // namespace
