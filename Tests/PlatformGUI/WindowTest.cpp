// Basic windows (title bar, content view, backing bitmap, ordering) and the screens.
#include "TestViews.h"

#include "Platform/AppKit/NSScreen.h"
#include "Platform/Headless/WindowServer.h"

#include <gtest/gtest.h>

namespace {

using namespace PlatformGUITest;
using Platform::AppKit::kMenuBarHeight;
using Platform::AppKit::kTitleBarHeight;

// Class method taking the mask explicitly, so the geometry can be checked without a window; the
// instance versions use the window's own mask.
NSRect ClassContentRect(NSRect frame, NSUInteger mask)
{
    return Send<NSRect, NSRect, NSUInteger>(objc_getClass("NSWindow"), Sel("contentRectForFrameRect:styleMask:"), frame,
                                            mask);
}

NSRect ClassFrameRect(NSRect content, NSUInteger mask)
{
    return Send<NSRect, NSRect, NSUInteger>(objc_getClass("NSWindow"), Sel("frameRectForContentRect:styleMask:"),
                                            content, mask);
}

TEST(Windows, TitledMasksHaveOurTitleBarAboveTheContent)
{
    ScopedPool pool;
    struct Case
    {
        NSUInteger mask;
        double titleBar;
    };
    // Mask 0 adds no title bar; masks 3 and 17 both add kTitleBarHeight.
    const Case cases[] = {{0, 0}, {3, kTitleBarHeight}, {17, kTitleBarHeight}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask);
        const NSRect content = CGRectMake(100, 100, 300, 200);
        // The frame keeps the content origin and adds the title bar to the height, so the bar sits
        // above the content.
        const NSRect frame = CGRectMake(100, 100, 300, 200 + c.titleBar);
        EXPECT_TRUE(SameRect(ClassFrameRect(content, c.mask), frame));
        EXPECT_TRUE(SameRect(ClassContentRect(frame, c.mask), content));

        id window = MakeWindow(300, 200, c.mask);
        EXPECT_EQ(Send<NSUInteger>(window, Sel("styleMask")), c.mask);
        EXPECT_TRUE(SameRect(Send<NSRect>(window, Sel("frame")), frame));
        EXPECT_TRUE(SameRect(Send<NSRect, NSRect>(window, Sel("contentRectForFrameRect:"), frame), content));
        EXPECT_TRUE(SameRect(Send<NSRect, NSRect>(window, Sel("frameRectForContentRect:"), content), frame));
        EXPECT_TRUE(
            SameRect(Send<NSRect>(Send<id>(window, Sel("contentView")), Sel("frame")), CGRectMake(0, 0, 300, 200)));
        // The backing bitmap has the content size, not the frame size.
        const Platform::Headless::BackingBitmap bitmap = Platform::Headless::WindowBackingBitmap(window);
        EXPECT_EQ(bitmap.width, 300u);
        EXPECT_EQ(bitmap.height, 200u);
        Send<void>(window, Sel("release"));
    }
}

TEST(Windows, TheBitmapAndTheContentViewFollowTheContentSize)
{
    ScopedPool pool;
    id window = MakeWindow(100, 50, 3);
    id content = Send<id>(window, Sel("contentView"));
    // A fractional content width of 120.4 gives a 120-pixel bitmap, while the content view keeps
    // 120.4.
    Send<void, NSRect, BOOL>(window, Sel("setFrame:display:"), CGRectMake(0, 0, 120.4, 80 + kTitleBarHeight), YES);
    Platform::Headless::BackingBitmap bitmap = Platform::Headless::WindowBackingBitmap(window);
    EXPECT_EQ(bitmap.width, 120u);
    EXPECT_EQ(bitmap.height, 80u);
    // 480 = 120 pixels x 4 bytes, with no padding at the end of a row.
    EXPECT_EQ(bitmap.bytesPerRow, 480u);
    // The resized bitmap starts white.
    EXPECT_EQ(bitmap.pixels[0], 255) << "white";
    EXPECT_TRUE(SameRect(Send<NSRect>(content, Sel("frame")), CGRectMake(0, 0, 120.4, 80)));

    // A frame only as tall as the title bar leaves a content height of 0.
    Send<void, NSRect, BOOL>(window, Sel("setFrame:display:"), CGRectMake(0, 0, 50, kTitleBarHeight), NO);
    bitmap = Platform::Headless::WindowBackingBitmap(window);
    EXPECT_EQ(bitmap.pixels, nullptr) << "an empty content area has no bitmap";
    EXPECT_EQ(Platform::Headless::SnapshotWindow(window), nullptr);
    Send<void>(content, Sel("display")); // nothing to draw into: nothing happens
    Send<void>(window, Sel("release"));
}

TEST(Windows, OrderingFrontAndOutShowsAndHides)
{
    ScopedPool pool;
    id window = MakeWindow(10, 10);
    EXPECT_EQ(Send<BOOL>(window, Sel("isVisible")), NO);
    Send<void, id>(window, Sel("orderFront:"), nil);
    EXPECT_EQ(Send<BOOL>(window, Sel("isVisible")), YES);
    Send<void, id>(window, Sel("orderOut:"), nil);
    EXPECT_EQ(Send<BOOL>(window, Sel("isVisible")), NO);
    Send<void>(window, Sel("release"));
}

TEST(Windows, ReplacingTheContentViewReleasesTheOldOne)
{
    ScopedPool pool;
    int deallocs = 0;
    ViewScript script;
    script.deallocs = &deallocs;
    id window = MakeWindow(40, 30);
    {
        // Frame notifications posted while the view is attached keep references to it until this
        // pool drains, so the dealloc count is read after the block.
        ScopedPool inner; // the frame notifications hold the view until it drains
        id first = MakeView(CGRectMake(5, 5, 1, 1), &script);
        Send<void, id>(window, Sel("setContentView:"), first);
        // setContentView: keeps its own reference, so releasing here leaves the window as the only
        // owner.
        Send<void>(first, Sel("release"));
        EXPECT_EQ(Send<id>(window, Sel("contentView")), first);
        EXPECT_EQ(Send<id>(first, Sel("window")), window);
        Send<void, id>(window, Sel("setContentView:"), nil);
    }
    // The view is freed exactly once after the window drops it and the pool drains.
    EXPECT_EQ(deallocs, 1);
    EXPECT_EQ(Send<id>(window, Sel("contentView")), nil);
    Send<void>(window, Sel("display")); // without content the pass paints the background only
    Send<void>(window, Sel("release"));
}

TEST(Screens, EntryZeroHasTheMenuBarAndTheFramesCanBeConfigured)
{
    ScopedPool pool;
    Class screenClass = objc_getClass("NSScreen");
    id screens = Send<id>(screenClass, Sel("screens"));
    ASSERT_EQ(Send<NSUInteger>(screens, Sel("count")), 1u);
    id main = Send<id>(screenClass, Sel("mainScreen"));
    EXPECT_TRUE(SameRect(Send<NSRect>(main, Sel("frame")), CGRectMake(0, 0, 1440, 900)));
    // Only the height shrinks by the menu bar; the origin stays at 0.
    EXPECT_TRUE(SameRect(Send<NSRect>(main, Sel("visibleFrame")), CGRectMake(0, 0, 1440, 900 - kMenuBarHeight)));

    Platform::Headless::SetScreenFrames({CGRectMake(0, 0, 800, 600), CGRectMake(800, 0, 1024, 768)});
    screens = Send<id>(screenClass, Sel("screens"));
    ASSERT_EQ(Send<NSUInteger>(screens, Sel("count")), 2u);
    id second = Send<id, NSUInteger>(screens, Sel("objectAtIndex:"), 1);
    // Only entry zero loses the menu bar: the second screen's visible frame equals its whole
    // frame.
    EXPECT_TRUE(SameRect(Send<NSRect>(second, Sel("visibleFrame")), CGRectMake(800, 0, 1024, 768)));
    // mainScreen follows entry zero of the configured list.
    EXPECT_TRUE(
        SameRect(Send<NSRect>(Send<id>(screenClass, Sel("mainScreen")), Sel("frame")), CGRectMake(0, 0, 800, 600)));

    // An empty list restores the default 1440 x 900 screen.
    Platform::Headless::SetScreenFrames({});
    EXPECT_TRUE(
        SameRect(Send<NSRect>(Send<id>(screenClass, Sel("mainScreen")), Sel("frame")), CGRectMake(0, 0, 1440, 900)));
}

} // namespace
