// The display pass of a window into its backing bitmap, checked in pixels and against
// reviewed golden pictures, and snapshots of the bitmap.
#include "TestViews.h"

#include "Platform/Headless/HeadlessDriver.h"
#include "Platform/Headless/WindowServer.h"
#include "Support/GoldenImage.h"
#include "Support/WindowPixels.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

namespace {

using namespace PlatformGUITest;
using Platform::Headless::BackingBitmap;
using Platform::Headless::WindowBackingBitmap;
using Tavro::Test::WindowPixel;
using Tavro::Test::WindowPixelAt;

// Initialisers follow the bitmap's byte order, blue, green, red, alpha (the order the PNG round
// trip compares), so red is the third value and blue the first.
constexpr WindowPixel kWhite{255, 255, 255, 255};
constexpr WindowPixel kRed{0, 0, 255, 255};
constexpr WindowPixel kGreen{0, 255, 0, 255};
constexpr WindowPixel kBlue{255, 0, 0, 255};
constexpr WindowPixel kYellow{0, 255, 255, 255};

::testing::AssertionResult WindowMatchesGolden(id window, const char* name)
{
    // The snapshot is released here whatever the match, before the result is returned.
    CGImageRef image = Platform::Headless::SnapshotWindow(window);
    ::testing::AssertionResult result = Tavro::Test::MatchesGolden(image, name, Tavro::Test::kExactGolden);
    CGImageRelease(image);
    return result;
}

// A 64 x 48 window: a red square (4, 4, 20, 20) in the content view, and a flipped green
// container (30, 4, 30, 40) holding a blue square at (2, 2, 10, 10) of its flipped
// coordinates, so on top of it.
class DisplayPass : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = MakeWindow(64, 48);
        content = Send<id>(window, Sel("contentView"));
        red = Fill(content, CGRectMake(4, 4, 20, 20), 1, 0, 0);
        green = Fill(content, CGRectMake(30, 4, 30, 40), 0, 1, 0);
        // Set before any display, so every pass lays out blue down from green's top edge.
        greenScript().flipped = true;
        // Green's top is base y 44, so blue's (2, 2, 10, 10) covers base x 32 to 42 and y 32 to
        // 42.
        blue = Fill(green, CGRectMake(2, 2, 10, 10), 0, 0, 1);
    }
    void TearDown() override { Send<void>(window, Sel("release")); }

    // Each call appends a script and hands its address to AddView; a deque keeps earlier scripts
    // at the same address when later ones are added, which a vector would not.
    id Fill(id parent, NSRect frame, double r, double g, double b)
    {
        ViewScript& script = scripts.emplace_back();
        script.red = r;
        script.green = g;
        script.blue = b;
        script.alpha = 1;
        return AddView(parent, frame, &script);
    }
    // The indices follow the order of the Fill calls in SetUp: red, green, blue.
    ViewScript& redScript() { return scripts[0]; }
    ViewScript& greenScript() { return scripts[1]; }
    ViewScript& blueScript() { return scripts[2]; }

    std::deque<ViewScript> scripts; // outlives the pool, which may hold the last references to views
    ScopedPool pool;
    id window = nullptr;
    id content = nullptr;
    id red = nullptr;
    id green = nullptr;
    id blue = nullptr;
};

TEST_F(DisplayPass, ViewsFillThemselvesFlippedAndNot)
{
    Send<void>(content, Sel("displayIfNeeded"));
    const BackingBitmap bitmap = WindowBackingBitmap(window);
    // 64 pixels of four bytes each make the 256 bytes per row checked next, with no padding.
    ASSERT_EQ(bitmap.width, 64u);
    ASSERT_EQ(bitmap.height, 48u);
    ASSERT_EQ(bitmap.bytesPerRow, 256u);

    struct Case
    {
        const char* what;
        size_t x, y;
        WindowPixel expected;
    };
    // Pixel rows count down from the top, so the pixel above base y is row 47 - y: red's base 4 is
    // row 43 and base 23 is row 24; blue's top pixel, base 41, is row 6, and its last pixel is x
    // 41, row 15.
    const Case cases[] = {
        {"red bottom-left corner (base 4, 4)", 4, 43, kRed},
        {"red top-right corner (base 23, 23)", 23, 24, kRed},
        {"outside red", 24, 24, kWhite},
        {"green, bottom left", 30, 43, kGreen},
        {"blue, at the top of the flipped green view", 32, 6, kBlue},
        {"blue's last pixel", 41, 15, kBlue},
        {"green under blue", 32, 16, kGreen},
        {"background", 0, 0, kWhite},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowPixelAt(window, c.x, c.y), c.expected) << c.what;
    EXPECT_TRUE(WindowMatchesGolden(window, "ViewsFlatColours"));
}

TEST_F(DisplayPass, OnlyTheMarkedRectangleIsRepainted)
{
    Send<void>(content, Sel("displayIfNeeded"));
    // Nothing is left marked after the first pass, so any later draw comes from the marking below.
    EXPECT_FALSE(Send<BOOL>(content, Sel("needsDisplay")));
    // Baseline that shows red is not drawn again.
    const int redDraws = redScript().draws;

    // New colours that only a repaint shows.
    greenScript().red = 1;  // yellow
    blueScript().alpha = 0; // draws nothing
    // In green's flipped coordinates this is x 5 to 25 and y 5 to 15, which in the window is x 35
    // to 55 and rows 9 to 18.
    Send<void, NSRect>(green, Sel("setNeedsDisplayInRect:"), CGRectMake(5, 5, 20, 10));
    EXPECT_TRUE(Send<BOOL>(green, Sel("needsDisplay")));
    EXPECT_FALSE(Send<BOOL>(red, Sel("needsDisplay")));
    Send<void>(green, Sel("displayIfNeeded"));

    EXPECT_EQ(redScript().draws, redDraws) << "red does not meet the marked area";
    EXPECT_EQ(WindowPixelAt(window, 35, 9), kYellow) << "inside the marked area";
    EXPECT_EQ(WindowPixelAt(window, 40, 14), kYellow) << "where blue was, inside the marked area";
    EXPECT_EQ(WindowPixelAt(window, 34, 17), kGreen) << "left of the marked area";
    EXPECT_EQ(WindowPixelAt(window, 35, 20), kGreen) << "below the marked area";
    // x 33 is left of the marked area's 35, so blue's earlier paint survives there.
    EXPECT_EQ(WindowPixelAt(window, 33, 7), kBlue) << "blue outside the marked area";
    EXPECT_TRUE(WindowMatchesGolden(window, "ViewsPartialRepaint"));
}

TEST_F(DisplayPass, RectsBeingDrawnAreInViewCoordinates)
{
    Send<void>(content, Sel("displayIfNeeded"));
    // Cleared so only the rectangles of the next pass are counted.
    greenScript().rectsBeingDrawn.clear();

    // Base (0, 0, 34, 10) meets the flipped green view in base (30, 4, 4, 6): its top is 44.
    Send<void, NSRect>(content, Sel("setNeedsDisplayInRect:"), CGRectMake(0, 0, 34, 10));
    Send<void>(content, Sel("displayIfNeeded"));
    ASSERT_EQ(greenScript().rectsBeingDrawn.size(), 1u);
    const NSRect r = greenScript().rectsBeingDrawn[0];
    EXPECT_EQ(r.origin.x, 0);
    // Flipped, green's y runs down from base 44, so the area's top at base 10 becomes 44 - 10 =
    // 34.
    EXPECT_EQ(r.origin.y, 34);
    EXPECT_EQ(r.size.width, 4);
    EXPECT_EQ(r.size.height, 6);
    EXPECT_EQ(greenScript().lastDrawRect.origin.y, 34);

    // Two rectangles of the unflipped red view come back as they were given, drawRect: gets
    // their union.
    Send<void, NSRect>(red, Sel("setNeedsDisplayInRect:"), CGRectMake(1, 1, 2, 2));
    Send<void, NSRect>(red, Sel("setNeedsDisplayInRect:"), CGRectMake(10, 12, 3, 4));
    Send<void>(red, Sel("displayIfNeeded"));
    ASSERT_EQ(redScript().rectsBeingDrawn.size(), 2u);
    EXPECT_EQ(redScript().rectsBeingDrawn[1].origin.x, 10);
    EXPECT_EQ(redScript().rectsBeingDrawn[1].origin.y, 12);
    const NSRect all = redScript().lastDrawRect;
    // The union of (1, 1, 2, 2) and (10, 12, 3, 4) spans x 1 to 13 and y 1 to 16, that is (1, 1,
    // 12, 15).
    EXPECT_EQ(all.origin.x, 1);
    EXPECT_EQ(all.origin.y, 1);
    EXPECT_EQ(all.size.width, 12);
    EXPECT_EQ(all.size.height, 15);

    // Non-null and non-zero starting values, so the expectations show the call wrote nullptr and 0
    // rather than leaving them.
    const NSRect* rects = reinterpret_cast<const NSRect*>(1);
    NSInteger count = 5;
    Send<void, const NSRect**, NSInteger*>(red, Sel("getRectsBeingDrawn:count:"), &rects, &count);
    EXPECT_EQ(rects, nullptr) << "outside drawRect:";
    EXPECT_EQ(count, 0);
}

TEST_F(DisplayPass, HiddenViewsAreSkippedAndTheirAreaRepainted)
{
    Send<void>(content, Sel("displayIfNeeded"));
    const int greenDraws = greenScript().draws;
    const int blueDraws = blueScript().draws;
    // Hiding green takes blue with it; the next pass draws neither and leaves their former area
    // white.
    Send<void, BOOL>(green, Sel("setHidden:"), YES);
    Send<void>(content, Sel("displayIfNeeded"));
    EXPECT_EQ(greenScript().draws, greenDraws);
    EXPECT_EQ(blueScript().draws, blueDraws);
    EXPECT_EQ(WindowPixelAt(window, 32, 6), kWhite);
    EXPECT_EQ(WindowPixelAt(window, 30, 43), kWhite);
    EXPECT_EQ(WindowPixelAt(window, 4, 43), kRed);
}

TEST_F(DisplayPass, UnusableFramesDrawNothing)
{
    // A NaN origin and a negative width each make a frame the pass skips; the window's display
    // draws all views without marks, so the zero draws come from the frames alone.
    Send<void, NSRect>(red, Sel("setFrame:"), CGRectMake(NAN, 4, 20, 20));
    Send<void, NSRect>(green, Sel("setFrame:"), CGRectMake(30, 4, -30, 40));
    Send<void>(window, Sel("display"));
    EXPECT_EQ(redScript().draws, 0);
    EXPECT_EQ(greenScript().draws, 0);
    EXPECT_EQ(blueScript().draws, 0) << "nor does anything inside them";
    EXPECT_EQ(WindowPixelAt(window, 4, 43), kWhite);
    EXPECT_EQ(WindowPixelAt(window, 32, 6), kWhite);
}

TEST_F(DisplayPass, AViewWithHalfAlphaIsBlended)
{
    Send<void, double>(red, Sel("setAlphaValue:"), 0.5);
    Send<void, double>(green, Sel("setAlphaValue:"), 0.0);
    Send<void>(content, Sel("displayIfNeeded"));
    // Row 30 is base y 17, inside red; red at half alpha over white keeps red at 255 and makes
    // green and blue 255 times 0.5, about 128.
    const WindowPixel blended = WindowPixelAt(window, 10, 30);
    EXPECT_EQ(blended.red, 255);
    EXPECT_NEAR(blended.green, 128, 1);
    EXPECT_NEAR(blended.blue, 128, 1);
    EXPECT_EQ(blended.alpha, 255);
    EXPECT_EQ(WindowPixelAt(window, 32, 6), kWhite) << "alpha 0 hides the view and its subviews";
    EXPECT_EQ(greenScript().draws, 0);
    EXPECT_TRUE(WindowMatchesGolden(window, "ViewsHalfAlpha"));
}

TEST_F(DisplayPass, ADrawRectRemovingALaterSiblingDoesNotCrashThePass)
{
    int deallocs = 0;
    greenScript().deallocs = &deallocs;
    blueScript().deallocs = &deallocs;
    // Red is added first and drawn first; its drawRect: removes green while green and blue are
    // still ahead in the same pass.
    redScript().onDraw = [this](id) { Send<void>(green, Sel("removeFromSuperview")); };
    Send<void>(content, Sel("displayIfNeeded"));
    EXPECT_EQ(greenScript().draws, 0) << "the removed view has left the window";
    EXPECT_EQ(deallocs, 2) << "released once the pass let go of them";
    EXPECT_EQ(WindowPixelAt(window, 30, 43), kWhite);
}

TEST_F(DisplayPass, TheGraphicsPortIsADisplayContextNotABitmapContext)
{
    // No context is current outside a pass or lockFocus.
    EXPECT_EQ(Send<id>(objc_getClass("NSGraphicsContext"), Sel("currentContext")), nil);
    Send<void>(content, Sel("displayIfNeeded"));
    ASSERT_NE(redScript().portSeen, nullptr);
    // portSeen is the port red's drawRect: found; bitmap queries on a context that is not a bitmap
    // context answer null and zero.
    EXPECT_EQ(CGBitmapContextGetData(redScript().portSeen), nullptr);
    EXPECT_EQ(CGBitmapContextGetWidth(redScript().portSeen), 0u);
    EXPECT_EQ(Send<id>(objc_getClass("NSGraphicsContext"), Sel("currentContext")), nil) << "unlockFocus restored it";

    // lockFocus outside the pass: the flipped view's transform and its visible area as the clip.
    Send<void>(green, Sel("lockFocus"));
    id context = Send<id>(objc_getClass("NSGraphicsContext"), Sel("currentContext"));
    ASSERT_NE(context, nil);
    auto port = static_cast<CGContextRef>(Send<void*>(context, Sel("graphicsPort")));
    const CGAffineTransform ctm = CGContextGetCTM(port);
    // Green's top-left sits at base (30, 44) and d = -1 turns y downward; the clip is green's 30 x
    // 40 bounds.
    EXPECT_EQ(ctm.tx, 30);
    EXPECT_EQ(ctm.ty, 44);
    EXPECT_EQ(ctm.d, -1);
    const NSRect clip = CGContextGetClipBoundingBox(port);
    EXPECT_EQ(clip.size.width, 30);
    EXPECT_EQ(clip.size.height, 40);
    Send<void>(green, Sel("unlockFocus"));
    EXPECT_EQ(Send<id>(objc_getClass("NSGraphicsContext"), Sel("currentContext")), nil);
}

TEST_F(DisplayPass, TheRunLoopDisplaysBeforeItWaits)
{
    Send<void>(content, Sel("displayIfNeeded"));
    // Red and blue are already 0, so green 0 makes the view black.
    greenScript().green = 0; // black once repainted
    Send<void, BOOL>(green, Sel("setNeedsDisplay:"), YES);
    // Nothing here calls displayIfNeeded, so only the run loop's own display, run under the
    // virtual clock, can turn green black.
    Platform::Headless::UseVirtualClock(true);
    Platform::Headless::RunFor(1);
    Platform::Headless::UseVirtualClock(false);
    EXPECT_EQ(WindowPixelAt(window, 30, 43), (WindowPixel{0, 0, 0, 255}));
}

// What the display observer is told: each window's painted rectangles after its pass, and
// nil at the end of each pass over all windows (even when nothing needed drawing).
TEST_F(DisplayPass, TheDisplayObserverLearnsThePaintedRectanglesAndTheEndOfEachPass)
{
    struct Told
    {
        id window;
        std::vector<CGRect> painted;
    };
    // Other tests' windows may be alive too: only this one and the ends of passes count.
    struct Observed
    {
        id window;
        std::vector<Told> told;
    } observed{window, {}};
    std::vector<Told>& told = observed.told;
    Platform::Headless::SetDisplayObserver(
        [](id w, const std::vector<CGRect>& painted, void* info) {
            auto* o = static_cast<Observed*>(info);
            // nil marks the end of a pass over all windows; reports for other windows are dropped.
            if (w == nil || w == o->window)
                o->told.push_back({w, painted});
        },
        &observed);
    Platform::Headless::DisplayWindowsNeedingDisplay();
    ASSERT_EQ(2u, told.size());
    EXPECT_EQ(window, told[0].window);
    ASSERT_EQ(1u, told[0].painted.size());
    // The first pass paints the whole new window, so one rectangle covering all 64 x 48.
    EXPECT_TRUE(CGRectEqualToRect(CGRectMake(0, 0, 64, 48), told[0].painted[0]));
    EXPECT_EQ(nil, told[1].window);
    EXPECT_TRUE(told[1].painted.empty());

    told.clear();
    Send<void, NSRect>(green, Sel("setNeedsDisplayInRect:"), CGRectMake(5, 5, 20, 10));
    Send<void>(green, Sel("displayIfNeeded"));
    ASSERT_EQ(1u, told.size()) << "a window's own pass is not a pass over all windows";
    ASSERT_EQ(1u, told[0].painted.size());
    // The green container is flipped at (30, 4, 30, 40): its (5, 5, 20, 10) is base (35, 29, 20, 10).
    EXPECT_TRUE(CGRectEqualToRect(CGRectMake(35, 29, 20, 10), told[0].painted[0]));

    told.clear();
    Platform::Headless::DisplayWindowsNeedingDisplay();
    ASSERT_EQ(1u, told.size()) << "nothing marked: only the end of the pass";
    EXPECT_EQ(nil, told[0].window);

    // With the observer cleared, neither a window's own display nor a pass over all windows
    // reaches the vector.
    Platform::Headless::SetDisplayObserver(nullptr, nullptr);
    told.clear();
    Send<void>(content, Sel("display"));
    Platform::Headless::DisplayWindowsNeedingDisplay();
    EXPECT_TRUE(told.empty());
}

TEST_F(DisplayPass, ASnapshotPngReadsBackEqualToTheBitmap)
{
    // Half alpha puts blended values in the bitmap, not only pure colours, for the round trip to
    // compare.
    Send<void, double>(red, Sel("setAlphaValue:"), 0.5);
    Send<void>(content, Sel("displayIfNeeded"));
    const std::string path = std::string(TAVRO_GOLDEN_OUTPUT_FOLDER) + "/WindowSnapshotRoundTrip.png";
    ASSERT_TRUE(Platform::Headless::WriteWindowSnapshot(window, path.c_str()));
    CGImageRef image = CGImageCreateWithPNGFile(path.c_str());
    ASSERT_NE(image, nullptr);
    const BackingBitmap bitmap = WindowBackingBitmap(window);
    ASSERT_EQ(CGImageGetWidth(image), bitmap.width);
    ASSERT_EQ(CGImageGetHeight(image), bitmap.height);
    size_t bytesPerRow = 0;
    const uint8_t* pixels = CGImageGetPremultipliedBGRA(image, &bytesPerRow);
    // Rows are compared one at a time over 4 x width bytes, because the image and the bitmap may
    // have different row strides.
    for (size_t y = 0; y < bitmap.height; ++y)
        ASSERT_EQ(0, std::memcmp(pixels + y * bytesPerRow, bitmap.pixels + y * bitmap.bytesPerRow, 4 * bitmap.width))
            << "row " << y;
    CGImageRelease(image);
    std::remove(path.c_str());

    // A nil window gives no snapshot, no file and no pixels.
    EXPECT_EQ(Platform::Headless::SnapshotWindow(nil), nullptr);
    EXPECT_FALSE(Platform::Headless::WriteWindowSnapshot(nil, path.c_str()));
    EXPECT_EQ(WindowBackingBitmap(nil).pixels, nullptr);
}

} // namespace
