// The seam of `auhost gui --live`: the host's library runs the live view that the program
// registered (CHostTool::SetLiveSessionRunner) after the script, with the window open, and
// returns its exit code; the state is written after it. Run in this process through
// CHostTool::Run with a live view of the test's own.
#include "GUIEndToEndFixture.h"

#include "Tools/AUHost/CGUIOptions.h"
#include "Tools/AUHost/CGUISession.h"
#include "Tools/AUHost/CHostTool.h"

#include <sstream>

// The host unloads the bundle with dlclose while the process goes on; the leak checker must
// not walk the closed bundle's dynamic TLS (as in the deliverables' tests).
extern "C" const char* __lsan_default_options()
{
    return "use_tls=0";
}

namespace GUIEndToEnd {
namespace {

// What the live view saw, and the code it returns.
struct SLiveCall
{
    int calls = 0;
    bool windowOpen = false;
    int width = 0;
    std::string saveState;
    bool stateWrittenBefore = true;
    int code = 0;
};

SLiveCall g_live;

int FakeLiveSession(AUHost::CGUISession& session, const AUHost::CGUIOptions& options)
{
    ++g_live.calls;
    g_live.windowOpen = session.IsWindowOpen();
    g_live.width = session.GetWidth();
    g_live.saveState = options.saveState;
    g_live.stateWrittenBefore = fs::exists(options.saveState);
    return g_live.code;
}

class LiveSeamTest : public GUIEndToEndTest
{
protected:
    void TearDown() override
    {
        AUHost::CHostTool::SetLiveSessionRunner(nullptr);
        g_live = SLiveCall();
        GUIEndToEndTest::TearDown();
    }

    int Run(const std::vector<std::string>& args)
    {
        AUHost::CHostTool tool;
        m_out.str("");
        m_err.str("");
        return tool.Run(args, m_out, m_err, false);
    }

    std::ostringstream m_out;
    std::ostringstream m_err;
};

TEST_F(LiveSeamTest, TheLiveViewRunsAfterTheScriptAndBeforeTheState)
{
    AUHost::CHostTool::SetLiveSessionRunner(&FakeLiveSession);
    WriteText(Path("script.txt"), "click 547 20\nexpect param Bypass 1\n");
    const std::string state = Path("state.aupreset").string();
    EXPECT_EQ(Run({"gui", STEREO_FLANGER_BUNDLE, "--home", m_home.string(), "--live", "--script",
                   Path("script.txt").string(), "--save-state", state}),
              0)
        << m_err.str();
    EXPECT_EQ(g_live.calls, 1);
    EXPECT_TRUE(g_live.windowOpen);
    EXPECT_EQ(g_live.width, 640);
    EXPECT_EQ(g_live.saveState, state);
    EXPECT_FALSE(g_live.stateWrittenBefore);
    EXPECT_TRUE(fs::is_regular_file(state));
    // Live without --shot writes no picture.
    EXPECT_EQ(m_out.str().find("Saved the window as"), std::string::npos) << m_out.str();
}

TEST_F(LiveSeamTest, AFailedLiveViewIsTheExitCodeAndWritesNoState)
{
    AUHost::CHostTool::SetLiveSessionRunner(&FakeLiveSession);
    g_live.code = 1;
    const std::string state = Path("state.aupreset").string();
    EXPECT_EQ(Run({"gui", STEREO_FLANGER_BUNDLE, "--home", m_home.string(), "--live", "--save-state", state}), 1);
    EXPECT_EQ(g_live.calls, 1);
    // The live view printed its own message: the host adds none.
    EXPECT_EQ(m_err.str().find("auhost: error"), std::string::npos) << m_err.str();
    EXPECT_FALSE(fs::exists(state));
}

TEST_F(LiveSeamTest, WithoutALiveViewLiveIsRefusedBeforeAnythingOpens)
{
    EXPECT_EQ(Run({"gui", STEREO_FLANGER_BUNDLE, "--home", m_home.string(), "--live"}), 1);
    EXPECT_NE(m_err.str().find("--live: this program has no live view"), std::string::npos) << m_err.str();
    EXPECT_EQ(m_out.str().find("Opened the window"), std::string::npos) << m_out.str();
}

} // namespace
} // namespace GUIEndToEnd
