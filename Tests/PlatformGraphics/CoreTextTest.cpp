// Fonts found among the pinned DejaVu faces, line measurements, and lines drawn into a
// flipped 32-bit context, checked by position and extent rather than glyph pixels.
#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/CoreText/CoreText.h"
#include "Support/PinnedFonts.h"
#include "TestBitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

using namespace TestGraphics;

namespace {

// Family name as a std::string; the buffer starts empty, so if the conversion writes nothing the
// result is "". The copied name is released here, as the Copy in CTFontCopyFamilyName asks of its
// caller.
std::string FamilyOf(CTFontRef font)
{
    CFStringRef family = CTFontCopyFamilyName(font);
    char text[256] = "";
    CFStringGetCString(family, text, sizeof text, kCFStringEncodingUTF8);
    if (family)
        CFRelease(family);
    return text;
}

// Returns a font the caller must release, or nullptr; the temporary name string is released before
// return.
CTFontRef FontNamed(const char* name, double size)
{
    CFStringRef text = CFStringCreateWithCString(nullptr, name, kCFStringEncodingUTF8);
    CTFontRef font = CTFontCreateWithName(text, size, nullptr);
    CFRelease(text);
    return font;
}

// A line of text in font, with a colour and an underline when asked.
CTLineRef MakeLine(const char* text, CTFontRef font, CGColorRef color = nullptr, bool underline = false)
{
    CFStringRef string = CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8);
    // The underline attribute is always set, to None unless asked, so every line carries the same
    // keys apart from colour.
    const int style = underline ? kCTUnderlineStyleSingle : kCTUnderlineStyleNone;
    CFNumberRef number = CFNumberCreate(nullptr, kCFNumberIntType, &style);
    const void* keys[3] = {kCTFontAttributeName, kCTUnderlineStyleAttributeName, kCTForegroundColorAttributeName};
    const void* values[3] = {font, number, color};
    // The count drops to 2 without a colour, so the third key and its null value are never read
    // into the dictionary.
    CFDictionaryRef attributes = CFDictionaryCreate(nullptr, keys, values, color ? 3 : 2,
                                                    &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    CFAttributedStringRef attributed = CFAttributedStringCreate(nullptr, string, attributes);
    CTLineRef line = CTLineCreateWithAttributedString(attributed);
    // Everything made here apart from the line is released before return; the caller owns only the
    // line.
    CFRelease(attributed);
    CFRelease(attributes);
    CFRelease(number);
    CFRelease(string);
    return line;
}

class CoreText : public ::testing::Test
{
protected:
    // A fatal failure in SetUp stops the test before its body, so no test body runs against fonts
    // other than the pinned faces.
    void SetUp() override { ASSERT_TRUE(Tavro::Test::PinFonts()); }
};

TEST_F(CoreText, FontsAreMatchedAmongThePinnedFaces)
{
    struct Case
    {
        const char* name;
        CTFontSymbolicTraits value; // asked of a copy (mask: bold and italic)
        const char* family;         // "" : no such face
        CTFontSymbolicTraits traits;
    } cases[] = {
        {"DejaVu Sans", 0, "DejaVu Sans", 0},
        {"DejaVu Serif", 0, "DejaVu Serif", 0},
        {"No Such Face", 0, "DejaVu Sans", 0}, // substituted
        {"DejaVu Sans", kCTFontBoldTrait, "DejaVu Sans", kCTFontBoldTrait},
        {"DejaVu Sans", kCTFontItalicTrait, "DejaVu Sans", kCTFontItalicTrait},
        {"DejaVu Serif", kCTFontBoldTrait | kCTFontItalicTrait, "DejaVu Serif", kCTFontBoldTrait | kCTFontItalicTrait},
        {"DejaVu Math TeX Gyre", kCTFontBoldTrait, "", 0}, // the family has no bold face
    };
    // The mask limits the copy to the bold and italic bits; the requested value sets or clears
    // just those.
    const CTFontSymbolicTraits mask = kCTFontBoldTrait | kCTFontItalicTrait;
    for (const Case& c : cases)
    {
        CTFontRef font = FontNamed(c.name, 9.75);
        ASSERT_NE(nullptr, font) << c.name;
        // A value of 0 skips the copy and retains the font instead, so result is released the same
        // way in every case that gives a font.
        CTFontRef result = c.value ? CTFontCreateCopyWithSymbolicTraits(font, 0, nullptr, c.value, mask)
                                   : static_cast<CTFontRef>(CFRetain(font));
        // An empty family marks a case expected to give no font; the original font is still
        // released at the end of the loop.
        if (!*c.family)
        {
            EXPECT_EQ(nullptr, result) << c.name;
        }
        else
        {
            ASSERT_NE(nullptr, result) << c.name << " " << c.value;
            EXPECT_EQ(c.family, FamilyOf(result)) << c.name << " " << c.value;
            EXPECT_EQ(c.traits, CTFontGetSymbolicTraits(result)) << c.name << " " << c.value;
            // 9.75 is 39/4 and exactly representable, so exact equality is meaningful.
            EXPECT_EQ(9.75, CTFontGetSize(result)) << "a copy keeps the size";
            CFRelease(result);
        }
        CFRelease(font);
    }
}

TEST_F(CoreText, UIFontIsTheSansFaceAtThirteenPoints)
{
    // A size of 0 asks for the default size, which the test expects to be 13 points.
    CTFontRef font = CTFontCreateUIFontForLanguage(kCTFontUIFontSystem, 0, nullptr);
    ASSERT_NE(nullptr, font);
    EXPECT_EQ("DejaVu Sans", FamilyOf(font));
    EXPECT_EQ(13.0, CTFontGetSize(font));
    EXPECT_EQ(0u, CTFontGetSymbolicTraits(font));
    CFRelease(font);
}

TEST_F(CoreText, LineMetricsAddUpAndHoldTheInk)
{
    CTFontRef font = FontNamed("DejaVu Sans", 16);
    CTLineRef a = MakeLine("a", font);
    CTLineRef aa = MakeLine("aa", font);
    CTLineRef label = MakeLine("+12.5 dB", font);
    // leading starts at -1 so the later EXPECT_GE shows the call wrote it.
    CGFloat ascent = 0, descent = 0, leading = -1;
    const double widthA = CTLineGetTypographicBounds(a, &ascent, &descent, &leading);
    EXPECT_GT(widthA, 5.0);
    // Two of the same glyph measure exactly twice one, so no spacing is added between them.
    EXPECT_DOUBLE_EQ(2 * widthA, CTLineGetTypographicBounds(aa, nullptr, nullptr, nullptr));
    // A one-font line takes its ascent and descent from that font.
    EXPECT_DOUBLE_EQ(CTFontGetAscent(font), ascent);
    EXPECT_DOUBLE_EQ(CTFontGetDescent(font), descent);
    EXPECT_GT(ascent, 12.0);
    EXPECT_LT(ascent, 16.0);
    EXPECT_GT(descent, 2.0);
    EXPECT_GE(leading, 0.0);

    // ascent and descent are overwritten with the label's values, which the ink checks below use.
    const double width = CTLineGetTypographicBounds(label, &ascent, &descent, nullptr);
    // The ink must lie inside the typographic box, from x 0 to the width and from descent below
    // the baseline to ascent above it, and span more than half the width.
    const CGRect ink = CTLineGetImageBounds(label, nullptr);
    EXPECT_GT(ink.size.width, 0.5 * width);
    EXPECT_GE(ink.origin.x, 0.0);
    EXPECT_LE(ink.origin.x + ink.size.width, width);
    EXPECT_GE(ink.origin.y, -descent);
    EXPECT_LE(ink.origin.y + ink.size.height, ascent);

    // An empty string still gives a line, with zero width, zero ascent and a zero ink rect.
    CTLineRef empty = MakeLine("", font);
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(0.0, CTLineGetTypographicBounds(empty, &ascent, &descent, &leading));
    EXPECT_EQ(0.0, ascent);
    EXPECT_TRUE(CGRectEqualToRect(CGRectZero, CTLineGetImageBounds(empty, nullptr)));
    for (CTLineRef line : {a, aa, label, empty})
        CFRelease(line);
    CFRelease(font);
}

// The rows and columns holding ink of a colour, in a flipped context's memory.
struct Extent
{
    // Sentinels: the first inked pixel replaces top and left (1 << 30) and bottom and right (-1);
    // with no ink bottom stays -1.
    int top = 1 << 30, bottom = -1, left = 1 << 30, right = -1;
    std::set<std::string> values; // every pixel's bytes
};

// Visits every pixel once, records its bytes, and widens the extent for any pixel that is not all
// zero bytes, so partly covered anti-aliased pixels count as ink.
Extent Scan(TestBitmap& bitmap)
{
    Extent e;
    for (size_t y = 0; y < bitmap.height; ++y)
        for (size_t x = 0; x < bitmap.width; ++x)
        {
            const std::string bytes = bitmap.Bytes(x, y);
            e.values.insert(bytes);
            if (bytes == "00000000")
                continue;
            e.top = std::min(e.top, int(y));
            e.bottom = std::max(e.bottom, int(y));
            e.left = std::min(e.left, int(x));
            e.right = std::max(e.right, int(x));
        }
    return e;
}

// Draws at (x, baseline) in a flipped context set up as the graphics layer sets its bitmaps.
void DrawAt(TestBitmap& bitmap, CTLineRef line, double x, double baseline, bool antialias)
{
    // The -1 in the text matrix mirrors glyphs vertically; the upright check in the drawing test
    // shows this is what this context needs.
    CGContextSetTextMatrix(bitmap.context, CGAffineTransformMake(1, 0, 0, -1, 0, 0));
    CGContextSetShouldAntialias(bitmap.context, antialias);
    // Must follow SetTextMatrix: the position is the matrix's translation, and setting the matrix
    // would reset it to (0, 0).
    CGContextSetTextPosition(bitmap.context, x, baseline);
    CTLineDraw(line, bitmap.context);
}

TEST_F(CoreText, DrawnLineSitsOnItsBaselineUprightInItsColour)
{
    CTFontRef font = FontNamed("DejaVu Sans", 16);
    CGColorRef red = CGColorCreateGenericRGB(1, 0, 0, 1);
    CTLineRef line = MakeLine("T", font, red);
    TestBitmap bitmap(kBGRA32, 40, 30, true);
    DrawAt(bitmap, line, 5, 20, false);

    const Extent e = Scan(bitmap);
    // With anti-aliasing off each pixel is either untouched or the full text colour.
    EXPECT_EQ((std::set<std::string>{"00000000", "0000ffff"}), e.values) << "only red or nothing without anti-aliasing";
    // The baseline is at y 20, so the lowest ink row is 19: no pixel of the T falls on or below
    // the baseline.
    EXPECT_EQ(19, e.bottom) << "the ink ends on the row above the baseline";
    EXPECT_NEAR(20 - 11.7, e.top, 1.0) << "a capital's height above it";
    EXPECT_GE(e.left, 5);
    // Upright: the bar of the T is its widest row, at the top.
    const std::string top = bitmap.Row(size_t(e.top), "0000ffff");
    const std::string bottom = bitmap.Row(size_t(e.bottom), "0000ffff");
    // The bar's row must hold more than three times the pixels of the stem's last row; an
    // upside-down T would have its wide row at the bottom and fail.
    EXPECT_GT(std::count(top.begin(), top.end(), '#'), 3 * std::count(bottom.begin(), bottom.end(), '#'));

    // A second bitmap with anti-aliasing on, same line and position; partial coverage adds byte
    // values beyond the two above.
    TestBitmap smooth(kBGRA32, 40, 30, true);
    DrawAt(smooth, line, 5, 20, true);
    EXPECT_GT(Scan(smooth).values.size(), 2u) << "anti-aliased edges hold partial coverage";
    CFRelease(line);
    CGColorRelease(red);
    CFRelease(font);
}

TEST_F(CoreText, UnderlineRunsBelowTheBaselineAcrossTheLine)
{
    CTFontRef font = FontNamed("DejaVu Sans", 16);
    CTLineRef line = MakeLine("ab", font, nullptr, true);
    const double width = CTLineGetTypographicBounds(line, nullptr, nullptr, nullptr);
    TestBitmap bitmap(kBGRA32, 40, 30, true);
    DrawAt(bitmap, line, 5, 20, false);
    const Extent e = Scan(bitmap);
    // The underline is the lowest ink, zero to three rows below the baseline at 20.
    EXPECT_GE(e.bottom, 20) << "ink below the baseline";
    EXPECT_LE(e.bottom, 23);
    // The line has no colour attribute, so the underline is counted in the default black bytes.
    const std::string row = bitmap.Row(size_t(e.bottom), "000000ff");
    // Its pixel count must match the line's typographic width within one pixel.
    EXPECT_NEAR(width, double(std::count(row.begin(), row.end(), '#')), 1.0) << "black underline as wide as the line";
    CFRelease(line);
    CFRelease(font);
}

TEST_F(CoreText, TextDrawsIntoShadowLayoutsAndHonoursTheClip)
{
    CTFontRef font = FontNamed("DejaVu Sans", 16);
    CTLineRef line = MakeLine("HH", font);
    TestBitmap grey(kGrey8, 40, 30, true);
    // An 8-bit grey bitmap filled white, then clipped to x below 12 before the text is drawn.
    CGContextSetRGBFillColor(grey.context, 1, 1, 1, 1);
    CGContextFillRect(grey.context, CGRectMake(0, 0, 40, 30));
    CGContextClipToRect(grey.context, CGRectMake(0, 0, 12, 30));
    DrawAt(grey, line, 5, 20, false);
    // Row 15 lies between the baseline at 20 and the top of the glyphs; dark bytes must appear
    // left of x 12 and none from index 12 on.
    const std::string row = grey.Row(15, "00");
    EXPECT_NE(std::string::npos, row.find('#')) << row;
    EXPECT_EQ(std::string::npos, row.find('#', 12)) << "nothing right of the clip: " << row;
    CFRelease(line);
    CFRelease(font);
}

TEST_F(CoreText, NullAndEmptyInputGiveNothing)
{
    EXPECT_EQ(nullptr, CTFontCreateWithName(nullptr, 12, nullptr));
    EXPECT_EQ(nullptr, CTFontCreateCopyWithSymbolicTraits(nullptr, 0, nullptr, kCTFontBoldTrait, kCTFontBoldTrait));
    EXPECT_EQ(nullptr, CTLineCreateWithAttributedString(nullptr));
    EXPECT_EQ(nullptr, CTFontCopyFamilyName(nullptr));
    EXPECT_EQ(0.0, CTFontGetSize(nullptr));
    // ascent starts at 1 so the check after the call shows a null line still zeroes what it is
    // given.
    CGFloat ascent = 1;
    EXPECT_EQ(0.0, CTLineGetTypographicBounds(nullptr, &ascent, nullptr, nullptr));
    EXPECT_EQ(0.0, ascent);
    // A null line and a null context together must simply return.
    CTLineDraw(nullptr, nullptr);
}

} // namespace
