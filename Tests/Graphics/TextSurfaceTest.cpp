// Text on the draw surface: placement of a line in its rectangle and rotation by the
// escapement (through the context recorder), extents, the background fill and bad input.
// Text is checked by position and extent, never by glyph pixels.
#include "GraphicsTestSupport.h"
#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Platform/CoreText/CoreText.h"
#include "Support/PinnedFonts.h"
#include "Tavro/Graphics/CFont.h"
#include "Tavro/Graphics/CBitmapSurface.h"
#include "Tavro/Graphics/CoreGraphicsUtilities.h"
#include "Tavro/Graphics/DefaultFonts.h"
#include "Tavro/Graphics/MeasureText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>

using namespace Tavro::Graphics;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DRectangle;
using Tavro::Core::C2DSize;
namespace Align = Tavro::Core::Align;

namespace {

// The recording callback installed on each TextSurface's context, so that context calls are
// written to its log.
constexpr auto Record = Tavro::Test::RecordContextCall;

// Builds one log entry in the form the recorder is expected to write: Call("TranslateCTM", {10,
// 5}) gives "TranslateCTM(10,5) ". Each argument passes through CGFloat first, so it prints with
// the precision of the value the context received.
std::string Call(const char* name, std::initializer_list<double> arguments)
{
    std::ostringstream log;
    log << name << "(";
    bool first = true;
    for (double a : arguments)
    {
        log << (first ? "" : ",") << CGFloat(a);
        first = false;
    }
    log << ") ";
    return log.str();
}

// Typographic measures of one line as Core Text reports them: width, ascent above the baseline and
// descent below it.
struct Metrics
{
    double width, ascent, descent;
};

// A plain draw surface over a flipped 32-bit bitmap context whose calls are logged, with a
// 16-pixel DejaVu Sans selected.
struct TextSurface
{
    // The recorder is installed last, so creating the context and selecting the font leave the log
    // empty at the start of each test.
    explicit TextSurface(float escapement = 0.0f, int quality = 1)
    {
        EXPECT_TRUE(Tavro::Test::PinFonts());
        CGContextRef context = CreateFlippedBitmapContext(C2DSize(120, 60), 32);
        pixels = static_cast<uint8_t*>(CGBitmapContextGetData(context));
        surface = std::make_unique<CDrawSurface>(context);
        font.SetFaceName("DejaVu Sans");
        font.SetHeight(16);
        font.SetEscapement(escapement);
        font.SetQuality(quality);
        surface->SelectFont(font);
        CGContextSetRecorder(context, Record, &log);
    }
    // The surface is released before the pixel buffer it draws into is freed.
    ~TextSurface()
    {
        surface.reset();
        delete[] pixels;
    }
    // The line of text in the selected font: typographic width, ascent, descent and the
    // height of its image bounds on the context.
    Metrics Measure(const char* text, double* imageHeight = nullptr)
    {
        // The attributed string carries only the selected font's platform font, so the measure
        // uses the same font the surface selected. Each object created here is released before
        // returning.
        CFStringRef string = CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8);
        const void* keys[] = {kCTFontAttributeName};
        const void* values[] = {font.GetPlatformFont()};
        CFDictionaryRef attributes = CFDictionaryCreate(nullptr, keys, values, 1, &kCFTypeDictionaryKeyCallBacks,
                                                        &kCFTypeDictionaryValueCallBacks);
        CFAttributedStringRef attributed = CFAttributedStringCreate(nullptr, string, attributes);
        CTLineRef line = CTLineCreateWithAttributedString(attributed);
        CGFloat ascent = 0, descent = 0;
        const double width = CTLineGetTypographicBounds(line, &ascent, &descent, nullptr);
        if (imageHeight)
            *imageHeight = CTLineGetImageBounds(line, surface->GetPlatformContext()).size.height;
        CFRelease(line);
        CFRelease(attributed);
        CFRelease(attributes);
        CFRelease(string);
        return {width, ascent, descent};
    }
    // Takes and clears the log, so each check sees only the calls made since the previous Log.
    std::string Log()
    {
        std::string text = log.str();
        log.str("");
        return text;
    }

    CFont font{nullptr};
    uint8_t* pixels = nullptr;
    std::unique_ptr<CDrawSurface> surface;
    std::ostringstream log;
};

// A single line centred both ways, shared by the tests that need no other format.
const CTextFormat kCentred(CTextFormat::eSingleLine, Align::eVAlignCenter, Align::eHAlignCenter);

TEST(SurfaceText, ALineIsPlacedInItsRectangleByTheAlignments)
{
    struct Case
    {
        Align::EVAlign vertical;
        Align::EHAlign horizontal;
    } cases[] = {
        {Align::eVAlignCenter, Align::eHAlignCenter},
        {Align::eVAlignTop, Align::eHAlignLeft},
        {Align::eVAlignBottom, Align::eHAlignRight},
    };
    for (const Case& c : cases)
    {
        TextSurface t;
        const Metrics m = t.Measure("Gain");
        t.surface->DrawText("Gain", C2DRectangle(10, 5, 100, 20),
                            CTextFormat(CTextFormat::eSingleLine, c.vertical, c.horizontal));
        // The expected pen position inside the 100 by 20 rectangle. For a width of 30, centred x
        // is (100 - 30) * 0.5 = 35 and right-aligned x is 70. The baseline sits at ascent for top
        // alignment and at 20 - descent for bottom; for ascent 15 and descent 4, centred gives (20
        // - 19) * 0.5 + 15 = 15.5.
        const double x = c.horizontal == Align::eHAlignLeft    ? 0.0
                         : c.horizontal == Align::eHAlignRight ? 100 - m.width
                                                               : (100 - m.width) * 0.5;
        const double y = c.vertical == Align::eVAlignTop      ? m.ascent
                         : c.vertical == Align::eVAlignBottom ? 20 - m.descent
                                                              : (20 - m.ascent - m.descent) * 0.5 + m.ascent;
        // The rectangle origin (10, 5) is translated first and the alignment offset second, then
        // the text starts at (0, 0) in that frame. find must return 0, so this sequence must open
        // the log.
        const std::string expected = "SaveGState() " + Call("TranslateCTM", {10, 5}) + Call("TranslateCTM", {x, y}) +
                                     Call("SetShouldAntialias", {1}) + Call("SetTextPosition", {0, 0});
        const std::string log = t.Log();
        EXPECT_EQ(0u, log.find(expected)) << log;
        // The saved graphics state must also be restored.
        EXPECT_NE(std::string::npos, log.find("RestoreGState()")) << log;
    }
}

TEST(SurfaceText, EscapementRotatesTheBoxIntoTheRectangle)
{
    {
        TextSurface t(90.0f);
        const Metrics m = t.Measure("Gain");
        t.surface->DrawText("Gain", C2DRectangle(0, 0, 20, 100), kCentred);
        // W' = H = 100, H' = W = 20: translation (0, s W') = (0, 100), then -90 degrees.
        const float theta = float(90.0f * 0.0055555557f * float(M_PI));
        // c and s are taken as absolute values, so the same sums hold in any quadrant.
        const double c = std::fabs(std::cos(theta)), s = std::fabs(std::sin(theta));
        const double d = c * c - s * s;
        // Solves c * W + s * H = 20 and s * W + c * H = 100 for the unrotated box W by H whose
        // rotated bounds fill the rectangle exactly. At 90 degrees c is near 0 and d near -1,
        // giving 100 and 20.
        const double boxWidth = (c * 20 - s * 100) / d, boxHeight = (c * 100 - s * 20) / d;
        EXPECT_NEAR(100.0, boxWidth, 1e-3);
        EXPECT_NEAR(20.0, boxHeight, 1e-3);
        // The whole box is first moved down by s * W and rotated by -theta. The line is then
        // centred inside the box with the same formulas used for unrotated text.
        const std::string expected =
            Call("TranslateCTM", {0, s * boxWidth}) + Call("RotateCTM", {-double(theta)}) +
            Call("TranslateCTM", {(boxWidth - m.width) * 0.5, (boxHeight - m.ascent - m.descent) * 0.5 + m.ascent});
        const std::string log = t.Log();
        EXPECT_NE(std::string::npos, log.find(expected)) << log;
    }
    {
        TextSurface t(45.0f);
        double imageHeight = 0;
        const Metrics m = t.Measure("Gain", &imageHeight);
        t.surface->DrawText("Gain", C2DRectangle(0, 0, 60, 60), kCentred);
        const float theta = float(45.0f * 0.0055555557f * float(M_PI));
        const double c = std::fabs(std::cos(theta)), s = std::fabs(std::sin(theta));
        // At 45 degrees c and s are equal, so the system above has no single solution. The box
        // width comes from c * W + s * H = 60 with H the image height, giving W = 60 / c - H.
        const double boxWidth = 60 / c - imageHeight;
        const std::string expected =
            Call("TranslateCTM", {0, s * boxWidth}) + Call("RotateCTM", {-double(theta)}) +
            Call("TranslateCTM", {(boxWidth - m.width) * 0.5, (imageHeight - m.ascent - m.descent) * 0.5 + m.ascent});
        const std::string log = t.Log();
        EXPECT_GT(imageHeight, 0.0);
        EXPECT_NE(std::string::npos, log.find(expected)) << "the image-bounds branch: " << log;
    }
}

// Answers a fixed unrotated extent, so the rotated one can be checked exactly.
class CFixedExtentSurface : public CDrawSurface
{
public:
    CFixedExtentSurface() : CDrawSurface(nullptr) {}
    // Returns a 40 by 12 unrotated extent for any text, so only the rotation arithmetic is under
    // test.
    C2DSize GetUnrotatedTextExtent(const char*) override { return C2DSize(40, 12); }
};

TEST(SurfaceText, ExtentsFollowTheEscapementAndTheFormat)
{
    struct Case
    {
        float escapement;
        C2DSize extent;
    } cases[] = {{0.0f, {40, 12}}, {90.0f, {12, 40}}, {-90.0f, {12, 40}}, {180.0f, {40, 12}}, {45.0f, {37, 37}}};
    for (const Case& c : cases)
    {
        CFixedExtentSurface surface;
        CFont font(nullptr);
        font.SetEscapement(c.escapement);
        surface.SelectFont(font);
        const C2DSize size = surface.GetTextExtent("x");
        EXPECT_EQ(c.extent.cx, size.cx) << c.escapement;
        EXPECT_EQ(c.extent.cy, size.cy) << c.escapement;
        // Format 0 lacks the single-line flag, and the expected extent is then 0 by 0.
        const C2DSize multi = surface.GetTextExtent("x", CTextFormat(0, Align::eVAlignTop, Align::eHAlignLeft), 100);
        EXPECT_EQ(0, multi.cx + multi.cy) << "a multi-line format measures nothing";
    }
}

TEST(SurfaceText, TheBackgroundIsFilledOnlyWhenNotTransparent)
{
    TextSurface t;
    const Metrics m = t.Measure("Mix");
    t.surface->SetBrushColor(CRGBColor(0, 0, 0));
    // Discards the SetBrushColor call, so the next check sees only the drawing.
    t.Log();
    t.surface->DrawTextAt("Mix", C2DPoint(3, 4));
    // A new surface's background starts transparent, so no fill is recorded.
    EXPECT_EQ(std::string::npos, t.Log().find("FillRect")) << "transparent at first";
    t.surface->SetBackgroundTransparent(false);
    t.surface->DrawTextAt("Mix", C2DPoint(3, 4));
    const std::string log = t.Log();
    // The fill starts at the given point and covers the line's width and its ascent plus descent,
    // each rounded up. The text position puts the baseline one ascent below that point.
    EXPECT_NE(std::string::npos,
              log.find(Call("FillRect", {3, 4, std::ceil(m.width), std::ceil(m.ascent + m.descent)})))
        << log;
    EXPECT_NE(std::string::npos, log.find(Call("SetTextPosition", {3, 4 + m.ascent}))) << log;
    t.surface->DrawText("Mix", C2DRectangle(0, 0, 50, 20), CTextFormat(0, Align::eVAlignTop, Align::eHAlignLeft));
    EXPECT_EQ("", t.Log()) << "a multi-line format draws nothing, not even the background";
}

TEST(SurfaceText, BadTextOrNoUsableFontDrawsAndMeasuresNothing)
{
    TextSurface t;
    // A null pointer and two byte strings the test treats as bad text. The background is made
    // opaque on each pass, so even a stray fill would show up in the log.
    for (const char* text : {static_cast<const char*>(nullptr), "\xC3\x28", "\xFF"})
    {
        t.surface->SetBackgroundTransparent(false);
        t.surface->DrawTextAt(text, C2DPoint(0, 0));
        t.surface->DrawText(text, C2DRectangle(0, 0, 50, 20), kCentred);
        EXPECT_EQ("", t.Log());
        EXPECT_EQ(0, t.surface->GetTextExtent(text).cx);
    }
    // Heights of -4 and 10001 count as no usable font: nothing is drawn and the measured height is
    // 0.
    for (int height : {-4, 10001})
    {
        CFont bad(nullptr);
        bad.SetFaceName("DejaVu Sans");
        bad.SetHeight(height);
        t.surface->SelectFont(bad);
        t.surface->DrawText("Gain", C2DRectangle(0, 0, 50, 20), kCentred);
        EXPECT_EQ("", t.Log()) << height;
        EXPECT_EQ(0, t.surface->GetTextExtent("Gain").cy) << height;
    }
}

// The smallest rectangle holding every pixel of the surface's bitmap that is not blank.
C2DRectangle InkBounds(const TextSurface& t)
{
    // Starts from an inverted rectangle, so the first ink pixel sets all four edges. 120 by 60 at
    // 4 bytes a pixel matches the bitmap TextSurface creates; any non-zero byte counts as ink, and
    // right and bottom are exclusive.
    int left = 120, top = 60, right = 0, bottom = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x)
        {
            const uint8_t* pixel = t.pixels + (y * 120 + x) * 4;
            if (pixel[0] | pixel[1] | pixel[2] | pixel[3])
            {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
        }
    // With no ink at all, right stays 0, which is not above left, and the result is an empty
    // rectangle at the origin.
    return right > left ? C2DRectangle(left, top, right - left, bottom - top) : C2DRectangle(0, 0, 0, 0);
}

// Height 0, the height of a default description, stands for the default font's height.
TEST(SurfaceText, HeightZeroDrawsAtTheDefaultHeight)
{
    ASSERT_GT(GetDefaultFontHeight(), 0);
    C2DRectangle ink[2];
    C2DSize extent[2];
    // Pass 0 selects height 0 and pass 1 the default height, with everything else the same, so the
    // ink bounds and extents must match exactly.
    for (int i = 0; i < 2; ++i)
    {
        TextSurface t;
        t.font.SetHeight(i == 0 ? 0 : GetDefaultFontHeight());
        t.surface->SelectFont(t.font);
        // A non-black pen, so that drawn pixels are non-zero in the blank bitmap.
        t.surface->SetPenColor(CRGBColor(200, 30, 30));
        t.surface->DrawTextAt("Gain", C2DPoint(5, 5));
        ink[i] = InkBounds(t);
        extent[i] = t.surface->GetTextExtent("Gain");
    }
    EXPECT_GT(ink[0].cx, 0) << "height 0 draws something";
    EXPECT_EQ(ink[1].x, ink[0].x);
    EXPECT_EQ(ink[1].y, ink[0].y);
    EXPECT_EQ(ink[1].cx, ink[0].cx);
    EXPECT_EQ(ink[1].cy, ink[0].cy);
    EXPECT_EQ(extent[1].cx, extent[0].cx);
    EXPECT_EQ(extent[1].cy, extent[0].cy);
    EXPECT_GT(ink[0].cy, 8) << "glyphs of a readable size";
}

TEST(MeasureText, UsesTheGivenFontOrNone)
{
    ASSERT_TRUE(Tavro::Test::PinFonts());
    // Without a font the extent is zero, even though a format and a width are given.
    EXPECT_EQ(0, MeasureText("Gain", kCentred, 100, nullptr, nullptr).cx) << "no font, no extent";
    CFont font(nullptr);
    font.SetFaceName("DejaVu Sans");
    font.SetHeight(16);
    const C2DSize size = MeasureText("Gain", kCentred, 100, &font, nullptr);
    EXPECT_GT(size.cx, 20);
    EXPECT_EQ(14, size.cy) << "ceil(ascent + descent) of 12-point DejaVu Sans";

    TextSurface t;
    font.SetHeight(32);
    // Measuring with a surface leaves the given font selected on it, so the surface's own extent
    // for the same text agrees.
    const C2DSize large = MeasureText("Gain", kCentred, 100, &font, t.surface.get());
    EXPECT_GT(large.cx, size.cx);
    EXPECT_EQ(large.cx, t.surface->GetTextExtent("Gain").cx) << "the given font stays selected";
}

} // namespace
