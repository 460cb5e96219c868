/*
 * Draws through one Core Graphics context that it owns with one reference, released on destruction
 * or replacement. Integer and float coordinates become half-pixel stroke positions, images and
 * layers are drawn under a local vertical flip, and single lines of text are laid out with Core
 * Text. The pen colour is kept beside the context because text takes its colour from it, and
 * SaveState and RestoreState push and pop it together with the graphics state. A bitmap view is
 * made on demand over a context with pixel memory. It is detached whenever the context changes or
 * the surface goes, so it never frees what the surface owns.
 */
#include "Tavro/Graphics/CDrawSurface.h"

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Platform/CoreText/CoreText.h"
#include "Tavro/Graphics/CBitmapAdapter.h"
#include "Tavro/Graphics/CBitmapSurface.h"
#include "Tavro/Graphics/CoreGraphicsUtilities.h"
#include "Tavro/Graphics/IFont.h"
#include "Tavro/Graphics/IImage.h"
#include "Tavro/Graphics/ILayer.h"

#include <cmath>

namespace Tavro::Graphics {

namespace {

// A colour byte as a Core Graphics component: v / 255 in single precision, widened.
double Component(uint8_t v)
{
    // For example, 128 gives about 0.502 and 255 gives about 1.0.
    return double(float(v) * 0.003921569f);
}

double Opacity(unsigned char opacity)
{
    // Opacity maps 0 to 255 onto Core Graphics alpha the same way, so 255 is about fully opaque.
    return double(float(opacity) * 0.003921569f);
}

} // namespace

CDrawSurface::CDrawSurface(CGContextRef context) : m_context(context)
{
}

CDrawSurface::~CDrawSurface()
{
    // The view is detached before the release, so it neither frees the pixels nor releases the
    // context itself.
    DropBitmapView();
    SafeCFRelease(m_context);
}

CGContextRef CDrawSurface::GetPlatformContext() const
{
    return m_context;
}

void CDrawSurface::DropBitmapView()
{
    if (m_bitmapView)
    {
        m_bitmapView->DetachContext();
        m_bitmapView.reset();
    }
}

void CDrawSurface::SetPlatformContext(CGContextRef context)
{
    // The new context is adopted without a retain, and the previous one is released after its view
    // is detached.
    DropBitmapView();
    SafeCFRelease(m_context);
    m_context = context;
}

CGContextRef CDrawSurface::DetachPlatformContext()
{
    // The caller receives the surface's reference; the surface no longer releases it or keeps a
    // view over it.
    DropBitmapView();
    CGContextRef context = m_context;
    m_context = nullptr;
    return context;
}

// --- Lines and points ----------------------------------------------------------------------

void CDrawSurface::StrokeSegment(double x0, double y0, double x1, double y1)
{
    const CGPoint segment[2] = {CGPointMake(x0, y0), CGPointMake(x1, y1)};
    CGContextStrokeLineSegments(m_context, segment, 2);
}

void CDrawSurface::SetPenColor(const CRGBColor& color)
{
    CGContextSetRGBStrokeColor(m_context, Component(color.R), Component(color.G), Component(color.B), 1.0);
    // The colour is also stored because CreateTextLine colours text from it, not from the context.
    m_penColor = color;
}

void CDrawSurface::SetPenStyle(int)
{
    // Lines are always solid.
}

void CDrawSurface::DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to)
{
    // The 0.5 shift puts strokes on pixel centres. For example, (2, 3) to (5, 3) strokes from
    // (2.5, 3.5) to (5.5, 3.5).
    StrokeSegment(from.x + 0.5, from.y + 0.5, to.x + 0.5, to.y + 0.5);
}

void CDrawSurface::DrawPolyline(const Core::C2DPoint* points, int count)
{
    // Fewer than two points draw nothing. Each consecutive pair is one segment, so inner points
    // are stroked twice.
    for (int i = 0; i + 1 < count; ++i)
        DrawLine(points[i], points[i + 1]);
}

void CDrawSurface::DrawPoint(const Core::C2DPoint& point)
{
    // A point is a half-pixel horizontal segment inside pixel (x, y), running from its right edge
    // back to its centre.
    StrokeSegment(point.x + 1.0, point.y + 0.5, point.x + 0.5, point.y + 0.5);
}

void CDrawSurface::DrawPoints(const Core::C2DPoint* points, int count)
{
    for (int i = 0; i < count; ++i)
        DrawLine(points[i], points[i]);
}

void CDrawSurface::DrawRectangle(const Core::C2DRectangle& r)
{
    // Either extent 0 draws nothing. The outline passes through the first and last pixel of each
    // row and column: (0, 0, 4, 3) has corners (0, 0), (3, 0), (3, 2) and (0, 2).
    if (r.cx == 0 || r.cy == 0)
        return;
    const Core::C2DPoint a(r.x, r.y);
    const Core::C2DPoint b(r.x + r.cx - 1, r.y);
    const Core::C2DPoint c(r.x + r.cx - 1, r.y + r.cy - 1);
    const Core::C2DPoint d(r.x, r.y + r.cy - 1);
    DrawLine(a, b);
    DrawLine(b, c);
    DrawLine(c, d);
    DrawLine(d, a);
}

void CDrawSurface::DrawLine(const Core::C2DFloatPoint& from, const Core::C2DFloatPoint& to)
{
    StrokeSegment(double(from.x) + 0.5, double(from.y) + 0.5, double(to.x) + 0.5, double(to.y) + 0.5);
}

void CDrawSurface::DrawPolyline(const Core::C2DFloatPoint* points, int count)
{
    for (int i = 0; i + 1 < count; ++i)
        DrawLine(points[i], points[i + 1]);
}

void CDrawSurface::DrawPoint(const Core::C2DFloatPoint& point)
{
    StrokeSegment(double(point.x) + 1.0, double(point.y) + 0.5, double(point.x) + 0.5, double(point.y) + 0.5);
}

void CDrawSurface::DrawPoints(const Core::C2DFloatPoint* points, int count)
{
    for (int i = 0; i < count; ++i)
        DrawPoint(points[i]);
}

// --- Fills ---------------------------------------------------------------------------------

void CDrawSurface::SetBrushColor(const CRGBColor& color)
{
    CGContextSetRGBFillColor(m_context, Component(color.R), Component(color.G), Component(color.B), 1.0);
}

void CDrawSurface::FillRectangle(const Core::C2DRectangle& r)
{
    // Fills use the rectangle as given, without the half-pixel shift that strokes get.
    CGContextFillRect(m_context, CGRectMake(r.x, r.y, r.cx, r.cy));
}

// --- Pictures ------------------------------------------------------------------------------

void CDrawSurface::CopyImage(CGImageRef image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                             const Core::C2DSize& size)
{
    // Source and destination have the same size, so the image part is copied unscaled.
    ScaleImage(image, Core::C2DRectangle(source, size), Core::C2DRectangle(destination, size));
}

void CDrawSurface::ScaleImage(CGImageRef image, const Core::C2DRectangle& source, const Core::C2DRectangle& destination)
{
    // With no image or no context nothing is drawn and nothing is retained.
    if (!image || !m_context)
        return;
    // The image itself when the whole of it is asked for; else the part inside it, if any.
    const bool whole = source.x == 0 && source.y == 0 && !(Core::C2DSize(source.cx, source.cy) != GetImageSize(image));
    CGImageRef part = whole ? CGImageRetain(image)
                            : CGImageCreateWithImageInRect(image, CGRectMake(source.x, source.y, source.cx, source.cy));
    // A source rectangle wholly outside the image gives no part, and nothing is drawn.
    if (!part)
        return;
    // Core Graphics draws images bottom-up: flip around the destination's bottom edge.
    CGContextSaveGState(m_context);
    // For a destination at y 10 with height 20, the translation of 30 and the flip map the drawn
    // rows 0 to 20 onto device rows 30 down to 10.
    CGContextTranslateCTM(m_context, 0, double(destination.y) + double(destination.cy));
    CGContextScaleCTM(m_context, 1, -1);
    CGContextDrawImage(m_context, CGRectMake(destination.x, 0, destination.cx, destination.cy), part);
    CGContextRestoreGState(m_context);
    // Both branches hold one reference to part (retained or created), so it is released exactly
    // once here.
    CGImageRelease(part);
}

void CDrawSurface::DrawImage(const IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                             const Core::C2DSize& size)
{
    CopyImage(image.GetPlatformImage(), source, destination, size);
}

void CDrawSurface::DrawAlphaImage(const IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                                  const Core::C2DSize& size, unsigned char opacity)
{
    // SaveState covers both the alpha and the pen colour, so the opacity applies only to this
    // image.
    SaveState();
    CGContextSetAlpha(m_context, Opacity(opacity));
    CopyImage(image.GetPlatformImage(), source, destination, size);
    RestoreState();
}

void CDrawSurface::StretchImage(const IImage& image, const Core::C2DRectangle& source,
                                const Core::C2DRectangle& destination)
{
    ScaleImage(image.GetPlatformImage(), source, destination);
}

void CDrawSurface::DrawBitmap(const IBitmap& bitmap, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                              const Core::C2DSize& size)
{
    // Each bitmap draw makes a fresh image from the bitmap's context and releases it afterwards.
    // An image that could not be made is skipped by ScaleImage's null test.
    CGImageRef image = CGBitmapContextCreateImage(bitmap.GetPlatformContext());
    CopyImage(image, source, destination, size);
    CGImageRelease(image);
}

void CDrawSurface::DrawAlphaBitmap(const IBitmap& bitmap, const Core::C2DPoint& source,
                                   const Core::C2DPoint& destination, const Core::C2DSize& size, unsigned char opacity)
{
    CGImageRef image = CGBitmapContextCreateImage(bitmap.GetPlatformContext());
    SaveState();
    CGContextSetAlpha(m_context, Opacity(opacity));
    CopyImage(image, source, destination, size);
    RestoreState();
    CGImageRelease(image);
}

void CDrawSurface::StretchBitmap(const IBitmap& bitmap, const Core::C2DRectangle& source,
                                 const Core::C2DRectangle& destination)
{
    CGImageRef image = CGBitmapContextCreateImage(bitmap.GetPlatformContext());
    ScaleImage(image, source, destination);
    CGImageRelease(image);
}

void CDrawSurface::DrawLayer(const ILayer& layer, const Core::C2DPoint& position)
{
    CGLayerRef platformLayer = layer.GetPlatformLayer();
    if (!platformLayer || !m_context)
        return;
    CGContextSaveGState(m_context);
    // This is the same flip as ScaleImage, with the layer's own height setting the flip axis at
    // position.y plus height.
    CGContextTranslateCTM(m_context, 0, double(position.y) + double(layer.GetSize().cy));
    CGContextScaleCTM(m_context, 1, -1);
    CGContextDrawLayerAtPoint(m_context, CGPointMake(position.x, 0), platformLayer);
    CGContextRestoreGState(m_context);
}

void CDrawSurface::DrawAlphaLayer(const ILayer& layer, const Core::C2DPoint& position, unsigned char opacity)
{
    SaveState();
    // The opacity is scoped to this layer by the surrounding SaveState and RestoreState.
    CGContextSetAlpha(m_context, Opacity(opacity));
    DrawLayer(layer, position);
    RestoreState();
}

void CDrawSurface::StretchLayer(const ILayer& layer, const Core::C2DRectangle& destination)
{
    // Unlike DrawLayer, no vertical flip and no null tests are applied here.
    CGContextDrawLayerInRect(m_context, CGRectMake(destination.x, destination.y, destination.cx, destination.cy),
                             layer.GetPlatformLayer());
}

// --- Text: one line through Core Text, in the pen colour and the selected font -------------

namespace {

// 1/180 in single precision, as the angle conversions of rotated text use it.
constexpr float kPerHalfTurn = 0.0055555557f;

float Radians(float degrees)
{
    // Degrees times 1/180 times pi, in single precision; 90 gives about 1.5708.
    return float(degrees * kPerHalfTurn * float(M_PI));
}

} // namespace

CTLineRef CDrawSurface::CreateTextLine(const char* text) const
{
    // Null text or no selected font gives null, so drawing shows nothing and measuring gives 0 by
    // 0.
    if (!text || !m_selectedFont)
        return nullptr;
    // A font that could not be made (a bad height or face) draws and measures nothing.
    CTFontRef font = m_selectedFont->GetPlatformFont();
    if (!font)
        return nullptr;
    CFStringRef string = CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8);
    if (!string)
        return nullptr;
    // The colour is the stored pen colour at the time the line is made, which SaveState and
    // RestoreState keep in step with the context.
    CGColorRef color = CGColorCreateGenericRGB(m_penColor.R / 255.0, m_penColor.G / 255.0, m_penColor.B / 255.0, 1.0);
    const int underline = m_selectedFont->IsUnderline() ? 1 : 0;
    // The underline attribute is the number 1 for underlined fonts and 0 otherwise.
    CFNumberRef underlineStyle = CFNumberCreate(nullptr, kCFNumberIntType, &underline);
    const void* keys[] = {kCTFontAttributeName, kCTForegroundColorAttributeName, kCTUnderlineStyleAttributeName};
    const void* values[] = {font, color, underlineStyle};
    // The CFType callbacks make the dictionary retain its keys and values, so the local colour and
    // number can be released right after use.
    CFDictionaryRef attributes =
        CFDictionaryCreate(nullptr, keys, values, 3, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    CFAttributedStringRef attributed = CFAttributedStringCreate(nullptr, string, attributes);
    // If the attributed string could not be made, no line is made either, and the caller gets
    // null.
    CTLineRef line = attributed ? CTLineCreateWithAttributedString(attributed) : nullptr;
    SafeCFRelease(attributed);
    SafeCFRelease(attributes);
    SafeCFRelease(underlineStyle);
    CGColorRelease(color);
    // string is known to be non-null here; the other objects may be null, hence SafeCFRelease for
    // them.
    CFRelease(string);
    return line;
}

void CDrawSurface::DrawTextAt(const char* text, const Core::C2DPoint& position)
{
    CTLineRef line = CreateTextLine(text);
    if (!line)
        return;
    if (m_context)
    {
        CGFloat ascent = 0, descent = 0;
        const double width = CTLineGetTypographicBounds(line, &ascent, &descent, nullptr);
        // On an opaque background the brush colour fills a box of the rounded-up text size first.
        // Width 41.2 with ascent 9.8 and descent 2.5 fills 42 by 13.
        if (!m_transparentBackground)
            FillRectangle(Core::C2DRectangle(
                position, Core::C2DSize(int32_t(std::ceil(width)), int32_t(std::ceil(ascent + descent)))));
        // Quality 3 turns antialiasing off; every other quality turns it on.
        CGContextSetShouldAntialias(m_context, m_selectedFont->GetQuality() != 3);
        // position is the top-left of the text, so the baseline sits ascent below it.
        CGContextSetTextPosition(m_context, position.x, position.y + ascent);
        CTLineDraw(line, m_context);
    }
    CFRelease(line);
}

void CDrawSurface::DrawText(const char* text, const Core::C2DRectangle& rectangle, const CTextFormat& format)
{
    // Only single-line formats are drawn; any other format draws nothing.
    if (!format.IsSingleLine())
        return;
    CTLineRef line = CreateTextLine(text);
    if (!line)
        return;
    // The line is released on this early exit as well as at the end.
    if (!m_context)
    {
        CFRelease(line);
        return;
    }
    // The background fill covers the whole rectangle, not only the text.
    if (!m_transparentBackground)
        FillRectangle(rectangle);
    CGContextSaveGState(m_context);
    // The rectangle's top-left becomes the origin; the rotation and alignment below are relative
    // to it.
    CGContextTranslateCTM(m_context, rectangle.x, rectangle.y);
    const double w = rectangle.cx, h = rectangle.cy;
    double boxWidth = w, boxHeight = h;
    const float e = m_selectedFont->GetEscapement();
    if (e != 0.0f)
    {
        const float theta = Radians(e);
        const float c = std::fabs(std::cos(theta));
        const float s = std::fabs(std::sin(theta));
        // The rotated box of width bw and height bh fits the rectangle when c·bw + s·bh = w and
        // s·bw + c·bh = h. Solving those gives the two lines below. At 90 degrees (c about 0, s
        // 1), a 100 by 20 rectangle gives a box 20 wide and 100 high.
        if (std::fabs(c - s) >= 1e-6f)
        {
            const double d = double(c) * c - double(s) * s;
            boxWidth = (c * w - s * h) / d;
            boxHeight = (c * h - s * w) / d;
        }
        else
        {
            // Near 45 degrees the box equations degenerate: take the line's own height.
            boxHeight = CTLineGetImageBounds(line, m_context).size.height;
            // With c about equal to s, the line's image height is taken as the box height, and the
            // width is what remains of h / c.
            boxWidth = h / c - boxHeight;
        }
        // The escapement is brought into the range 0 to 360 for the quadrant test; -90 gives 270.
        const float a = std::fmod(float(e + 360.0f), 360.0f);
        double tx, ty;
        // Each quadrant moves the origin to the corner of the rectangle where the rotated box
        // starts. For e = 90, a is 90, so tx is 0 and ty is s·bw = h: the rectangle's bottom-left
        // corner.
        if (a <= 90.0f)
        {
            tx = 0;
            ty = s * boxWidth;
        }
        else if (a <= 180.0f)
        {
            tx = c * boxWidth;
            ty = h;
        }
        else if (a <= 270.0f)
        {
            tx = w;
            ty = h - s * boxWidth;
        }
        else
        {
            tx = w - c * boxWidth;
            ty = 0;
        }
        CGContextTranslateCTM(m_context, tx, ty);
        // The rotation comes after the translation, so the box's start corner is the pivot.
        CGContextRotateCTM(m_context, -double(Radians(e)));
    }
    CGFloat ascent = 0, descent = 0;
    const double width = CTLineGetTypographicBounds(line, &ascent, &descent, nullptr);
    // This places the baseline inside the box. Top puts it at ascent and bottom at boxHeight -
    // descent; anything else centres the line. Box 20 with ascent 12 and descent 4 puts it at (20
    // - 16) / 2 + 12 = 14.
    const double y = format.verticalAlignment == Core::Align::eVAlignTop ? ascent
                     : format.verticalAlignment == Core::Align::eVAlignBottom
                         ? boxHeight - descent
                         : (boxHeight - ascent - descent) * 0.5 + ascent;
    // Any alignment other than left or right centres the line: box width 100 and text width 60
    // give x 20.
    const double x = format.horizontalAlignment == Core::Align::eHAlignLeft    ? 0.0
                     : format.horizontalAlignment == Core::Align::eHAlignRight ? boxWidth - width
                                                                               : (boxWidth - width) * 0.5;
    // The whole offset is carried in the transform, so the text position is set to 0, 0. The final
    // restore undoes the translations, the rotation and the antialias setting.
    CGContextTranslateCTM(m_context, x, y);
    CGContextSetShouldAntialias(m_context, m_selectedFont->GetQuality() != 3);
    CGContextSetTextPosition(m_context, 0, 0);
    CTLineDraw(line, m_context);
    CGContextRestoreGState(m_context);
    CFRelease(line);
}

void CDrawSurface::SelectFont(const IFont& font)
{
    font.GetPlatformFont();
    // The surface keeps its own clone, so the caller's font need not outlive this call; any
    // earlier clone is replaced.
    m_selectedFont.reset(font.Clone());
}

void CDrawSurface::SetBackgroundTransparent(bool transparent)
{
    // This only decides whether DrawTextAt and DrawText fill behind the text.
    m_transparentBackground = transparent;
}

Core::C2DSize CDrawSurface::GetTextExtent(const char* text)
{
    const Core::C2DSize size = GetUnrotatedTextExtent(text);
    const float e = m_selectedFont ? m_selectedFont->GetEscapement() : 0.0f;
    // Only an exact escapement of 0 skips the rotation. Otherwise the result is the rounded
    // bounding box of the rotated size: 30 by 10 at 90 degrees gives 10 by 30.
    if (e == 0.0f)
        return size;
    const float theta = Radians(e);
    const double c = std::fabs(std::cos(theta));
    const double s = std::fabs(std::sin(theta));
    return Core::C2DSize(int32_t(size.cx * c + size.cy * s + 0.5), int32_t(size.cx * s + size.cy * c + 0.5));
}

Core::C2DSize CDrawSurface::GetTextExtent(const char* text, const CTextFormat& format, int)
{
    // Multi-line formats measure 0 by 0; the last argument is ignored.
    return format.IsSingleLine() ? GetTextExtent(text) : Core::C2DSize();
}

Core::C2DSize CDrawSurface::GetUnrotatedTextExtent(const char* text)
{
    CTLineRef line = CreateTextLine(text);
    if (!line)
        return Core::C2DSize();
    CGFloat ascent = 0, descent = 0;
    const double width = CTLineGetTypographicBounds(line, &ascent, &descent, nullptr);
    CFRelease(line);
    // Width and height are rounded up to whole pixels, matching the background box that DrawTextAt
    // fills.
    return Core::C2DSize(int32_t(std::ceil(width)), int32_t(std::ceil(ascent + descent)));
}

// --- Origin, clip and saved states ---------------------------------------------------------

void CDrawSurface::MoveOrigin(const Core::C2DPoint& offset)
{
    // Offsets add up in the context's transform, and GetOrigin reads the total back.
    CGContextTranslateCTM(m_context, offset.x, offset.y);
}

Core::C2DPoint CDrawSurface::GetOrigin() const
{
    const CGAffineTransform t = CGContextGetCTM(m_context);
    // On an untransformed context, MoveOrigin(10, 5) makes this return (-10, -5).
    return Core::C2DPoint(-int32_t(t.tx + 0.5), -int32_t(t.ty + 0.5));
}

Core::C2DRectangle CDrawSurface::GetClipBox() const
{
    const CGRect box = CGContextGetClipBoundingBox(m_context);
    // The clip's origin is truncated, while its size is rounded to the nearest pixel.
    return Core::C2DRectangle(int32_t(box.origin.x), int32_t(box.origin.y), int32_t(box.size.width + 0.5),
                              int32_t(box.size.height + 0.5));
}

void CDrawSurface::IntersectClip(const Core::C2DRectangle& r)
{
    // Core Graphics clipping only ever shrinks; the clip widens again only through RestoreState.
    CGContextClipToRect(m_context, CGRectMake(r.x, r.y, r.cx, r.cy));
}

void CDrawSurface::SaveState()
{
    CGContextSaveGState(m_context);
    // The pen colour stack runs in parallel with the context's saved-state stack.
    m_savedPenColors.push_back(m_penColor);
}

void CDrawSurface::RestoreState()
{
    CGContextRestoreGState(m_context);
    // A RestoreState with no saved pen colour leaves the pen colour as it is.
    if (m_savedPenColors.empty())
        return;
    m_penColor = m_savedPenColors.back();
    m_savedPenColors.pop_back();
}

IBitmap* CDrawSurface::GetBitmap()
{
    // A context without pixel memory has no bitmap view, so the result is null.
    if (!GetBitmapContextData(m_context))
        return nullptr;
    if (!m_bitmapView)
    {
        // The view adopts the context without a retain; DropBitmapView detaches it before the
        // surface releases the context.
        m_bitmapView = std::make_unique<CBitmapAdapter>(m_context);
    }
    else if (m_bitmapView->GetPlatformContext() != m_context)
    {
        // If the context changed since the view was made, the view gives up the old context
        // without freeing it and adopts the current one.
        m_bitmapView->DetachContext();
        m_bitmapView->SetPlatformContext(m_context);
    }
    return m_bitmapView.get();
}

const IBitmap* CDrawSurface::GetBitmap() const
{
    // Even the const overload may create or re-point the view.
    return const_cast<CDrawSurface*>(this)->GetBitmap();
}

IAdaptedDrawSurface* CreateDrawSurface(CGContextRef context)
{
    // A null context gives null. A bitmap context with pixel memory gets the depth-specific
    // surface from CBitmapSurface; any other context gets a plain surface. Either way the new
    // surface adopts the caller's reference.
    if (!context)
        return nullptr;
    if (GetBitmapContextWithData(context))
        return CBitmapSurface::CreateForContext(context);
    return new CDrawSurface(context);
}

} // namespace Tavro::Graphics
