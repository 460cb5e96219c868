// The graphics state of a context: what save and restore bring back, the text matrix that
// stays outside it, alpha, clipping, bad transforms and coordinates, and the call recorder.
#include "TestBitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using namespace TestGraphics;

namespace {

// Pixel bytes that Row matches after a fill with RGB (1, 0, 0); the tests pair FillAll(c, 1, 0, 0)
// with a "####" row of these bytes.
constexpr const char* kRed = "0000ffff";
// Pixel bytes for a fill with RGB (0, 0, 1), the colour set before the save in the first test.
constexpr const char* kBlue = "ff0000ff";

// Fills the rectangle (0, 0, 4, 4) in user space, which covers a 4 x 4 bitmap only while the CTM
// maps it there; under a spoiled CTM the same call must draw nothing.
void FillAll(CGContextRef context, double r, double g, double b)
{
    CGContextSetRGBFillColor(context, r, g, b, 1);
    CGContextFillRect(context, CGRectMake(0, 0, 4, 4));
}

// Exact equality, with no tolerance for rounding.
bool SameTransform(const CGAffineTransform& a, const CGAffineTransform& b)
{
    return CGAffineTransformEqualToTransform(a, b);
}

TEST(ContextState, RestoreBringsBackTheStateButNotTheTextMatrix)
{
    TestBitmap bitmap(kBGRA32, 4, 4, true);
    CGContextRef c = bitmap.context;
    // Taken before any change, so the later checks show the restores bring back the bitmap's
    // starting transform.
    const CGAffineTransform flipped = CGContextGetCTM(c);
    const CGAffineTransform textMatrix = CGAffineTransformMake(1, 0, 0, -1, 0, 0);
    // Set before the save and changed inside it; the check after the restore finds the later text
    // matrix, because the text matrix is not part of the saved state.
    CGContextSetTextMatrix(c, textMatrix);
    CGContextSetShouldAntialias(c, false);
    // Blue belongs to the saved state; the red, the clip, the alpha of 0.25 and the translation
    // made after the save must all be undone for the full fill below to give opaque blue in every
    // pixel.
    CGContextSetRGBFillColor(c, 0, 0, 1, 1);

    CGContextSaveGState(c);
    CGContextTranslateCTM(c, 2, 2);
    CGContextClipToRect(c, CGRectMake(0, 0, 1, 1));
    CGContextSetRGBFillColor(c, 1, 0, 0, 1);
    CGContextSetAlpha(c, 0.25);
    const CGAffineTransform later = CGAffineTransformMakeScale(2, 2);
    CGContextSetTextMatrix(c, later);
    CGContextSetTextPosition(c, 3, 4);
    CGContextRestoreGState(c);

    EXPECT_TRUE(SameTransform(flipped, CGContextGetCTM(c)));
    // The text position is the text matrix's translation.
    EXPECT_TRUE(SameTransform(CGAffineTransformMake(2, 0, 0, 2, 3, 4), CGContextGetTextMatrix(c)));
    EXPECT_TRUE(CGPointEqualToPoint(CGPointMake(3, 4), CGContextGetTextPosition(c)));
    // The 1 x 1 clip made after the save is gone, so the clip reads as the whole 4 x 4 bitmap
    // again.
    EXPECT_TRUE(CGRectEqualToRect(CGRectMake(0, 0, 4, 4), CGContextGetClipBoundingBox(c)));
    CGContextFillRect(c, CGRectMake(0, 0, 4, 4));
    for (size_t y = 0; y < 4; ++y)
        EXPECT_EQ("####", bitmap.Row(y, kBlue)) << "opaque blue everywhere, row " << y;

    CGContextRestoreGState(c); // nothing saved: nothing changes
    EXPECT_TRUE(SameTransform(flipped, CGContextGetCTM(c)));
}

TEST(ContextState, BadTransformsAndCoordinatesDrawNothingAndLeaveTheContextUsable)
{
    // One way to break the CTM, with a label for failure messages; the captureless lambdas below
    // convert to the plain function pointer spoil.
    struct Case
    {
        const char* description;
        void (*spoil)(CGContextRef);
    } cases[] = {
        {"zero scale", [](CGContextRef c) { CGContextScaleCTM(c, 0, 1); }},
        {"NaN transform", [](CGContextRef c) { CGContextConcatCTM(c, CGAffineTransformMake(NAN, 0, 0, 1, 0, 0)); }},
        {"infinite translation", [](CGContextRef c) { CGContextTranslateCTM(c, INFINITY, 0); }},
    };
    for (const Case& k : cases)
    {
        // A fresh bitmap per case, so ink from one case cannot hide a failure in the next.
        TestBitmap bitmap(kBGRA32, 4, 4, true);
        CGContextRef c = bitmap.context;
        // Saved before the spoil so the restore brings back a usable CTM; without it the bad
        // transform would stay for the rest of the case.
        CGContextSaveGState(c);
        k.spoil(c);
        // Fill, stroke and clip all run under the bad CTM, and the check that follows demands that
        // not one byte of the bitmap changed.
        FillAll(c, 1, 0, 0);
        CGContextSetRGBStrokeColor(c, 1, 0, 0, 1);
        const CGPoint segment[] = {{0, 0.5}, {4, 0.5}};
        CGContextStrokeLineSegments(c, segment, 2);
        CGContextClipToRect(c, CGRectMake(0, 0, 1, 1));
        EXPECT_EQ(std::vector<uint8_t>(bitmap.memory.size(), 0), bitmap.memory) << k.description;
        CGContextRestoreGState(c);
        // After the restore the same fill must reach the pixels again; a full row of kRed shows
        // the context was not left broken.
        FillAll(c, 1, 0, 0);
        EXPECT_EQ("####", bitmap.Row(3, kRed)) << k.description << ": drawing works after the restore";
    }
}

TEST(ContextState, NonFiniteCoordinatesDrawNothing)
{
    TestBitmap bitmap(kGrey8, 4, 4, true);
    CGContextRef c = bitmap.context;
    CGContextSetRGBFillColor(c, 1, 1, 1, 1);
    // A NaN origin and then an infinite width: each rect must be dropped rather than clamped to
    // the bitmap.
    CGContextFillRect(c, CGRectMake(NAN, 0, 4, 4));
    CGContextFillRect(c, CGRectMake(0, 0, INFINITY, 4));
    // A path with one NaN vertex; filling it must touch no pixel either.
    CGContextMoveToPoint(c, 0, 0);
    CGContextAddLineToPoint(c, NAN, 4);
    CGContextAddLineToPoint(c, 4, 4);
    CGContextFillPath(c);
    EXPECT_EQ(std::vector<uint8_t>(bitmap.memory.size(), 0), bitmap.memory);
    // The same white fill with finite coordinates then fills row 0 with grey bytes of "ff", so the
    // bad input left no lasting state.
    FillAll(c, 1, 1, 1);
    EXPECT_EQ("####", bitmap.Row(0, "ff"));
}

TEST(ContextState, AlphaScalesWhatIsDrawn)
{
    struct Case
    {
        // Worked value: at alpha 0.5, 0.5 x 255 = 127.5, stored as 0x80 (128) in all four
        // premultiplied bytes.
        double alpha;
        const char* bytes; // white over transparent black, premultiplied
    } cases[] = {{0.0, "00000000"}, {0.5, "80808080"}, {1.0, "ffffffff"}};
    for (const Case& k : cases)
    {
        TestBitmap bitmap(kBGRA32, 4, 4);
        // Set with no save, so it scales every later drawing in this context, including the fill.
        CGContextSetAlpha(bitmap.context, k.alpha);
        FillAll(bitmap.context, 1, 1, 1);
        // Pixel (1, 1) lies inside the filled 4 x 4 area.
        EXPECT_EQ(k.bytes, bitmap.Bytes(1, 1)) << "alpha " << k.alpha;
    }
}

TEST(ContextState, ClipLimitsDrawingAndReportsItsBoundsInUserSpace)
{
    TestBitmap bitmap(kBGRA32, 6, 4, true);
    CGContextRef c = bitmap.context;
    EXPECT_TRUE(CGRectEqualToRect(CGRectMake(0, 0, 6, 4), CGContextGetClipBoundingBox(c)));
    // Clips intersect: (1, 1, 3, 2) and (2, 0, 10, 10) leave x from 2 to 4 and y from 1 to 3, that
    // is (2, 1, 2, 2).
    CGContextClipToRect(c, CGRectMake(1, 1, 3, 2));
    CGContextClipToRect(c, CGRectMake(2, 0, 10, 10));
    EXPECT_TRUE(CGRectEqualToRect(CGRectMake(2, 1, 2, 2), CGContextGetClipBoundingBox(c)));
    // The clip stays put on the bitmap but is reported in user space, so translating by (1, 1)
    // moves its reported origin from (2, 1) to (1, 0).
    CGContextTranslateCTM(c, 1, 1);
    EXPECT_TRUE(CGRectEqualToRect(CGRectMake(1, 0, 2, 2), CGContextGetClipBoundingBox(c)));
    CGContextSetRGBFillColor(c, 1, 0, 0, 1);
    // The fill reaches far past the bitmap, so only the clip limits where red lands: columns 2 and
    // 3 of rows 1 and 2.
    CGContextFillRect(c, CGRectMake(-1, -1, 8, 8));
    EXPECT_EQ("......", bitmap.Row(0, kRed));
    EXPECT_EQ("..##..", bitmap.Row(1, kRed));
    EXPECT_EQ("..##..", bitmap.Row(2, kRed));
    EXPECT_EQ("......", bitmap.Row(3, kRed));

    // A clip wholly outside the current one leaves an empty clip, whose bounding box is CGRectZero
    // rather than an empty rect at some origin.
    CGContextClipToRect(c, CGRectMake(20, 20, 1, 1));
    EXPECT_TRUE(CGRectEqualToRect(CGRectZero, CGContextGetClipBoundingBox(c)));
    CGContextSetRGBFillColor(c, 0, 0, 1, 1);
    CGContextFillRect(c, CGRectMake(-1, -1, 8, 8));
    EXPECT_EQ("..##..", bitmap.Row(1, kRed)) << "an empty clip draws nothing";
}

TEST(ContextState, ClipToAPathOffThePixelGrid)
{
    TestBitmap bitmap(kBGRA32, 4, 4, true);
    CGContextRef c = bitmap.context;
    // Without anti-aliasing each pixel the diagonal crosses is either fully in or fully out, so
    // the staircase below is matched as exact bytes.
    CGContextSetShouldAntialias(c, false);
    CGContextMoveToPoint(c, 0, 0);
    CGContextAddLineToPoint(c, 4, 0);
    CGContextAddLineToPoint(c, 0, 4);
    CGContextClosePath(c);
    CGContextClip(c);
    // The bounding box of a clip path is the path's bounds, the whole 4 x 4, not the triangle.
    EXPECT_TRUE(CGRectEqualToRect(CGRectMake(0, 0, 4, 4), CGContextGetClipBoundingBox(c)));
    FillAll(c, 1, 0, 0);
    EXPECT_EQ("####", bitmap.Row(0, kRed));
    EXPECT_EQ("###.", bitmap.Row(1, kRed));
    EXPECT_EQ("##..", bitmap.Row(2, kRed));
    EXPECT_EQ("#...", bitmap.Row(3, kRed));
}

// Recorder callback: info is the std::ostringstream handed to CGContextSetRecorder, and each call
// appends its name, its arguments comma-separated in parentheses, and one space; a CGFloat of 1
// prints as "1" and 0.5 as "0.5", which gives the expected string below.
void RecordInto(void* info, const char* call, const CGFloat* arguments, size_t count)
{
    auto& log = *static_cast<std::ostringstream*>(info);
    log << call << "(";
    for (size_t i = 0; i < count; ++i)
        log << (i ? "," : "") << arguments[i];
    log << ") ";
}

TEST(ContextState, RecorderReceivesEveryCallOfAStroke)
{
    TestBitmap bitmap(kBGRA32, 8, 8, true);
    std::ostringstream log;
    // Only calls made after this point are logged; setting the recorder is not itself in the log.
    CGContextSetRecorder(bitmap.context, RecordInto, &log);
    CGContextSaveGState(bitmap.context);
    CGContextSetRGBStrokeColor(bitmap.context, 1, 0, 0, 1);
    const CGPoint segment[] = {{0.5, 1.5}, {4.5, 1.5}};
    CGContextStrokeLineSegments(bitmap.context, segment, 2);
    CGContextRestoreGState(bitmap.context);
    // Clearing the recorder with nullptr stops logging, so the fill that follows is missing from
    // the expected string.
    CGContextSetRecorder(bitmap.context, nullptr, nullptr);
    CGContextFillRect(bitmap.context, CGRectMake(0, 0, 1, 1));
    EXPECT_EQ("SaveGState() SetRGBStrokeColor(1,0,0,1) StrokeLineSegments(0.5,1.5,4.5,1.5) RestoreGState() ",
              log.str());
}

TEST(ContextState, NullObjectsAnswerNothing)
{
    // Each call on a null context must return without effect, and each getter below answers with
    // identity, CGRectZero, nullptr or 0.
    CGContextSaveGState(nullptr);
    CGContextRestoreGState(nullptr);
    CGContextTranslateCTM(nullptr, 1, 1);
    CGContextFillRect(nullptr, CGRectMake(0, 0, 1, 1));
    CGContextDrawImage(nullptr, CGRectMake(0, 0, 1, 1), nullptr);
    CGContextRelease(nullptr);
    EXPECT_TRUE(CGAffineTransformIsIdentity(CGContextGetCTM(nullptr)));
    EXPECT_TRUE(CGRectEqualToRect(CGRectZero, CGContextGetClipBoundingBox(nullptr)));
    EXPECT_EQ(nullptr, CGBitmapContextGetData(nullptr));
    EXPECT_EQ(0u, CGBitmapContextGetBitsPerPixel(nullptr));
    EXPECT_EQ(nullptr, CGBitmapContextCreateImage(nullptr));
    EXPECT_EQ(0u, CGImageGetWidth(nullptr));
    EXPECT_EQ(nullptr, CGImageCreateWithImageInRect(nullptr, CGRectMake(0, 0, 1, 1)));
    EXPECT_EQ(nullptr, CGLayerCreateWithContext(nullptr, CGSizeMake(1, 1), nullptr));
    // An object of another type is no context.
    CGColorRef colour = CGColorCreateGenericRGB(1, 0, 0, 1);
    EXPECT_EQ(nullptr, CGBitmapContextGetData(reinterpret_cast<CGContextRef>(colour)));
    CGColorRelease(colour);
}

} // namespace
