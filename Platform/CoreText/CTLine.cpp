/*
 * Builds a line from an attributed string and then measures or draws it. Creation reads the font,
 * colour and underline at index 0, and under the engine lock walks the code points. Each glyph is
 * placed at a pen position moved by kerning and by the advance, and the glyph ink boxes are joined
 * into one box. Measuring only reads the stored width and ink. Drawing maps text space to device
 * space, sizes a coverage mask from the ink and underline, rasterises each outline into it, then
 * fills the context through that mask. The registered type's finaliser deletes the Line payload.
 */
#include "Platform/CoreText/CTLine.h"

#include "Platform/CoreFoundation/CFExtension.h"
#include "Platform/CoreFoundation/CFNumber.h"
#include "Platform/CoreFoundation/UTFCodec.h"
#include "Platform/CoreGraphics/CGColor.h"
#include "Platform/CoreGraphics/CGExtension.h"
#include "Platform/CoreText/CTFontEngine.h"
#include "Platform/CoreText/CTStringAttributes.h"

#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace CTPrivate;

namespace {

struct PlacedGlyph
{
    FT_UInt glyph;
    double x; // pen position on the baseline
};

// Payload of a CTLine object, fixed at creation and read by the measuring and drawing calls.
struct Line
{
    CTFontRef font = nullptr; // one reference, or null for a line without text
    std::vector<PlacedGlyph> glyphs;
    double width = 0;
    // Starting from CGRectNull lets the first union take the first glyph's box unchanged; it stays
    // null when no glyph has ink.
    CGRect ink = CGRectNull; // text space, y up from the baseline
    // RGBA, opaque black unless the colour attribute supplies components.
    CGFloat color[4] = {0, 0, 0, 1};
    bool underline = false;

    ~Line()
    {
        if (font)
            CFRelease(font);
    }
};

CFTypeID LineType()
{
    // The function-local statics register the type once; the finaliser deletes the Line when the
    // object is freed.
    static const CFExtensionTypeInfo info = {"CTLine", [](void* payload) { delete static_cast<Line*>(payload); },
                                             nullptr, nullptr};
    static const CFTypeID type = CFExtensionRegisterType(&info);
    return type;
}

const Line* LineOf(CTLineRef line)
{
    return static_cast<const Line*>(CFExtensionGetPayload(line, LineType()));
}

// Code points of valid UTF-8 (the only text CF strings hold).
std::vector<FT_ULong> CodePoints(const std::string& text)
{
    std::vector<FT_ULong> result;
    for (size_t i = 0; i < text.size();)
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.data()) + i;
        // The lead byte and a size of 1 are set before decoding, so the loop moves forward even if
        // the decoder leaves them untouched; "é" (C3 A9) gives 0xE9 with size 2.
        char32_t code = bytes[0];
        size_t size = 1;
        Platform::CoreFoundation::UTFCodec::DecodeUTF8(bytes, text.size() - i, code, size);
        result.push_back(code);
        i += size;
    }
    return result;
}

void ReadAttributes(CFDictionaryRef attributes, Line& line)
{
    if (!attributes)
        return;
    CTFontRef font = static_cast<CTFontRef>(CFDictionaryGetValue(attributes, kCTFontAttributeName));
    // Only a value that FontOf accepts is retained; anything else leaves the font null, so the
    // default applies later.
    if (FontOf(font))
        line.font = static_cast<CTFontRef>(CFRetain(font));
    auto color =
        static_cast<CGColorRef>(const_cast<void*>(CFDictionaryGetValue(attributes, kCTForegroundColorAttributeName)));
    // Four components are copied as RGBA over the default black.
    if (const CGFloat* components = CGColorGetComponents(color))
        std::copy(components, components + 4, line.color);
    auto underline = static_cast<CFNumberRef>(CFDictionaryGetValue(attributes, kCTUnderlineStyleAttributeName));
    int style = 0;
    // Any nonzero style underlines; a missing value or a failed conversion leaves no underline.
    if (underline && CFNumberGetValue(underline, kCFNumberIntType, &style))
        line.underline = style != 0;
}

// --- Rasterising ---------------------------------------------------------------------------

// A coverage mask in device space, row 0 at the top; rendering keeps the larger coverage where
// glyphs overlap.
struct Mask
{
    // Row 0 of coverage is the top, so the row for pixel y is found by flipping y.
    long x = 0; // device position of the bottom-left pixel
    long y = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
};

void AddSpans(int y, int count, const FT_Span* spans, void* user)
{
    auto& mask = *static_cast<Mask*>(user);
    if (y < 0 || y >= mask.height)
        return;
    // FreeType counts y up from the mask's bottom edge; with height 10, span row 0 lands in buffer
    // row 9.
    uint8_t* row = mask.coverage.data() + size_t(mask.height - 1 - y) * size_t(mask.width);
    for (int i = 0; i < count; ++i)
    {
        const int end = std::min(mask.width, spans[i].x + int(spans[i].len));
        // Spans are clipped to [0, width) and overlapping glyphs keep the larger coverage.
        for (int x = std::max(0, int(spans[i].x)); x < end; ++x)
            row[x] = std::max(row[x], spans[i].coverage);
    }
}

FT_Fixed Fixed16(double v)
{
    // 16.16 fixed point: 1.5 becomes 98304.
    return FT_Fixed(std::lround(v * 65536.0));
}

// Renders outline (26.6 pixels, y up, origin at the pen position penX on the baseline) into
// the mask through transform (text space to device space).
void Render(FT_Library library, FT_Outline& outline, const CGAffineTransform& transform, double penX, Mask& mask)
{
    // FT_Matrix is xx, xy, yx, yy, and x' = a x + c y, y' = b x + d y, hence the order a, c, b, d;
    // translation is applied separately below.
    FT_Matrix linear{Fixed16(transform.a), Fixed16(transform.c), Fixed16(transform.b), Fixed16(transform.d)};
    FT_Outline_Transform(&outline, &linear);
    const CGPoint origin = CGPointApplyAffineTransform(CGPointMake(penX, 0), transform);
    // The pen point goes through the full transform, becomes relative to the mask's bottom-left,
    // then is scaled by 64 for 26.6: an origin.x of 105.5 with a mask.x of 100 gives 352.
    FT_Outline_Translate(&outline, FT_Pos(std::lround((origin.x - double(mask.x)) * 64)),
                         FT_Pos(std::lround((origin.y - double(mask.y)) * 64)));
    FT_Raster_Params params{};
    // The clip box equal to the mask keeps the spans inside the buffer.
    params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
    params.gray_spans = AddSpans;
    params.user = &mask;
    params.clip_box = {0, 0, mask.width, mask.height};
    FT_Outline_Render(library, &outline, &params);
}

// The underline as a rectangle outline from x 0 to width, in 26.6 pixels.
void RenderUnderline(FT_Library library, const Font& font, double width, const CGAffineTransform& transform, Mask& mask)
{
    // With position -100, thickness 50 and 0.012 pixels per unit: thickness max(1, 0.6) = 1,
    // centre -1.2, bottom -1.7, top -0.7.
    const double thickness = std::max(1.0, double(font.face->underline_thickness) * font.pixelsPerUnit);
    const double centre = double(font.face->underline_position) * font.pixelsPerUnit;
    const double top = centre + thickness / 2, bottom = centre - thickness / 2;
    FT_Vector points[4] = {{0, FT_Pos(bottom * 64)},
                           {FT_Pos(width * 64), FT_Pos(bottom * 64)},
                           {FT_Pos(width * 64), FT_Pos(top * 64)},
                           {0, FT_Pos(top * 64)}};
    char tags[4] = {FT_CURVE_TAG_ON, FT_CURVE_TAG_ON, FT_CURVE_TAG_ON, FT_CURVE_TAG_ON};
    // Holds the index of the contour's last point, 3 for four points.
    short contours[1] = {3};
    FT_Outline outline{};
    outline.n_contours = 1;
    outline.n_points = 4;
    outline.points = points;
    outline.tags = tags;
    outline.contours = contours;
    Render(library, outline, transform, 0, mask);
}

FT_Library LibraryOf(const Font& font)
{
    return font.face->glyph->library;
}

bool Usable(const CGAffineTransform& t)
{
    // A zero or non-finite determinant would collapse the glyphs or give a non-finite device box.
    const double det = t.a * t.d - t.b * t.c;
    return std::isfinite(t.a) && std::isfinite(t.b) && std::isfinite(t.c) && std::isfinite(t.d) &&
           std::isfinite(t.tx) && std::isfinite(t.ty) && std::isfinite(det) && det != 0;
}

// Caps each mask side in device pixels, which bounds the coverage allocation.
constexpr double kMaxMaskSide = 16384;

} // namespace

extern "C" {

CFTypeID CTLineGetTypeID(void)
{
    return LineType();
}

CTLineRef CTLineCreateWithAttributedString(CFAttributedStringRef string)
{
    CFStringRef text = CFAttributedStringGetString(string);
    std::string utf8;
    if (!text || !TextOf(text, utf8))
        return nullptr;
    auto line = std::make_unique<Line>();
    // Only the attributes at index 0 apply, to the whole line.
    ReadAttributes(CFAttributedStringGetAttributes(string, 0, nullptr), *line);
    // Empty text without a font keeps the font null: no glyphs and width 0.
    if (!utf8.empty() && !line->font)
        line->font = CTFontCreateWithName(CFSTR("sans-serif"), 12, nullptr);
    if (Font* font = FontOf(line->font))
    {
        // Held for the whole loop because Kerning and Glyph require it.
        std::lock_guard<std::mutex> guard(EngineLock());
        double pen = 0;
        FT_UInt previous = 0;
        for (FT_ULong code : CodePoints(utf8))
        {
            const FT_UInt glyph = FT_Get_Char_Index(font->face, code);
            // Kerning moves this glyph and all after it: pen 10, kerning -0.5 and advance 6 put
            // the glyph at 9.5 and the pen at 15.5.
            pen += font->Kerning(previous, glyph);
            const GlyphMetrics& metrics = font->Glyph(glyph);
            line->glyphs.push_back({glyph, pen});
            // Blank glyphs add to the width but not to the ink.
            if (!CGRectIsEmpty(metrics.ink))
                line->ink = CGRectUnion(line->ink, CGRectOffset(metrics.ink, pen, 0));
            pen += metrics.advance;
            previous = glyph;
        }
        line->width = pen;
    }
    CFTypeRef object = CFExtensionCreateObject(LineType(), line.get());
    if (!object)
        return nullptr;
    // Ownership moves to the object only once it exists; on failure unique_ptr deletes the Line,
    // which releases its font.
    line.release();
    return static_cast<CTLineRef>(object);
}

double CTLineGetTypographicBounds(CTLineRef line, CGFloat* ascent, CGFloat* descent, CGFloat* leading)
{
    const Line* l = LineOf(line);
    // A line without glyphs measures 0, even when it has a font.
    const bool measured = l && !l->glyphs.empty();
    if (ascent)
        *ascent = measured ? CTFontGetAscent(l->font) : 0.0;
    if (descent)
        *descent = measured ? CTFontGetDescent(l->font) : 0.0;
    if (leading)
        *leading = measured ? CTFontGetLeading(l->font) : 0.0;
    return measured ? l->width : 0.0;
}

CGRect CTLineGetImageBounds(CTLineRef line, CGContextRef context)
{
    const Line* l = LineOf(line);
    if (!l || CGRectIsNull(l->ink))
        return CGRectZero;
    const CGPoint position = context ? CGContextGetTextPosition(context) : CGPointZero;
    return CGRectOffset(l->ink, position.x, position.y);
}

void CTLineDraw(CTLineRef line, CGContextRef context)
{
    const Line* l = LineOf(line);
    Font* font = l ? FontOf(l->font) : nullptr;
    if (!font || !context || l->glyphs.empty())
        return;
    // Text space (glyph pixels, y up, origin at the text position) to device space.
    const CGAffineTransform transform =
        CGAffineTransformConcat(CGContextGetTextMatrix(context), CGContextGetCTM(context));
    if (!Usable(transform))
        return;
    CGRect ink = l->ink;
    if (l->underline)
    {
        // Reaches one pixel below the underline's own extent so that the mask covers its
        // antialiased edge: position -100, thickness 50 and 0.012 pixels per unit give -2.8, and
        // the box then runs from -2.8 up to the baseline.
        const double low =
            double(font->face->underline_position - font->face->underline_thickness) * font->pixelsPerUnit - 1;
        ink = CGRectUnion(ink, CGRectMake(0, low, l->width, -low));
    }
    if (CGRectIsNull(ink))
        return;
    // The one-pixel outset leaves room for antialiased edges after rounding.
    const CGRect device = CGRectInset(CGRectApplyAffineTransform(ink, transform), -1, -1);
    // The negated tests also reject NaN sizes.
    if (!(device.size.width < kMaxMaskSide) || !(device.size.height < kMaxMaskSide))
        return;

    Mask mask;
    mask.x = long(std::floor(device.origin.x));
    mask.y = long(std::floor(device.origin.y));
    // Edges are rounded outward to whole pixels: origin.x 10.3 with width 5.2 gives x 10 and width
    // ceil(15.5) - 10 = 6.
    mask.width = int(std::ceil(device.origin.x + device.size.width)) - int(mask.x);
    mask.height = int(std::ceil(device.origin.y + device.size.height)) - int(mask.y);
    mask.coverage.assign(size_t(mask.width) * size_t(mask.height), 0);
    {
        // The lock covers only rasterising; the fill below runs after it is released.
        std::lock_guard<std::mutex> guard(EngineLock());
        for (const PlacedGlyph& placed : l->glyphs)
            if (LoadOutline(*font, placed.glyph))
                Render(LibraryOf(*font), font->face->glyph->outline, transform, placed.x, mask);
        if (l->underline)
            RenderUnderline(LibraryOf(*font), *font, l->width, transform, mask);
    }

    // Saving and restoring the state keeps the line's fill colour from reaching later drawing.
    CGContextSaveGState(context);
    CGContextSetRGBFillColor(context, l->color[0], l->color[1], l->color[2], l->color[3]);
    CGContextFillDeviceMask(context, mask.coverage.data(), size_t(mask.width), size_t(mask.height), size_t(mask.width),
                            mask.x, mask.y);
    CGContextRestoreGState(context);
}

} // extern "C"
