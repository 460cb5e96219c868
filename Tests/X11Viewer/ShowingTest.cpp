// What the viewer shows: the X window's pixels equal the backing bitmap after a display pass
// and after an invalidation, only painted areas are sent again, the X window opens where the
// headless window is with its size and title, a window larger than the screen shows its
// top-left part, and hidden and closed windows lose their X windows.
#include "X11ViewerTestSupport.h"

namespace {

using namespace X11ViewerTest;

// Content 160 x 120 at (100, 500) on the default screen of 1440 x 900: its top left is at
// (100, 900 - 620 = 280) counted from the top left.
constexpr CGRect kContent = {{100, 500}, {160, 120}};

class Showing : public X11ViewerFixture
{
protected:
    // A window with a grey content view holding a red view (20, 30, 50, 40) with a blue inner
    // square, and a green view (90, 10, 60, 60).
    id MakePaintedWindow()
    {
        id window = AddWindow(kContent, "Painted");
        id content = Send<id>(window, S("contentView"));
        AddPaintView(content, Send<CGRect>(content, S("bounds")), &background);
        red = AddPaintView(content, CGRectMake(20, 30, 50, 40), &redPaint);
        AddPaintView(content, CGRectMake(90, 10, 60, 60), &greenPaint);
        return window;
    }

    // Opens the viewer and shows the painted window: paintedWindow, in paintedXWindow.
    void ShowPaintedWindow()
    {
        ASSERT_NO_FATAL_FAILURE(OpenViewer());
        paintedWindow = MakePaintedWindow();
        Send<void, id>(paintedWindow, S("orderFront:"), nullptr);
        ShowNow();
        paintedXWindow = viewer->XWindowOf(paintedWindow);
        ASSERT_NE(0u, paintedXWindow);
    }

    void ExpectShownAsBitmap(id window, const char* when)
    {
        const unsigned long xWindow = viewer->XWindowOf(window);
        ASSERT_NE(0u, xWindow) << when;
        const std::vector<uint32_t> shown = XPixels(xWindow, 160, 120);
        const std::vector<uint32_t> expected = BitmapPixels(window, 160, 120);
        ASSERT_EQ(expected.size(), shown.size()) << when;
        size_t differing = 0;
        for (size_t i = 0; i < shown.size(); ++i)
            differing += shown[i] != expected[i] ? 1 : 0;
        EXPECT_EQ(0u, differing) << when;
    }

    Paint background{0x808080};
    Paint redPaint{0xFF0000, CGRectMake(10, 10, 10, 10), 0x0000FF};
    Paint greenPaint{0x00FF00};
    id red = nullptr;
    id paintedWindow = nullptr;
    unsigned long paintedXWindow = 0;
};

TEST_F(Showing, TheXWindowShowsTheBitmapAfterEachPassWhenOpenedBeforeOrAfterTheWindow)
{
    for (const bool viewerFirst : {true, false})
    {
        SCOPED_TRACE(viewerFirst ? "viewer opened first" : "window shown first");
        if (viewerFirst)
        {
            ASSERT_NO_FATAL_FAILURE(OpenViewer());
        }
        id window = MakePaintedWindow();
        Send<void, id>(window, S("orderFront:"), nullptr);
        if (!viewerFirst)
        {
            Platform::Headless::DisplayWindowsNeedingDisplay();
            ASSERT_NO_FATAL_FAILURE(OpenViewer());
        }
        ShowNow();
        // Spot checks of the drawing itself (the bitmap is top row first).
        const std::vector<uint32_t> bitmap = BitmapPixels(window, 160, 120);
        EXPECT_EQ(0x808080u, bitmap[0]);
        EXPECT_EQ(0xFF0000u, bitmap[(120 - 31) * 160 + 21]);
        EXPECT_EQ(0x0000FFu, bitmap[(120 - 41) * 160 + 31]);
        EXPECT_EQ(0x00FF00u, bitmap[(120 - 11) * 160 + 91]);
        ExpectShownAsBitmap(window, "after the first pass");

        redPaint.colour = 0xFFFF00;
        Send<void, BOOL>(red, S("setNeedsDisplay:"), YES);
        ShowNow();
        EXPECT_EQ(0xFFFF00u, BitmapPixels(window, 160, 120)[(120 - 31) * 160 + 21]);
        ExpectShownAsBitmap(window, "after an invalidation");

        redPaint.colour = 0xFF0000;
        viewer.reset();
        Send<void>(window, S("close"));
    }
}

TEST_F(Showing, OnlyThePaintedAreaIsSentAgain)
{
    ASSERT_NO_FATAL_FAILURE(ShowPaintedWindow());
    // Black over the whole X window behind the viewer's back; then only the red view is
    // marked: its pixels come back, the rest stays black until exposed.
    GC gc = XCreateGC(display, paintedXWindow, 0, nullptr);
    XSetForeground(display, gc, 0);
    XFillRectangle(display, paintedXWindow, gc, 0, 0, 160, 120);
    XFreeGC(display, gc);
    XSync(display, False);
    redPaint.colour = 0x00FFFF;
    Send<void, BOOL>(red, S("setNeedsDisplay:"), YES);
    ShowNow();
    const std::vector<uint32_t> shown = XPixels(paintedXWindow, 160, 120);
    const std::vector<uint32_t> bitmap = BitmapPixels(paintedWindow, 160, 120);
    for (unsigned y = 0; y < 120; ++y)
        for (unsigned x = 0; x < 160; ++x)
        {
            // The red view covers x 20..69 and base y 30..69, rows 120 - 70 .. 120 - 31.
            const bool painted = x >= 20 && x < 70 && y >= 50 && y < 90;
            ASSERT_EQ(painted ? bitmap[y * 160 + x] : 0u, shown[y * 160 + x]) << "pixel " << x << ", " << y;
        }
}

TEST_F(Showing, TheXWindowOpensWhereTheWindowIsWithItsSizeAndTitleAndIsNotResizable)
{
    ASSERT_NO_FATAL_FAILURE(ShowPaintedWindow());
    const XWindowAttributes attributes = Attributes(paintedXWindow);
    EXPECT_EQ(100, attributes.x);
    EXPECT_EQ(280, attributes.y);
    EXPECT_EQ(160, attributes.width);
    EXPECT_EQ(120, attributes.height);
    EXPECT_EQ(IsViewable, attributes.map_state);
    char* name = nullptr;
    ASSERT_NE(0, XFetchName(display, paintedXWindow, &name));
    EXPECT_STREQ("Painted", name);
    XFree(name);
    XSizeHints hints = {};
    long supplied = 0;
    ASSERT_NE(0, XGetWMNormalHints(display, paintedXWindow, &hints, &supplied));
    EXPECT_EQ(PMinSize | PMaxSize, hints.flags & (PMinSize | PMaxSize));
    EXPECT_EQ(160, hints.min_width);
    EXPECT_EQ(160, hints.max_width);
    EXPECT_EQ(120, hints.min_height);
    EXPECT_EQ(120, hints.max_height);

    // A new title and a new content size follow.
    Send<void, id>(paintedWindow, S("setTitle:"),
                   Send<id, const char*>(objc_getClass("NSString"), S("stringWithUTF8String:"), "Renamed"));
    Send<void, CGSize>(paintedWindow, S("setContentSize:"), CGSizeMake(200, 90));
    ShowNow();
    ASSERT_NE(0, XFetchName(display, paintedXWindow, &name));
    EXPECT_STREQ("Renamed", name);
    XFree(name);
    EXPECT_EQ(200, Attributes(paintedXWindow).width);
    EXPECT_EQ(90, Attributes(paintedXWindow).height);
    EXPECT_EQ(BitmapPixels(paintedWindow, 200, 90), XPixels(paintedXWindow, 200, 90));
}

TEST_F(Showing, AWindowLargerThanTheScreenShowsItsTopLeftPart)
{
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    const int screenHeight = DisplayHeight(display, DefaultScreen(display));
    ASSERT_NO_FATAL_FAILURE(OpenViewer());
    const double width = screenWidth + 300.0, height = screenHeight + 200.0;
    id window = AddWindow(CGRectMake(-50, -400, width, height), "Large");
    id content = Send<id>(window, S("contentView"));
    Paint whole{0x204060};
    Paint corner{0xC08000};
    AddPaintView(content, Send<CGRect>(content, S("bounds")), &whole);
    // A view at the content's top left, 40 x 30.
    AddPaintView(content, CGRectMake(0, height - 30, 40, 30), &corner);
    Send<void, id>(window, S("orderFront:"), nullptr);
    ShowNow();
    const unsigned long xWindow = viewer->XWindowOf(window);
    ASSERT_NE(0u, xWindow);
    const XWindowAttributes attributes = Attributes(xWindow);
    EXPECT_EQ(0, attributes.x);
    EXPECT_EQ(0, attributes.y);
    EXPECT_EQ(screenWidth, attributes.width);
    EXPECT_EQ(screenHeight, attributes.height);
    const std::vector<uint32_t> shown = XPixels(xWindow, 100, 100);
    EXPECT_EQ(BitmapPixels(window, 100, 100), shown);
    EXPECT_EQ(0xC08000u, shown[0]);
    EXPECT_EQ(0x204060u, shown[50 * 100 + 50]);
}

TEST_F(Showing, HiddenAndClosedWindowsLoseTheirXWindowsAndShownAgainGetNewOnes)
{
    ASSERT_NO_FATAL_FAILURE(OpenViewer());
    id first = MakePaintedWindow();
    id second = AddWindow(CGRectMake(400, 300, 80, 60), "Second");
    id child = AddWindow(CGRectMake(420, 320, 20, 20), "Child");
    Send<void, id, NSInteger>(second, S("addChildWindow:ordered:"), child, 1);
    for (id window : {first, second, child})
        Send<void, id>(window, S("orderFront:"), nullptr);
    ShowNow();
    EXPECT_EQ(2u, viewer->WindowCount()) << "a child window is not a top-level window";
    EXPECT_EQ(0u, viewer->XWindowOf(child));
    const unsigned long firstX = viewer->XWindowOf(first);
    const unsigned long secondX = viewer->XWindowOf(second);
    ASSERT_TRUE(Exists(firstX));
    ASSERT_TRUE(Exists(secondX));

    Send<void, id>(first, S("orderOut:"), nullptr);
    Send<void>(second, S("close"));
    ShowNow();
    EXPECT_EQ(0u, viewer->WindowCount());
    EXPECT_FALSE(Exists(firstX));
    EXPECT_FALSE(Exists(secondX));

    Send<void, id>(first, S("orderFront:"), nullptr);
    ShowNow();
    ASSERT_NE(0u, viewer->XWindowOf(first));
    EXPECT_TRUE(Exists(viewer->XWindowOf(first)));
    EXPECT_EQ(BitmapPixels(first, 160, 120), XPixels(viewer->XWindowOf(first), 160, 120));
}

TEST_F(Showing, ClosingTheViewerDestroysItsWindowsAndLeavesTheHeadlessOnes)
{
    ASSERT_NO_FATAL_FAILURE(ShowPaintedWindow());
    ASSERT_TRUE(Exists(paintedXWindow));
    viewer.reset();
    XSync(display, False);
    EXPECT_FALSE(Exists(paintedXWindow));
    EXPECT_EQ(YES, Send<BOOL>(paintedWindow, S("isVisible")));
    // Without a viewer the passes go on as before.
    redPaint.colour = 0x123456;
    Send<void, BOOL>(red, S("setNeedsDisplay:"), YES);
    Platform::Headless::DisplayWindowsNeedingDisplay();
    EXPECT_EQ(0x123456u, BitmapPixels(paintedWindow, 160, 120)[(120 - 31) * 160 + 21]);
}

} // namespace
