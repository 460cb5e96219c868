/*
 * Public font calls: creation goes through CreateMatchedFont with a family, a weight and slant (-1
 * leaving them to fontconfig) and a size, and every query reaches the payload through FontOf.
 * Metrics are the face's design units times pixelsPerUnit.
 */
#include "Platform/CoreText/CTFont.h"

#include "Platform/CoreText/CTFontEngine.h"

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <string>
#include <vector>

using namespace CTPrivate;

namespace {

constexpr double kDefaultSize = 12;
constexpr double kUIFontSize = 13;

double SizeOr(double size, double fallback)
{
    // Zero, negative, NaN and infinite sizes all take the fallback: 0 gives 12 points.
    return size > 0 && std::isfinite(size) ? size : fallback;
}

} // namespace

extern "C" {

CTFontRef CTFontCreateWithName(CFStringRef name, CGFloat size, const CGAffineTransform*)
{
    std::string family;
    if (!TextOf(name, family))
        return nullptr;
    return CreateMatchedFont(family, -1, -1, SizeOr(size, kDefaultSize));
}

CTFontRef CTFontCreateCopyWithSymbolicTraits(CTFontRef font, CGFloat size, const CGAffineTransform*,
                                             CTFontSymbolicTraits value, CTFontSymbolicTraits mask)
{
    const Font* f = FontOf(font);
    if (!f)
        return nullptr;
    // Example: a bold font (2) with value and mask both italic (1) wants (2 & ~1) | (1 & 1) = 3,
    // bold italic.
    const CTFontSymbolicTraits wanted = (f->traits & ~mask) | (value & mask);
    CTFontRef copy =
        CreateMatchedFont(f->family, (wanted & kCTFontBoldTrait) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR,
                          (wanted & kCTFontItalicTrait) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN, SizeOr(size, f->size));
    const Font* c = FontOf(copy);
    // fontconfig may substitute another face, so the match is kept only with the same family and
    // exactly the wanted bold and italic bits.
    if (c && c->family == f->family && (c->traits & (kCTFontBoldTrait | kCTFontItalicTrait)) == wanted)
        return copy;
    if (copy)
        CFRelease(copy);
    return nullptr;
}

CTFontRef CTFontCreateUIFontForLanguage(CTFontUIFontType, CGFloat size, CFStringRef)
{
    return CreateMatchedFont("sans-serif", FC_WEIGHT_REGULAR, FC_SLANT_ROMAN, SizeOr(size, kUIFontSize));
}

CFStringRef CTFontCopyFamilyName(CTFontRef font)
{
    const Font* f = FontOf(font);
    return f ? CFStringCreateWithCString(nullptr, f->family.c_str(), kCFStringEncodingUTF8) : nullptr;
}

CGFloat CTFontGetSize(CTFontRef font)
{
    const Font* f = FontOf(font);
    return f ? f->size : 0.0;
}

CTFontSymbolicTraits CTFontGetSymbolicTraits(CTFontRef font)
{
    const Font* f = FontOf(font);
    return f ? f->traits : 0;
}

CGFloat CTFontGetAscent(CTFontRef font)
{
    const Font* f = FontOf(font);
    // Example: an ascender of 1901 units in a 2048-unit em at 12 points gives about 11.14.
    return f ? double(f->face->ascender) * f->pixelsPerUnit : 0.0;
}

CGFloat CTFontGetDescent(CTFontRef font)
{
    const Font* f = FontOf(font);
    // FreeType's descender is negative, so negating it gives a positive descent.
    return f ? -double(f->face->descender) * f->pixelsPerUnit : 0.0;
}

CGFloat CTFontGetLeading(CTFontRef font)
{
    const Font* f = FontOf(font);
    if (!f)
        return 0.0;
    // Height minus ascent minus descent: 2384 - 1901 - 483 gives 0; a negative gap also answers 0.
    const double lineGap = double(f->face->height - f->face->ascender + f->face->descender);
    return lineGap > 0 ? lineGap * f->pixelsPerUnit : 0.0;
}

} // extern "C"
