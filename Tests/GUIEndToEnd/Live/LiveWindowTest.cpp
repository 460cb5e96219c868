// `auhost gui --live` on a real X server, as a person uses it: the plug-in window appears as
// one X window of the GUI's size showing the picture the run saved, a mouse drag (XTest) on
// the Gain knob moves parameter 1 with one gesture, and the close box ends the tool with exit
// code 0 and the state written. The plug-in menu (a right click) is answered at the terminal:
// dismissed when standard input is no terminal, chosen by number on a pseudo-terminal. Without
// a display --live is refused with exit code 1.
// Runs under xvfb-run (label x11); without a display the tests that need one are skipped.
#include "../GUIEndToEndFixture.h"

#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Support/X11Client.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace {

using namespace GUIEndToEnd;
using Tavro::Test::ChildProcess;
using Tavro::Test::SendCloseBoxClick;
using Tavro::Test::TopLevelWindowsTitled;

// The factory skin's Gain knob: its centre in the window's pixels, and the pixels of a drag
// over its whole range.
constexpr int kGainKnobX = 48;
constexpr int kGainKnobY = 172;
constexpr int kKnobPixelRange = 160;
constexpr double kGainRangeDB = 40.0;
// A point of the header's background, where a right click opens the plug-in menu.
constexpr int kBackgroundX = 250;
constexpr int kBackgroundY = 20;

// Waits (every 10 ms, at most seconds) until done() holds.
template <typename Condition>
bool WaitFor(Condition done, double seconds = 30.0)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// The value after the last "value 1 ..." line of an event log, and how many gestures on
// parameter 1 began and ended.
struct SGainEvents
{
    int begins = 0;
    int ends = 0;
    int values = 0;
    float last = NAN; // NAN for none
};

SGainEvents GainEvents(const std::string& log)
{
    SGainEvents events;
    events.begins = int(LinesStartingWith(log, "begin 1 0 0").size());
    events.ends = int(LinesStartingWith(log, "end 1 0 0").size());
    events.values = int(LinesStartingWith(log, "value 1 0 0 ").size());
    const std::string last = LastLoggedValue(log, 1);
    events.last = last.empty() ? NAN : std::stof(last);
    return events;
}

// The value `state load` prints for parameter 1, NAN when it prints none.
float LoadedGain(const std::string& printed)
{
    const std::vector<std::string> lines = LinesStartingWith(printed, "  1 \"Gain\" = ");
    return lines.empty() ? NAN : std::stof(lines.front().substr(13));
}

class LiveWindow : public GUIEndToEndTest
{
protected:
    void SetUp() override
    {
        GUIEndToEndTest::SetUp();
        const char* name = std::getenv("DISPLAY");
        if (name == nullptr || name[0] == '\0' || !WaitFor([&] { return (m_display = XOpenDisplay(nullptr)); }, 1.0))
            GTEST_SKIP() << "no X display: run under xvfb-run to see the live window";
        if (XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", True) != None)
            GTEST_SKIP() << "a window manager may run on this display: run the live tests under xvfb-run";
    }

    void TearDown() override
    {
        if (m_display != nullptr)
            XCloseDisplay(m_display);
        GUIEndToEndTest::TearDown();
    }

    // The number of the X window's pixels that differ from the PNG's (both opaque), or -1 when
    // the sizes differ or either cannot be read.
    long DifferingPixels(Window window, const fs::path& png)
    {
        CGImageRef picture = CGImageCreateWithPNGFile(png.c_str());
        XWindowAttributes attributes = {};
        XGetWindowAttributes(m_display, window, &attributes);
        XImage* image = nullptr;
        if (picture != nullptr && size_t(attributes.width) == CGImageGetWidth(picture) &&
            size_t(attributes.height) == CGImageGetHeight(picture))
            image = XGetImage(m_display, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                              AllPlanes, ZPixmap);
        long differing = -1;
        if (image != nullptr)
        {
            differing = 0;
            size_t rowBytes = 0;
            const uint8_t* bgra = CGImageGetPremultipliedBGRA(picture, &rowBytes);
            for (int y = 0; y < attributes.height; ++y)
                for (int x = 0; x < attributes.width; ++x)
                {
                    const uint8_t* p = bgra + size_t(y) * rowBytes + 4 * size_t(x);
                    const unsigned long expected =
                        static_cast<unsigned long>(p[2]) << 16 | static_cast<unsigned long>(p[1]) << 8 | p[0];
                    differing += (XGetPixel(image, x, y) & 0xFFFFFF) != expected;
                }
            XDestroyImage(image);
        }
        if (picture != nullptr)
            CGImageRelease(picture);
        return differing;
    }

    // The pointer to the window's pixel (x, y).
    void MovePointer(Window window, int x, int y)
    {
        int rootX = 0, rootY = 0;
        Window child = 0;
        XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(m_display, DefaultScreen(m_display), rootX, rootY, CurrentTime);
        XSync(m_display, False);
    }

    // Starts auhost gui --live over the built bundle with the test's home, its picture, state
    // and event log in the test's folder, and standard input from stdinPath.
    bool StartLive(ChildProcess& auhost, const std::string& stdinPath)
    {
        // The pointer away from where the window opens, so that nothing in it is hovered.
        const int screen = DefaultScreen(m_display);
        XTestFakeMotionEvent(m_display, screen, DisplayWidth(m_display, screen) - 1,
                             DisplayHeight(m_display, screen) - 1, CurrentTime);
        XSync(m_display, False);
        ChildProcess::Options options;
        options.stdinPath = stdinPath;
        options.stdoutPath = Path("out.txt").string();
        options.stderrPath = Path("err.txt").string();
        options.workingDirectory = m_root.string();
        return auhost.Start(AUHOST_EXECUTABLE,
                            {"gui", STEREO_FLANGER_BUNDLE, "--home", m_home.string(), "--live", "--shot",
                             Path("shot.png").string(), "--save-state", Path("state.aupreset").string(), "--log-events",
                             Path("events.txt").string()},
                            options);
    }

    // What the running tool printed so far.
    std::string Printed() const { return ReadText(Path("out.txt")) + "--- err:\n" + ReadText(Path("err.txt")); }

    // Waits (30 s at most) until the window is shown and takes input; 0 when it did not come.
    Window WaitForWindow()
    {
        Window window = 0;
        WaitFor([&] {
            const std::vector<Window> windows = TopLevelWindowsTitled(m_display, "StereoFlanger");
            window = windows.empty() ? 0 : windows.front();
            return window != 0 && Printed().find("close it to end") != std::string::npos;
        });
        return window;
    }

    // A click of button (1 left, 3 right) at the window's pixel (x, y).
    void Click(Window window, int x, int y, unsigned button)
    {
        MovePointer(window, x, y);
        XTestFakeButtonEvent(m_display, button, True, CurrentTime);
        XTestFakeButtonEvent(m_display, button, False, CurrentTime);
        XSync(m_display, False);
    }

    // The state file loaded into a new instance, as `state load` prints it.
    SRun LoadState() const
    {
        return Auhost(
            {"state", "load", STEREO_FLANGER_BUNDLE, Path("state.aupreset").string(), "--home", m_home.string()});
    }

    Display* m_display = nullptr;
};

TEST_F(LiveWindow, ShowsThePictureTakesADragOnGainAndEndsAtTheCloseBoxWithTheStateWritten)
{
    ChildProcess auhost;
    ASSERT_TRUE(StartLive(auhost, "/dev/null"));
    const Window window = WaitForWindow();
    ASSERT_NE(0u, window) << Printed();
    EXPECT_EQ(1u, TopLevelWindowsTitled(m_display, "StereoFlanger").size());
    long differing = -1;
    EXPECT_TRUE(WaitFor([&] { return (differing = DifferingPixels(window, Path("shot.png"))) == 0; }))
        << differing << " pixels differ from the saved picture (-1: another size)\n"
        << Printed();

    // A quarter of the knob's range upwards, in steps, the button held a moment at each end.
    const int rise = kKnobPixelRange / 4;
    MovePointer(window, kGainKnobX, kGainKnobY);
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XSync(m_display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (int step = 1; step <= 8; ++step)
    {
        MovePointer(window, kGainKnobX, kGainKnobY - rise * step / 8);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XSync(m_display, False);
    // Without a terminal to answer it, the menu is shown and dismissed at once.
    Click(window, kBackgroundX, kBackgroundY, 3);
    EXPECT_TRUE(WaitFor([&] {
        return Printed().find("menu -> dismissed (standard input is not a terminal)") != std::string::npos;
    })) << Printed();
    EXPECT_NE(std::string::npos, Printed().find("menu: Factory Presets > (Chorus, ")) << Printed();

    SendCloseBoxClick(m_display, window);
    ASSERT_EQ(0, ChildProcess::ExitCode(auhost.Wait(60.0))) << Printed();
    EXPECT_TRUE(TopLevelWindowsTitled(m_display, "StereoFlanger").empty());
    EXPECT_NE(std::string::npos, Printed().find("The window of StereoFlanger was closed")) << Printed();

    const SGainEvents gain = GainEvents(ReadText(Path("events.txt")));
    EXPECT_EQ(1, gain.begins) << ReadText(Path("events.txt"));
    EXPECT_EQ(1, gain.ends) << ReadText(Path("events.txt"));
    EXPECT_GE(gain.values, 1);
    EXPECT_NEAR(kGainRangeDB * rise / kKnobPixelRange, gain.last, 1.0) << ReadText(Path("events.txt"));

    // The state written at the end holds the dragged value.
    ASSERT_TRUE(fs::exists(Path("state.aupreset"))) << Printed();
    const SRun loaded = LoadState();
    ASSERT_EQ(0, loaded.code) << Describe(loaded);
    EXPECT_FLOAT_EQ(gain.last, LoadedGain(loaded.out)) << loaded.out;
}

// On a terminal the menu is listed with numbers and answered by typing them: the first
// item's sub-menu ("Factory Presets"), then its first preset, "Chorus".
TEST_F(LiveWindow, AMenuIsAnsweredByNumberAtATerminal)
{
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(0, grantpt(terminal));
    ASSERT_EQ(0, unlockpt(terminal));
    ChildProcess auhost;
    ASSERT_TRUE(StartLive(auhost, ptsname(terminal)));
    const Window window = WaitForWindow();
    ASSERT_NE(0u, window) << Printed();

    Click(window, kBackgroundX, kBackgroundY, 3);
    ASSERT_TRUE(WaitFor([&] { return Printed().find("   1  Factory Presets >\n") != std::string::npos; })) << Printed();
    ASSERT_EQ(2, write(terminal, "1\n", 2));
    ASSERT_TRUE(WaitFor([&] { return Printed().find("   1  Chorus\n") != std::string::npos; })) << Printed();
    ASSERT_EQ(2, write(terminal, "1\n", 2));
    EXPECT_TRUE(WaitFor([&] { return Printed().find("menu -> Factory Presets/Chorus\n") != std::string::npos; }))
        << Printed();

    SendCloseBoxClick(m_display, window);
    EXPECT_EQ(0, ChildProcess::ExitCode(auhost.Wait(60.0))) << Printed();
    close(terminal);
    // The state holds the preset's values: those of a state saved with --preset Chorus.
    const SRun loaded = LoadState();
    ASSERT_EQ(0, loaded.code) << Describe(loaded);
    ASSERT_EQ(0, Auhost({"state", "save", STEREO_FLANGER_BUNDLE, Path("chorus.aupreset").string(), "--preset", "Chorus",
                         "--home", m_home.string()})
                     .code);
    const SRun chorus =
        Auhost({"state", "load", STEREO_FLANGER_BUNDLE, Path("chorus.aupreset").string(), "--home", m_home.string()});
    const auto parameters = [](const std::string& printed) {
        const size_t start = printed.find("Parameters:");
        return start == std::string::npos ? printed : printed.substr(start);
    };
    EXPECT_EQ(parameters(chorus.out), parameters(loaded.out));
}

// No display to show the window on: a clear message and exit code 1, nothing saved. Needs no
// X server.
class LiveWithoutDisplay : public GUIEndToEndTest
{
};

TEST_F(LiveWithoutDisplay, IsRefusedWithExitCodeOne)
{
    for (const bool named : {false, true})
    {
        SCOPED_TRACE(named ? "--display naming no server" : "no DISPLAY");
        ChildProcess auhost;
        ChildProcess::Options options;
        options.stdinPath = "/dev/null";
        options.stdoutPath = Path("out.txt").string();
        options.stderrPath = Path("err.txt").string();
        options.unsetVariables = {"DISPLAY"};
        std::vector<std::string> args = {
            "gui",          STEREO_FLANGER_BUNDLE,          "--home", m_home.string(), "--live",
            "--save-state", Path("state.aupreset").string()};
        if (named)
            args.insert(args.end(), {"--display", ":4097"});
        ASSERT_TRUE(auhost.Start(AUHOST_EXECUTABLE, args, options));
        EXPECT_EQ(1, ChildProcess::ExitCode(auhost.Wait(60.0)));
        const std::string err = ReadText(Path("err.txt"));
        EXPECT_NE(std::string::npos, err.find("auhost: error: --live: no viewer available")) << err;
        EXPECT_NE(std::string::npos, err.find("--display NAME")) << err;
        EXPECT_FALSE(fs::exists(Path("state.aupreset")));
    }
}

} // namespace
