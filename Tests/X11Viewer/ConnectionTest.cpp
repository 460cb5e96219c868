// When there is no viewer: no display, a display that cannot be opened, a second viewer, a
// connection that is lost while the viewer runs (the windows go on headless, the process
// lives).
#include "X11ViewerTestSupport.h"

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
        const char* displayVariable; // null: unset
        const char* displayName;     // given to Open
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

} // namespace
