// Core Graphics stand-in, private to the library: the payloads behind the CF objects and the
// type IDs that find them. cairo appears only in the library's .cpp files and here.
#pragma once

#include "Platform/CoreGraphics/CoreGraphics.h"

#include <cairo.h>

#include <memory>
#include <vector>

namespace CGPrivate {

CFTypeID ColorSpaceType();
CFTypeID ColorType();
CFTypeID ImageType();
CFTypeID ContextType();

struct ColorSpace
{
    CGColorSpaceModel model;
};

struct Color
{
    CGFloat components[4];
};

// Pixels as premultiplied B, G, R, A words; shared by an image and its sub-images.
struct Image
{
    std::shared_ptr<std::vector<uint32_t>> store;
    const uint8_t* pixels = nullptr; // first pixel of this image inside the store
    size_t width = 0;
    size_t height = 0;
    size_t bytesPerRow = 0;
    size_t bitsPerPixel = 32;
    cairo_surface_t* surface = nullptr; // over pixels, made with the image

    ~Image();
};

// Makes a CF image object over part of store; null when cairo makes no surface.
CGImageRef CreateImage(std::shared_ptr<std::vector<uint32_t>> store, const uint8_t* pixels, size_t width, size_t height,
                       size_t bytesPerRow, size_t bitsPerPixel);

enum class Layout
{
    Grey8,
    RGB555,
    BGR24,
    BGRA32,
    RGBA64
};

enum class Kind
{
    Bitmap,
    Display,
    Layer
};

// A path in device space (origin bottom left, y up).
struct Path
{
    enum class Op
    {
        Move,
        Line,
        Close
    };
    struct Element
    {
        Op op;
        CGPoint point;
    };
    std::vector<Element> elements;
    bool valid = true; // false once a non-finite point was added
    bool hasCurrentPoint = false;
    CGPoint start{0, 0}; // of the current subpath, where Close returns

    bool Empty() const { return elements.empty(); }
    void Clear() { *this = Path(); }
    CGRect Bounds() const;
};

struct GState
{
    CGAffineTransform ctm = CGAffineTransformIdentity;
    // Device-space clip: the intersection of these paths and the context's bounds.
    std::vector<Path> clips;
    CGRect clipBounds = CGRectNull; // device bounding box of the clip; empty when clipped away
    CGFloat stroke[4] = {0, 0, 0, 1};
    CGFloat fill[4] = {0, 0, 0, 1};
    CGFloat alpha = 1;
    CGFloat lineWidth = 1;
    bool antialias = true;
};

struct Context
{
    Kind kind = Kind::Bitmap;
    Layout layout = Layout::BGRA32;
    uint8_t* data = nullptr;
    size_t width = 0;
    size_t height = 0;
    size_t bytesPerRow = 0;
    size_t bitsPerComponent = 8;
    CGBitmapInfo bitmapInfo = 0;
    // Over data when the layout is 32-bit and cairo can use the memory as it is; otherwise
    // every call draws into a 32-bit shadow of the rectangle it touches.
    cairo_surface_t* surface = nullptr;

    GState state;
    std::vector<GState> saved;
    Path path;
    CGAffineTransform textMatrix = CGAffineTransformIdentity; // translation: the text position

    CGContextRecorderFunction recorder = nullptr;
    void* recorderInfo = nullptr;

    ~Context();
};

Context* ContextOf(CGContextRef c);
Image* ImageOf(CGImageRef image);

// Makes a context object over memory in a known layout; null when cairo fails.
CGContextRef CreateContext(Kind kind, Layout layout, uint8_t* data, size_t width, size_t height, size_t bytesPerRow,
                           size_t bitsPerComponent, CGBitmapInfo bitmapInfo);

// Bytes per pixel of a layout.
size_t BytesPerPixel(Layout layout);

// Premultiplied B, G, R, A words of count pixels from x on in a row of memory in layout, and
// back. Layouts without alpha read as opaque and store the colour channels as they are.
void ReadPixels(Layout layout, const uint8_t* row, size_t x, size_t count, uint32_t* out);
void WritePixels(Layout layout, uint8_t* row, size_t x, size_t count, const uint32_t* in);

// Draws image scaled into rect (user space) on c with the current state; used by images and
// layers alike.
void DrawSurfaceInRect(Context& c, CGRect rect, cairo_surface_t* surface, size_t width, size_t height);

} // namespace CGPrivate
