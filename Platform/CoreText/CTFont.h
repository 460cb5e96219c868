// Core Text stand-in: fonts, found with fontconfig and read with FreeType.
//
// A font is a face at a size in points; one point is one pixel (72 dpi). Fonts are CF objects:
// CFRelease frees them. Names are matched by fontconfig, which substitutes a face for a name
// it does not know. Every call accepts null and then answers 0, false or null.
#pragma once

#include "Platform/CoreFoundation/CFString.h"
#include "Platform/CoreGraphics/CGBase.h"

CG_EXTERN_C_BEGIN

typedef const struct OpaqueCTFont* CTFontRef;

typedef uint32_t CTFontSymbolicTraits;
enum
{
    kCTFontItalicTrait = 1 << 0,
    kCTFontBoldTrait = 1 << 1
};

typedef uint32_t CTFontUIFontType;
enum
{
    kCTFontUIFontSystem = 2
};

CG_EXPORT CFTypeID CTFontGetTypeID(void);
// size 0 (or below) gives 12 points; the matrix is ignored. Null when no face is installed.
CG_EXPORT CTFontRef CTFontCreateWithName(CFStringRef name, CGFloat size, const CGAffineTransform* matrix);
// The face of the same family whose traits are (font's traits minus mask) plus (value within
// mask), at size (0: the font's size). Null when the family has no such face.
CG_EXPORT CTFontRef CTFontCreateCopyWithSymbolicTraits(CTFontRef font, CGFloat size, const CGAffineTransform* matrix,
                                                       CTFontSymbolicTraits value, CTFontSymbolicTraits mask);
// The default sans-serif face, at 13 points when size is 0 or below; the language is ignored.
CG_EXPORT CTFontRef CTFontCreateUIFontForLanguage(CTFontUIFontType type, CGFloat size, CFStringRef language);

// A new string the caller releases.
CG_EXPORT CFStringRef CTFontCopyFamilyName(CTFontRef font);
CG_EXPORT CGFloat CTFontGetSize(CTFontRef font);
CG_EXPORT CTFontSymbolicTraits CTFontGetSymbolicTraits(CTFontRef font);
// Unhinted design metrics at the font's size, in pixels; the descent is positive.
CG_EXPORT CGFloat CTFontGetAscent(CTFontRef font);
CG_EXPORT CGFloat CTFontGetDescent(CTFontRef font);
CG_EXPORT CGFloat CTFontGetLeading(CTFontRef font);

CG_EXTERN_C_END
