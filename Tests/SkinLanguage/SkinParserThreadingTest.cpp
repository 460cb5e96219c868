/*
 * Runs two skin parsers at once on two threads, each with its own fixture, so that the XML
 * library's per-use setup and teardown overlap across threads. The threads meet at a shared
 * counter before parsing, so neither can finish all its parses before the other starts. Each
 * thread then parses its own skin many times and counts the failures. The main thread reads the
 * counts only after joining both threads.
 */
#include "Tavro/SkinEngine/Language/CSkinParser.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "SkinParserTestSupport.h"

namespace {

using Tavro::Tests::CSkinParserFixture;

// Skins parse on the GUI thread while model files load on the message-loop thread: two parsers
// on two threads, each starting and ending the XML library's use many times over.
TEST(SkinParserThreading, TwoParsersOnTwoThreadsParseAtOnce)
{
    constexpr int kParses = 60;
    struct SSide
    {
        const char* root;
        std::string skin;
        std::string expected;
        int failures = 0;
    };
    SSide sides[2] = {
        {"SKIN", "<SKIN><TEMPLATE id=\"t\"><E v=\"$v$\"/></TEMPLATE><t v=\"1\"/><P/></SKIN>",
         "S:SKIN S:E{v=1} E:E S:P E:P E:SKIN"},
        {"MODEL", "<MODEL><DEFINE><X base_type=\"P\" a=\"2\"/></DEFINE><X/><E/></MODEL>",
         "S:MODEL S:P{a=2,base_type=P} E:P S:E E:E E:MODEL"},
    };

    // Barrier for the two threads: each one increments this once its fixture exists, then spins
    // until both have done so.
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (SSide& side : sides)
    {
        threads.emplace_back([&side, &ready] {
            // Each thread builds its own fixture here, so the parser, log, sink and temporary
            // folder are never shared.
            CSkinParserFixture fixture(side.root);
            // The file name comes from the root name, "SKIN.xml" or "MODEL.xml".
            const std::string path = side.root;
            ready.fetch_add(1);
            while (ready.load() < 2)
                std::this_thread::yield();
            for (int i = 0; i < kParses; ++i)
            {
                fixture.Sink().Clear();
                fixture.Log().Clear();
                // A parse counts as failed if ParseFile returns false, if the recorded trace
                // differs, or if anything at all was logged.
                if (!fixture.Parse(side.skin, path + ".xml") || fixture.Sink().Joined() != side.expected ||
                    fixture.Log().GetEntryCount() != 0)
                    ++side.failures;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // Each side's count is written only by its own thread and read here after join, so no atomic
    // is needed.
    EXPECT_EQ(0, sides[0].failures);
    EXPECT_EQ(0, sides[1].failures);
}

} // namespace
