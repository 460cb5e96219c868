// Core Graphics stand-in: extensions of ours that the platform does not have. They let the
// window stand-in give views a context over its window buffer, let tests watch the calls a
// context receives, and let images travel to and from PNG files and other stand-ins.
#pragma once

#include "Platform/CoreGraphics/CGBitmapContext.h"
#include "Platform/CoreGraphics/CGImage.h"

CG_EXTERN_C_BEGIN

// A context over a window's 32-bit buffer (B, G, R, A premultiplied, row 0 the top row) that
// answers as a context but not as a bitmap context: CGBitmapContextGetData and the other
// bitmap getters give 0 or null. The buffer's owner keeps it alive while the context lives.
// Null for the same bad input as CGBitmapContextCreate.
CG_EXPORT CGContextRef CGDisplayContextCreate(void* data, size_t width, size_t height, size_t bytesPerRow);

// Receives every call that changes a context's state or draws: the call's name without the
// "CGContext" prefix ("StrokeLineSegments", "SetRGBStrokeColor", "SaveGState", ...) and its
// numeric arguments in order (a point is x, y; a rectangle x, y, width, height; a transform
// a, b, c, d, tx, ty; a flag 0 or 1; a layer draw its rectangle). Called before the call
// takes effect, also when it then draws nothing.
typedef void (*CGContextRecorderFunction)(void* info, const char* call, const CGFloat* arguments, size_t count);
// Null function stops recording.
CG_EXPORT void CGContextSetRecorder(CGContextRef c, CGContextRecorderFunction function, void* info);

// Paints the fill colour (times the alpha) through a coverage mask of one byte per pixel
// (0 nothing, 255 full) whose bottom-left pixel lands on device pixel (x, y); row 0 of the
// mask is its top row. Device space, so the CTM plays no part; the clip does. Without
// anti-aliasing coverage is either full (128 and above) or none. The text library draws
// glyphs with it.
CG_EXPORT void CGContextFillDeviceMask(CGContextRef c, const uint8_t* mask, size_t width, size_t height,
                                       size_t bytesPerRow, long x, long y);

// A new image of width x height from premultiplied B, G, R, A pixels (copied), reporting
// bitsPerPixel (8, 16, 24, 32 or 64) and its usual bits per component. Null for null
// pixels, a zero size, short bytesPerRow or another depth.
CG_EXPORT CGImageRef CGImageCreateWithPremultipliedBGRA(const void* pixels, size_t width, size_t height,
                                                        size_t bytesPerRow, size_t bitsPerPixel);
// The image's pixels as premultiplied B, G, R, A, row 0 the top row; *bytesPerRow receives
// the row length. Valid while the image lives. Null for null.
CG_EXPORT const uint8_t* CGImageGetPremultipliedBGRA(CGImageRef image, size_t* bytesPerRow);

// Writes the image as an 8-bit RGBA PNG file; false when it cannot.
CG_EXPORT bool CGImageWritePNGFile(CGImageRef image, const char* path);
// A 32-bit image of a PNG file, or null.
CG_EXPORT CGImageRef CGImageCreateWithPNGFile(const char* path);

CG_EXTERN_C_END
