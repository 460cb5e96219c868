/*
 * Draws the plain control look with Core Graphics calls into whatever context the caller passes,
 * usually the port that CurrentPort returns. Shapes are filled rectangles and paths. Texts go
 * through the text library's functions: Calls looks them up once and keeps them in a static table.
 * CreateLine builds a one-line attributed string that DrawText measures and draws and TextWidth
 * only measures. When the table is not usable or the text is empty, those two draw nothing or
 * return 0.
 */
#include "Platform/AppKit/ControlLook.h"

#include "Platform/AppKit/NSGraphicsContext.h"
#include "Platform/CoreFoundation/CFAttributedString.h"
#include "Platform/CoreFoundation/CFDictionary.h"
#include "Platform/CoreFoundation/CFString.h"
#include "Platform/CoreGraphics/CGColor.h"

#include <algorithm>
#include <cmath>
#include <dlfcn.h>

namespace Platform::AppKit::ControlLook {
namespace {

using Platform::Foundation::Sel;

// The text library is not linked (NSFont.cpp says why): its calls are found once it is loaded.
struct TextCalls
{
    // Each pointer stays null when dlsym does not find its symbol.
    const void* (*createUIFont)(uint32_t, CGFloat, CFStringRef) = nullptr;
    const void* (*createLine)(CFAttributedStringRef) = nullptr;
    double (*typographicBounds)(const void*, CGFloat*, CGFloat*, CGFloat*) = nullptr;
    void (*drawLine)(const void*, CGContextRef) = nullptr;
    // The two keys are data symbols, so dlsym gives the address of each CFStringRef and CreateLine
    // dereferences them.
    const CFStringRef* fontKey = nullptr;
    const CFStringRef* colorKey = nullptr;

    // All six are required because CreateLine, DrawText and TextWidth call these pointers without
    // checking them one by one.
    bool Usable() const
    {
        return createUIFont != nullptr && createLine != nullptr && typographicBounds != nullptr &&
               drawLine != nullptr && fontKey != nullptr && colorKey != nullptr;
    }
};

const TextCalls& Calls()
{
    // The table is filled once, on the first call, and never rebuilt.
    static const TextCalls calls = [] {
        TextCalls c;
        // RTLD_NOLOAD only finds a library that is already in the process and never loads it.
        // Without that library every entry stays null and no text is drawn.
        void* library = dlopen("libPlatformCoreText.so", RTLD_LAZY | RTLD_NOLOAD);
        if (library == nullptr)
            return c;
        c.createUIFont = reinterpret_cast<decltype(c.createUIFont)>(dlsym(library, "CTFontCreateUIFontForLanguage"));
        c.createLine = reinterpret_cast<decltype(c.createLine)>(dlsym(library, "CTLineCreateWithAttributedString"));
        c.typographicBounds =
            reinterpret_cast<decltype(c.typographicBounds)>(dlsym(library, "CTLineGetTypographicBounds"));
        c.drawLine = reinterpret_cast<decltype(c.drawLine)>(dlsym(library, "CTLineDraw"));
        c.fontKey = static_cast<const CFStringRef*>(dlsym(library, "kCTFontAttributeName"));
        c.colorKey = static_cast<const CFStringRef*>(dlsym(library, "kCTForegroundColorAttributeName"));
        return c;
    }();
    return calls;
}

// The system font at 13 points, made once and kept for the process.
const void* DefaultFont()
{
    // The font is made only when the calls are usable. Otherwise the static stays null for the
    // rest of the process.
    static const void* font = Calls().Usable() ? Calls().createUIFont(2, 13, nullptr) : nullptr;
    return font;
}

// A line of text in the font and colour (one reference for the caller), or null.
const void* CreateLine(const std::string& text, id font, Rgb color)
{
    const TextCalls& calls = Calls();
    // A control's font object goes straight in as the font attribute; nil falls back to the
    // default font.
    const void* face = font != nullptr ? static_cast<const void*>(font) : DefaultFont();
    // Empty text gives no line, so DrawText draws nothing and TextWidth returns 0.
    if (!calls.Usable() || face == nullptr || text.empty())
        return nullptr;
    CFStringRef string = CFStringCreateWithCString(nullptr, text.c_str(), kCFStringEncodingUTF8);
    if (string == nullptr)
        return nullptr;
    CGColorRef cgColor = CGColorCreateGenericRGB(color.red, color.green, color.blue, color.alpha);
    // The dictionary's type callbacks retain the font and the colour, so releasing cgColor below
    // leaves the colour alive inside the line.
    const void* keys[] = {*calls.fontKey, *calls.colorKey};
    const void* values[] = {face, cgColor};
    CFDictionaryRef attributes =
        CFDictionaryCreate(nullptr, keys, values, 2, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    CFAttributedStringRef attributed = CFAttributedStringCreate(nullptr, string, attributes);
    // The temporaries are released on every path, and the only reference left is the line's, which
    // belongs to the caller.
    const void* line = attributed != nullptr ? calls.createLine(attributed) : nullptr;
    if (attributed != nullptr)
        CFRelease(attributed);
    CFRelease(attributes);
    CGColorRelease(cgColor);
    CFRelease(string);
    return line;
}

} // namespace

CGContextRef CurrentPort()
{
    id context = Send<id>(objc_getClass("NSGraphicsContext"), Sel("currentContext"));
    return GraphicsContextPort(context);
}

// The colour is first converted to the calibrated RGB space so that the component getters apply. A
// colour that cannot be converted returns fallback, just as nil does.
Rgb ColorOf(id color, Rgb fallback)
{
    if (color == nullptr)
        return fallback;
    id space =
        Send<id, const char*>(objc_getClass("NSString"), Sel("stringWithUTF8String:"), "NSCalibratedRGBColorSpace");
    id rgb = Send<id, id>(color, Sel("colorUsingColorSpaceName:"), space);
    if (rgb == nullptr)
        return fallback;
    return {Send<CGFloat>(rgb, Sel("redComponent")), Send<CGFloat>(rgb, Sel("greenComponent")),
            Send<CGFloat>(rgb, Sel("blueComponent")), Send<CGFloat>(rgb, Sel("alphaComponent"))};
}

void FillRect(CGContextRef context, CGRect rect, Rgb color)
{
    CGContextSetRGBFillColor(context, color.red, color.green, color.blue, color.alpha);
    CGContextFillRect(context, rect);
}

// The frame is drawn as four one-point filled strips rather than a stroke, so it lies exactly
// inside rect. For a 10 by 4 rect at (0,0) the strips are (0,0,10,1), (0,3,10,1), (0,0,1,4) and
// (9,0,1,4). A rect less than one point wide or high draws nothing.
void FrameRect(CGContextRef context, CGRect rect, Rgb color)
{
    if (rect.size.width < 1 || rect.size.height < 1)
        return;
    const double x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
    FillRect(context, CGRectMake(x, y, w, 1), color);
    FillRect(context, CGRectMake(x, y + h - 1, w, 1), color);
    FillRect(context, CGRectMake(x, y, 1, h), color);
    FillRect(context, CGRectMake(x + w - 1, y, 1, h), color);
}

void DrawBezel(CGContextRef context, CGRect rect, bool pressedOrOn)
{
    // The fill comes first so that the border stays on top of it.
    FillRect(context, rect, pressedOrOn ? kBezelOn : kBezel);
    FrameRect(context, rect, kBorder);
}

void DrawCheckBox(CGContextRef context, CGRect rect, long state, bool enabled)
{
    // The square is 14 points, or the shorter side of rect when that is smaller. With a 20 by 10
    // rect at (0,0), size is 10 and box is (1,0,10,10).
    const double size = std::min(14.0, std::min(rect.size.width, rect.size.height));
    const CGRect box = CGRectMake(rect.origin.x + 1, rect.origin.y + (rect.size.height - size) / 2, size, size);
    FillRect(context, box, kWhite);
    FrameRect(context, box, kBorder);
    const Rgb mark = enabled ? kText : kDisabledText;
    const double x = box.origin.x, y = box.origin.y, s = box.size.width;
    // State 1 strokes two segments placed at fractions of the side. State -1 fills a two-point bar
    // inset 3 points on each side; for s of 14 that bar is (x+3, y+6, 8, 2). Any other state
    // leaves the box empty.
    if (state == 1)
    {
        CGContextSetRGBStrokeColor(context, mark.red, mark.green, mark.blue, mark.alpha);
        CGContextSetLineWidth(context, 2);
        CGContextBeginPath(context);
        CGContextMoveToPoint(context, x + s * 0.22, y + s * 0.52);
        CGContextAddLineToPoint(context, x + s * 0.42, y + s * 0.25);
        CGContextAddLineToPoint(context, x + s * 0.80, y + s * 0.78);
        CGContextStrokePath(context);
    }
    else if (state == -1)
    {
        FillRect(context, CGRectMake(x + 3, y + s / 2 - 1, s - 6, 2), mark);
    }
}

void DrawArrow(CGContextRef context, CGRect rect, Rgb color)
{
    const double cx = rect.origin.x + rect.size.width / 2, cy = rect.origin.y + rect.size.height / 2;
    CGContextSetRGBFillColor(context, color.red, color.green, color.blue, color.alpha);
    CGContextBeginPath(context);
    // The base runs 8 points wide at cy + 2 and the apex sits at cy - 3. With the origin at the
    // bottom left the apex is lowest, so the triangle points down.
    CGContextMoveToPoint(context, cx - 4, cy + 2);
    CGContextAddLineToPoint(context, cx + 4, cy + 2);
    CGContextAddLineToPoint(context, cx, cy - 3);
    CGContextClosePath(context);
    CGContextFillPath(context);
}

void DrawText(CGContextRef context, const std::string& text, id font, Rgb color, CGRect rect, Align align)
{
    const void* line = CreateLine(text, font, color);
    if (line == nullptr)
        return;
    CGFloat ascent = 0, descent = 0, leading = 0;
    // This call returns the line's width and fills in the ascent and descent used for the
    // baseline.
    const double width = Calls().typographicBounds(line, &ascent, &descent, &leading);
    double x = rect.origin.x;
    // Text wider than rect stays left-aligned even when centring is asked for, so its start is
    // shown and the clip cuts its end.
    if (align == Align::Center && width < rect.size.width)
        x += (rect.size.width - width) / 2;
    // This centres the ascent-plus-descent box in rect. For a rect at y 0 and 20 high, with ascent
    // 12 and descent 4: (20 - 16) / 2 + 4 = 6.
    const double baseline = rect.origin.y + (rect.size.height - (ascent + descent)) / 2 + descent;
    CGContextSaveGState(context);
    CGContextClipToRect(context, rect);
    // The text matrix is set to identity so that no earlier matrix skews or scales the glyphs. It
    // is put back by hand, not left to the state restore.
    const CGAffineTransform oldMatrix = CGContextGetTextMatrix(context);
    CGContextSetTextMatrix(context, CGAffineTransformIdentity);
    // The position is rounded to whole points.
    CGContextSetTextPosition(context, std::round(x), std::round(baseline));
    Calls().drawLine(line, context);
    CGContextSetTextMatrix(context, oldMatrix);
    CGContextRestoreGState(context);
    // This releases the single reference that CreateLine handed over.
    CFRelease(line);
}

double TextWidth(const std::string& text, id font)
{
    const void* line = CreateLine(text, font, kText);
    if (line == nullptr)
        return 0;
    // Only the width is wanted, so the metric out-pointers are null; the colour given to
    // CreateLine has no effect on the width.
    const double width = Calls().typographicBounds(line, nullptr, nullptr, nullptr);
    CFRelease(line);
    return width;
}

} // namespace Platform::AppKit::ControlLook
