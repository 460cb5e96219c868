// When there is no viewer: no display, a display that cannot be opened, a second viewer, a
// connection that is lost while the viewer runs (the windows go on headless, the process
// lives), and the window demo, which exits 0 without a display.
#include "X11ViewerTestSupport.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace X11ViewerTest;
using Platform::X11Viewer::X11Viewer;

// Sets an environment variable for a scope (unset when value is null), then restores it.
class ScopedVariable
{
public:
    ScopedVariable(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old, m_had = true;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable()
    {
        if (m_had)
            setenv(m_name.c_str(), m_old.c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string m_name;
    std::string m_old;
    bool m_had = false;
};

TEST(NoViewer, IsAvailableWithoutADisplayAndNothingChanges)
{
    struct Case
    {
        const char* name;
        const char* displayVariable;   // null: unset
        const char* displayName;       // given to Open
        const char* reasonStart;
    };
    const Case cases[] = {
        {"DISPLAY unset", nullptr, nullptr, "no viewer available: no display"},
        {"DISPLAY empty", "", nullptr, "no viewer available: no display"},
        {"a display that is not there", nullptr, ":4093", "no viewer available: cannot open display"},
    };
    for (const Case& c : cases)
    {
        ScopedVariable display("DISPLAY", c.displayVariable);
        std::string reason;
        EXPECT_EQ(nullptr, X11Viewer::Open(c.displayName, &reason)) << c.name;
        EXPECT_EQ(0u, reason.rfind(c.reasonStart, 0)) << c.name << ": " << reason;
        EXPECT_FALSE(Platform::Headless::HasLiveInput()) << c.name;
    }
}

class Connection : public X11ViewerFixture
{
};

TEST_F(Connection, OneViewerAtATime)
{
    ASSERT_NO_FATAL_FAILURE(OpenViewer());
    std::string reason;
    EXPECT_EQ(nullptr, X11Viewer::Open(nullptr, &reason));
    EXPECT_EQ("no viewer available: a viewer is already open", reason);
    EXPECT_TRUE(Platform::Headless::HasLiveInput());
    viewer.reset();
    EXPECT_FALSE(Platform::Headless::HasLiveInput());
    ASSERT_NO_FATAL_FAILURE(OpenViewer());
}

class LostConnection : public X11ViewerFixture, public ::testing::WithParamInterface<bool>
{
};

// The server closes the viewer's connection; the viewer notices it either when the run loop
// finds its descriptor readable, or when it next sends a picture.
TEST_P(LostConnection, EndsTheViewerAndTheWindowsGoOnHeadless)
{
    const bool noticedBySending = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenViewer());
    id window = AddWindow(CGRectMake(100, 500, 120, 80), "Lost");
    Paint paint{0x336699};
    id view = AddPaintView(Send<id>(window, S("contentView")), CGRectMake(0, 0, 120, 80), &paint);
    Send<void, id>(window, S("makeKeyAndOrderFront:"), nullptr);
    ShowNow();
    const unsigned long xWindow = viewer->XWindowOf(window);
    ASSERT_NE(0u, xWindow);

    XKillClient(display, xWindow);
    XSync(display, False);
    if (noticedBySending)
    {
        Send<void, BOOL>(view, S("setNeedsDisplay:"), YES);
        Platform::Headless::DisplayWindowsNeedingDisplay();
    }
    else
    {
        for (int turn = 0; turn < 10 && viewer->IsConnected(); ++turn)
            Platform::Headless::RunLoopOnce();
    }
    EXPECT_FALSE(viewer->IsConnected());
    EXPECT_EQ(0u, viewer->WindowCount());
    EXPECT_FALSE(Platform::Headless::HasLiveInput());

    // The window lives on headless: it draws, takes input, and the viewer's calls do nothing.
    paint.colour = 0x996633;
    Send<void, BOOL>(view, S("setNeedsDisplay:"), YES);
    Platform::Headless::DisplayWindowsNeedingDisplay();
    const Platform::Headless::BackingBitmap bitmap = Platform::Headless::WindowBackingBitmap(window);
    EXPECT_EQ(0x33, bitmap.pixels[0]);
    EXPECT_EQ(YES, Send<BOOL>(window, S("isVisible")));
    viewer->Update();
    viewer->Synchronize();
    EXPECT_EQ(0u, viewer->XWindowOf(window));
    Platform::Headless::RunUntilIdle();

    // A new viewer shows the window again.
    viewer.reset();
    ASSERT_NO_FATAL_FAILURE(OpenViewer());
    ShowNow();
    EXPECT_NE(0u, viewer->XWindowOf(window));
}

INSTANTIATE_TEST_SUITE_P(NoticedByReadingOrSending, LostConnection, ::testing::Values(false, true));

#ifdef WINDOW_DEMO_EXECUTABLE

// Runs the window demo with args and no DISPLAY; its exit status, or -1 when it did not end
// within 60 s (it is then killed).
int RunDemoWithoutDisplay(const std::vector<std::string>& args, const std::string& output)
{
    std::vector<std::string> all = {WINDOW_DEMO_EXECUTABLE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0)
    {
        unsetenv("DISPLAY");
        dup2(open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
        dup2(1, 2);
        execv(WINDOW_DEMO_EXECUTABLE, argv.data());
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

TEST(WindowDemo, SavesThePictureAndWithoutADisplayExitsZero)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("window-demo-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(std::filesystem::create_directories(folder));
    for (const bool view : {false, true})
    {
        const std::string png = (folder / (view ? "viewed.png" : "headless.png")).string();
        const std::string output = (folder / "output.txt").string();
        std::vector<std::string> args = {"--output", png};
        if (view)
            args.push_back("--view");
        EXPECT_EQ(0, RunDemoWithoutDisplay(args, output)) << (view ? "--view" : "headless");
        EXPECT_TRUE(std::filesystem::exists(png));
        EXPECT_GT(std::filesystem::file_size(png), 100u);
        std::ifstream text(output);
        const std::string said((std::istreambuf_iterator<char>(text)), std::istreambuf_iterator<char>());
        EXPECT_EQ(view, said.find("no viewer available") != std::string::npos) << said;
    }
    std::filesystem::remove_all(folder);
}

#endif

} // namespace
