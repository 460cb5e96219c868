// The window demo as a person runs it: it saves its picture and exits 0 without a display
// (with or without --view), and with --view on a display it shows its window, answers clicks
// there (a push button's release coming a moment after its press) and ends when the window's
// close box is clicked.
#include "X11ViewerTestSupport.h"

#include "Support/ChildProcess.h"

#include <X11/extensions/XTest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#ifdef WINDOW_DEMO_EXECUTABLE

namespace {

using namespace X11ViewerTest;
using Tavro::Test::ChildProcess;

// Starts the demo with its standard output and error into the file output; without a display
// it finds no DISPLAY variable.
bool StartDemo(ChildProcess& demo, const std::vector<std::string>& args, const std::string& output, bool withDisplay)
{
    ChildProcess::Options options;
    options.stdoutPath = output;
    if (!withDisplay)
        options.unsetVariables = {"DISPLAY"};
    return demo.Start(WINDOW_DEMO_EXECUTABLE, args, options);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class WindowDemoRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() / ("window-demo-test-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        ASSERT_TRUE(std::filesystem::create_directories(folder));
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string Path(const char* name) const { return (folder / name).string(); }

    std::filesystem::path folder;
};

TEST_F(WindowDemoRun, SavesItsPictureAndWithoutADisplayExitsZero)
{
    for (const bool view : {false, true})
    {
        SCOPED_TRACE(view ? "--view" : "headless");
        const std::string png = Path(view ? "viewed.png" : "headless.png");
        std::vector<std::string> args = {"--output", png};
        if (view)
            args.push_back("--view");
        ChildProcess demo;
        ASSERT_TRUE(StartDemo(demo, args, Path("output.txt"), false));
        EXPECT_EQ(0, ChildProcess::ExitCode(demo.Wait()));
        EXPECT_TRUE(std::filesystem::exists(png));
        EXPECT_GT(std::filesystem::file_size(png), 100u);
        const std::string said = ReadFile(Path("output.txt"));
        EXPECT_EQ(view, said.find("no viewer available") != std::string::npos) << said;
    }
}

// The picture is PNG whatever the name says, so a name with another extension is refused
// and nothing is written.
TEST_F(WindowDemoRun, RefusesAnOutputNameThatIsNotPng)
{
    for (const char* name : {"picture.jpg", "picture", "png"})
    {
        SCOPED_TRACE(name);
        ChildProcess demo;
        ASSERT_TRUE(StartDemo(demo, {"--output", Path(name)}, Path("output.txt"), false));
        EXPECT_EQ(2, ChildProcess::ExitCode(demo.Wait()));
        EXPECT_FALSE(std::filesystem::exists(Path(name)));
        EXPECT_NE(ReadFile(Path("output.txt")).find("give a name ending in .png"), std::string::npos);
    }
    ChildProcess demo;
    ASSERT_TRUE(StartDemo(demo, {"--output", Path("upper.PNG")}, Path("output.txt"), false));
    EXPECT_EQ(0, ChildProcess::ExitCode(demo.Wait()));
    EXPECT_TRUE(std::filesystem::exists(Path("upper.PNG")));
}

class WindowDemoOnDisplay : public X11ViewerFixture
{
protected:
    // The top-level X window named name, 0 when there is none.
    unsigned long FindWindow(const char* name)
    {
        const std::vector<Window> found = Tavro::Test::TopLevelWindowsTitled(display, name);
        return found.empty() ? 0 : found.front();
    }

    // Polls (every 10 ms, 30 s at most) until the pixel of the X window has the colour.
    bool WaitForPixel(unsigned long xWindow, int x, int y, uint32_t rgb)
    {
        for (int attempt = 0; attempt < 3000; ++attempt)
        {
            XImage* image = XGetImage(display, xWindow, x, y, 1, 1, AllPlanes, ZPixmap);
            const uint32_t pixel = image != nullptr ? uint32_t(XGetPixel(image, 0, 0) & 0xFFFFFF) : 0;
            if (image != nullptr)
                XDestroyImage(image);
            if (pixel == rgb)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

TEST_F(WindowDemoOnDisplay, ShowsItsWindowAnswersClicksAndEndsAtTheCloseBox)
{
    const std::string folder =
        std::filesystem::temp_directory_path() / ("window-demo-view-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string output = folder + "/output.txt";
    ChildProcess demo;
    ASSERT_TRUE(StartDemo(demo, {"--view", "--output", folder + "/demo.png"}, output, true));

    unsigned long xWindow = 0;
    for (int attempt = 0; attempt < 3000 && xWindow == 0; ++attempt)
    {
        xWindow = FindWindow("Window demo");
        if (xWindow == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(0u, xWindow) << ReadFile(output);
    // The swatch (20, 56, 140, 120) of the 360 x 200 content: its first colour, then the
    // second after a click in it.
    EXPECT_TRUE(WaitForPixel(xWindow, 60, 60, 0xE53935));
    const XWindowAttributes attributes = Attributes(xWindow);
    XTestFakeMotionEvent(display, DefaultScreen(display), attributes.x + 60, attributes.y + 60, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    EXPECT_TRUE(WaitForPixel(xWindow, 30, 30, 0xFB8C00)) << ReadFile(output);
    // The push button "First colour" (180, 148, 160, 28), pressed and released a moment later:
    // its tracking loop waits for the release.
    XTestFakeMotionEvent(display, DefaultScreen(display), attributes.x + 250, attributes.y + 37, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    EXPECT_TRUE(WaitForPixel(xWindow, 30, 30, 0xE53935)) << ReadFile(output);

    ClickCloseBox(xWindow);
    EXPECT_EQ(0, ChildProcess::ExitCode(demo.Wait()));
    EXPECT_NE(std::string::npos, ReadFile(output).find("the window was closed")) << ReadFile(output);
    std::filesystem::remove_all(folder);
}

} // namespace

#endif
