// ImageIO stand-in: image sources over PNG files.
//
// A source is made for a file URL and decodes image 0 when asked. Decoded images are Core
// Graphics images reporting: 24 bits per pixel for RGB without alpha, 32 (premultiplied) for
// RGB or grey with alpha and for palettes with transparency, 8 for grey; palettes are
// expanded, 16-bit channels reduced to their high byte, interlaced files read. No gamma or
// colour management is applied. Only PNG is read.
//
// Bad input gives null: a missing, unreadable or non-PNG file, a folder, a truncated or
// corrupt file, or a header claiming more than 16384 pixels a side or 64 megapixels (refused
// before anything of that size is allocated).
#pragma once

#include "Platform/CoreFoundation/CFDictionary.h"
#include "Platform/CoreFoundation/CFURL.h"
#include "Platform/CoreGraphics/CGImage.h"

CF_EXTERN_C_BEGIN

typedef struct OpaqueCGImageSource* CGImageSourceRef;

// Option keys; accepted with any value, they change nothing here.
CF_EXPORT const CFStringRef kCGImageSourceShouldCache;
CF_EXPORT const CFStringRef kCGImageSourceShouldPreferRGB32;

CF_EXPORT CFTypeID CGImageSourceGetTypeID(void);
// Null unless url names a regular file that starts with the PNG signature.
CF_EXPORT CGImageSourceRef CGImageSourceCreateWithURL(CFURLRef url, CFDictionaryRef options);
// 1 for a source, 0 for null.
CF_EXPORT size_t CGImageSourceGetCount(CGImageSourceRef source);
// The decoded image with one reference for the caller; null for an index other than 0 or a
// file that does not decode.
CF_EXPORT CGImageRef CGImageSourceCreateImageAtIndex(CGImageSourceRef source, size_t index, CFDictionaryRef options);

CF_EXTERN_C_END
