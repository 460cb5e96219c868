// Core Text stand-in: measuring and drawing a short label as a draw surface does it (a font
// 16 pixels high is a 12-point font).
#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Platform/CoreText/CoreText.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct Label
{
    CTFontRef font = nullptr;
    CGColorRef color = nullptr;

    Label()
    {
        // Confines font lookup to this one folder, so the name below is looked up only among the
        // fonts found there.
        CTFontManagerUseOnlyFontsInFolder("/usr/share/fonts/truetype/dejavu");
        font = CTFontCreateWithName(CFSTR("DejaVu Sans"), 12, nullptr);
        color = CGColorCreateGenericRGB(1, 1, 1, 1);
    }
    // A Label owns one reference to the font and one to the colour, both made in the constructor
    // and given back here.
    ~Label()
    {
        CFRelease(font);
        CGColorRelease(color);
    }

    // The string, attributes and line that every measurement and draw makes anew.
    CTLineRef MakeLine() const
    {
        // Each call builds the text, its attributes and the line from scratch, so the timed loops
        // include all of that work, not only the measuring or drawing.
        CFStringRef text = CFStringCreateWithCString(nullptr, "+12.5 dB", kCFStringEncodingUTF8);
        const int underline = 0;
        // Underline style 0 goes in as a CFNumber, because the attribute dictionary holds CF
        // objects only.
        CFNumberRef style = CFNumberCreate(nullptr, kCFNumberIntType, &underline);
        const void* keys[] = {kCTFontAttributeName, kCTForegroundColorAttributeName, kCTUnderlineStyleAttributeName};
        const void* values[] = {font, color, style};
        // With the CFType callbacks, the dictionary retains its keys and values. That is why
        // style, text and the dictionary itself can be released below, once the line exists.
        CFDictionaryRef attributes = CFDictionaryCreate(nullptr, keys, values, 3, &kCFTypeDictionaryKeyCallBacks,
                                                        &kCFTypeDictionaryValueCallBacks);
        CFAttributedStringRef string = CFAttributedStringCreate(nullptr, text, attributes);
        CTLineRef line = CTLineCreateWithAttributedString(string);
        CFRelease(string);
        CFRelease(attributes);
        CFRelease(style);
        CFRelease(text);
        // The caller owns only the returned line and must CFRelease it.
        return line;
    }
};

void MeasureLabel(benchmark::State& state)
{
    Label label;
    for (auto _ : state)
    {
        CTLineRef line = label.MakeLine();
        CGFloat ascent, descent, leading;
        // Only the width is kept, and DoNotOptimize keeps the compiler from dropping the measuring
        // call.
        benchmark::DoNotOptimize(CTLineGetTypographicBounds(line, &ascent, &descent, &leading));
        CFRelease(line);
    }
}

void DrawLabel(benchmark::State& state)
{
    Label label;
    std::vector<uint32_t> memory(200 * 50);
    CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
    // The context is 200 x 50 pixels at 4 bytes each, so each row is 800 bytes, which matches the
    // 200 * 50 uint32 buffer above.
    CGContextRef c = CGBitmapContextCreate(memory.data(), 200, 50, 8, 800, rgb, 0x2002);
    CGColorSpaceRelease(rgb);
    // Translating by the height and then scaling y by -1 puts the origin at the top left.
    CGContextTranslateCTM(c, 0, 50);
    CGContextScaleCTM(c, 1, -1);
    // The text matrix flips the glyphs back, so the text stays upright under the flipped CTM.
    CGContextSetTextMatrix(c, CGAffineTransformMake(1, 0, 0, -1, 0, 0));
    for (auto _ : state)
    {
        CTLineRef line = label.MakeLine();
        CGFloat ascent, descent, leading;
        CTLineGetTypographicBounds(line, &ascent, &descent, &leading);
        // The baseline goes at 10 + ascent, so the tops of the tallest glyphs sit 10 pixels below
        // the top edge.
        CGContextSetTextPosition(c, 10, 10 + ascent);
        CTLineDraw(line, c);
        CFRelease(line);
        // ClobberMemory makes the compiler treat the pixel writes as used.
        benchmark::ClobberMemory();
    }
    CGContextRelease(c);
}

} // namespace

BENCHMARK(MeasureLabel)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawLabel)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
