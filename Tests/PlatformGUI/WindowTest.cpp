// Basic windows (title bar, content view, backing bitmap, ordering) and the screens.
#include "TestViews.h"

#include "Platform/AppKit/NSScreen.h"
#include "Platform/Headless/WindowServer.h"

#include <gtest/gtest.h>

namespace {

using namespace PlatformGUITest;
using Platform::AppKit::kMenuBarHeight;
using Platform::AppKit::kTitleBarHeight;

NSRect ClassContentRect(NSRect frame, NSUInteger mask)
{
    return Send<NSRect, NSRect, NSUInteger>(objc_getClass("NSWindow"), S("contentRectForFrameRect:styleMask:"), frame,
                                            mask);
}

NSRect ClassFrameRect(NSRect content, NSUInteger mask)
{
    return Send<NSRect, NSRect, NSUInteger>(objc_getClass("NSWindow"), S("frameRectForContentRect:styleMask:"), content,
                                            mask);
}

TEST(Windows, TitledMasksHaveOurTitleBarAboveTheContent)
{
    ScopedPool pool;
    struct Case
    {
        NSUInteger mask;
        double titleBar;
    };
    const Case cases[] = {{0, 0}, {3, kTitleBarHeight}, {17, kTitleBarHeight}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask);
        const NSRect content = CGRectMake(100, 100, 300, 200);
        const NSRect frame = CGRectMake(100, 100, 300, 200 + c.titleBar);
        EXPECT_TRUE(SameRect(ClassFrameRect(content, c.mask), frame));
        EXPECT_TRUE(SameRect(ClassContentRect(frame, c.mask), content));

        id window = MakeWindow(300, 200, c.mask);
        EXPECT_EQ(Send<NSUInteger>(window, S("styleMask")), c.mask);
        EXPECT_TRUE(SameRect(Send<NSRect>(window, S("frame")), frame));
        EXPECT_TRUE(SameRect(Send<NSRect, NSRect>(window, S("contentRectForFrameRect:"), frame), content));
        EXPECT_TRUE(SameRect(Send<NSRect, NSRect>(window, S("frameRectForContentRect:"), content), frame));
        EXPECT_TRUE(SameRect(Send<NSRect>(Send<id>(window, S("contentView")), S("frame")), CGRectMake(0, 0, 300, 200)));
        const Platform::Headless::BackingBitmap bitmap = Platform::Headless::WindowBackingBitmap(window);
        EXPECT_EQ(bitmap.width, 300u);
        EXPECT_EQ(bitmap.height, 200u);
        Send<void>(window, S("release"));
    }
}

TEST(Windows, TheBitmapAndTheContentViewFollowTheContentSize)
{
    ScopedPool pool;
    id window = MakeWindow(100, 50, 3);
    id content = Send<id>(window, S("contentView"));
    Send<void, NSRect, BOOL>(window, S("setFrame:display:"), CGRectMake(0, 0, 120.4, 80 + kTitleBarHeight), YES);
    Platform::Headless::BackingBitmap bitmap = Platform::Headless::WindowBackingBitmap(window);
    EXPECT_EQ(bitmap.width, 120u);
    EXPECT_EQ(bitmap.height, 80u);
    EXPECT_EQ(bitmap.bytesPerRow, 480u);
    EXPECT_EQ(bitmap.pixels[0], 255) << "white";
    EXPECT_TRUE(SameRect(Send<NSRect>(content, S("frame")), CGRectMake(0, 0, 120.4, 80)));

    Send<void, NSRect, BOOL>(window, S("setFrame:display:"), CGRectMake(0, 0, 50, kTitleBarHeight), NO);
    bitmap = Platform::Headless::WindowBackingBitmap(window);
    EXPECT_EQ(bitmap.pixels, nullptr) << "an empty content area has no bitmap";
    EXPECT_EQ(Platform::Headless::SnapshotWindow(window), nullptr);
    Send<void>(content, S("display")); // nothing to draw into: nothing happens
    Send<void>(window, S("release"));
}

TEST(Windows, OrderingFrontAndOutShowsAndHides)
{
    ScopedPool pool;
    id window = MakeWindow(10, 10);
    EXPECT_EQ(Send<BOOL>(window, S("isVisible")), NO);
    Send<void, id>(window, S("orderFront:"), nil);
    EXPECT_EQ(Send<BOOL>(window, S("isVisible")), YES);
    Send<void, id>(window, S("orderOut:"), nil);
    EXPECT_EQ(Send<BOOL>(window, S("isVisible")), NO);
    Send<void>(window, S("release"));
}

TEST(Windows, ReplacingTheContentViewReleasesTheOldOne)
{
    ScopedPool pool;
    int deallocs = 0;
    ViewScript script;
    script.deallocs = &deallocs;
    id window = MakeWindow(40, 30);
    {
        ScopedPool inner; // the frame notifications hold the view until it drains
        id first = MakeView(CGRectMake(5, 5, 1, 1), &script);
        Send<void, id>(window, S("setContentView:"), first);
        Send<void>(first, S("release"));
        EXPECT_EQ(Send<id>(window, S("contentView")), first);
        EXPECT_EQ(Send<id>(first, S("window")), window);
        Send<void, id>(window, S("setContentView:"), nil);
    }
    EXPECT_EQ(deallocs, 1);
    EXPECT_EQ(Send<id>(window, S("contentView")), nil);
    Send<void>(window, S("display")); // without content the pass paints the background only
    Send<void>(window, S("release"));
}

TEST(Screens, EntryZeroHasTheMenuBarAndTheFramesCanBeConfigured)
{
    ScopedPool pool;
    Class screenClass = objc_getClass("NSScreen");
    id screens = Send<id>(screenClass, S("screens"));
    ASSERT_EQ(Send<NSUInteger>(screens, S("count")), 1u);
    id main = Send<id>(screenClass, S("mainScreen"));
    EXPECT_TRUE(SameRect(Send<NSRect>(main, S("frame")), CGRectMake(0, 0, 1440, 900)));
    EXPECT_TRUE(SameRect(Send<NSRect>(main, S("visibleFrame")), CGRectMake(0, 0, 1440, 900 - kMenuBarHeight)));

    Platform::Headless::SetScreenFrames({CGRectMake(0, 0, 800, 600), CGRectMake(800, 0, 1024, 768)});
    screens = Send<id>(screenClass, S("screens"));
    ASSERT_EQ(Send<NSUInteger>(screens, S("count")), 2u);
    id second = Send<id, NSUInteger>(screens, S("objectAtIndex:"), 1);
    EXPECT_TRUE(SameRect(Send<NSRect>(second, S("visibleFrame")), CGRectMake(800, 0, 1024, 768)));
    EXPECT_TRUE(SameRect(Send<NSRect>(Send<id>(screenClass, S("mainScreen")), S("frame")), CGRectMake(0, 0, 800, 600)));

    Platform::Headless::SetScreenFrames({});
    EXPECT_TRUE(
        SameRect(Send<NSRect>(Send<id>(screenClass, S("mainScreen")), S("frame")), CGRectMake(0, 0, 1440, 900)));
}

} // namespace
