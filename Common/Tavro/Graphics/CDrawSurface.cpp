#include "Tavro/Graphics/CDrawSurface.h"

#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Tavro/Graphics/CBitmapAdapter.h"
#include "Tavro/Graphics/CBitmapSurface.h"
#include "Tavro/Graphics/CoreGraphicsUtilities.h"
#include "Tavro/Graphics/IFont.h"
#include "Tavro/Graphics/IImage.h"
#include "Tavro/Graphics/ILayer.h"

namespace Tavro::Graphics {

namespace {

// A colour byte as a Core Graphics component: v / 255 in single precision, widened.
double Component(uint8_t v)
{
    return double(float(v) * 0.003921569f);
}

double Opacity(unsigned char opacity)
{
    return double(float(opacity) * 0.003921569f);
}

} // namespace

CDrawSurface::CDrawSurface(CGContextRef context) : m_context(context)
{
}

CDrawSurface::~CDrawSurface()
{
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
    DropBitmapView();
    SafeCFRelease(m_context);
    m_context = context;
}

CGContextRef CDrawSurface::DetachPlatformContext()
{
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
    m_penColor = color;
}

void CDrawSurface::SetPenStyle(int)
{
    // Lines are always solid.
}

void CDrawSurface::DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to)
{
    StrokeSegment(from.x + 0.5, from.y + 0.5, to.x + 0.5, to.y + 0.5);
}

void CDrawSurface::DrawPolyline(const Core::C2DPoint* points, int count)
{
    for (int i = 0; i + 1 < count; ++i)
        DrawLine(points[i], points[i + 1]);
}

void CDrawSurface::DrawPoint(const Core::C2DPoint& point)
{
    StrokeSegment(point.x + 1.0, point.y + 0.5, point.x + 0.5, point.y + 0.5);
}

void CDrawSurface::DrawPoints(const Core::C2DPoint* points, int count)
{
    for (int i = 0; i < count; ++i)
        DrawLine(points[i], points[i]);
}

void CDrawSurface::DrawRectangle(const Core::C2DRectangle& r)
{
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
    CGContextFillRect(m_context, CGRectMake(r.x, r.y, r.cx, r.cy));
}

// --- Pictures ------------------------------------------------------------------------------

void CDrawSurface::CopyImage(CGImageRef image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                             const Core::C2DSize& size)
{
    ScaleImage(image, Core::C2DRectangle(source, size), Core::C2DRectangle(destination, size));
}

void CDrawSurface::ScaleImage(CGImageRef image, const Core::C2DRectangle& source,
                              const Core::C2DRectangle& destination)
{
    if (!image || !m_context)
        return;
    // The image itself when the whole of it is asked for; else the part inside it, if any.
    const bool whole = source.x == 0 && source.y == 0 && !(Core::C2DSize(source.cx, source.cy) != GetImageSize(image));
    CGImageRef part = whole ? CGImageRetain(image)
                            : CGImageCreateWithImageInRect(image, CGRectMake(source.x, source.y, source.cx, source.cy));
    if (!part)
        return;
    // Core Graphics draws images bottom-up: flip around the destination's bottom edge.
    CGContextSaveGState(m_context);
    CGContextTranslateCTM(m_context, 0, double(destination.y) + double(destination.cy));
    CGContextScaleCTM(m_context, 1, -1);
    CGContextDrawImage(m_context, CGRectMake(destination.x, 0, destination.cx, destination.cy), part);
    CGContextRestoreGState(m_context);
    CGImageRelease(part);
}

void CDrawSurface::DrawImage(const IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                             const Core::C2DSize& size)
{
    CopyImage(image.GetPlatformImage(), source, destination, size);
}

void CDrawSurface::DrawAlphaImage(const IImage& image, const Core::C2DPoint& source,
                                  const Core::C2DPoint& destination, const Core::C2DSize& size,
                                  unsigned char opacity)
{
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
    CGImageRef image = CGBitmapContextCreateImage(bitmap.GetPlatformContext());
    CopyImage(image, source, destination, size);
    CGImageRelease(image);
}

void CDrawSurface::DrawAlphaBitmap(const IBitmap& bitmap, const Core::C2DPoint& source,
                                   const Core::C2DPoint& destination, const Core::C2DSize& size,
                                   unsigned char opacity)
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
    CGContextTranslateCTM(m_context, 0, double(position.y) + double(layer.GetSize().cy));
    CGContextScaleCTM(m_context, 1, -1);
    CGContextDrawLayerAtPoint(m_context, CGPointMake(position.x, 0), platformLayer);
    CGContextRestoreGState(m_context);
}

void CDrawSurface::DrawAlphaLayer(const ILayer& layer, const Core::C2DPoint& position, unsigned char opacity)
{
    SaveState();
    CGContextSetAlpha(m_context, Opacity(opacity));
    DrawLayer(layer, position);
    RestoreState();
}

void CDrawSurface::StretchLayer(const ILayer& layer, const Core::C2DRectangle& destination)
{
    CGContextDrawLayerInRect(m_context, CGRectMake(destination.x, destination.y, destination.cx, destination.cy),
                             layer.GetPlatformLayer());
}

// --- Text: drawn and measured with the font library; until then nothing and (0, 0). -------

void CDrawSurface::DrawTextAt(const char*, const Core::C2DPoint&)
{
}

void CDrawSurface::DrawText(const char*, const Core::C2DRectangle&, const CTextFormat&)
{
}

void CDrawSurface::SelectFont(const IFont&)
{
}

void CDrawSurface::SetBackgroundTransparent(bool transparent)
{
    m_transparentBackground = transparent;
}

Core::C2DSize CDrawSurface::GetTextExtent(const char* text)
{
    return GetUnrotatedTextExtent(text);
}

Core::C2DSize CDrawSurface::GetTextExtent(const char* text, const CTextFormat& format, int)
{
    return format.IsSingleLine() ? GetTextExtent(text) : Core::C2DSize();
}

Core::C2DSize CDrawSurface::GetUnrotatedTextExtent(const char*)
{
    return Core::C2DSize();
}

// --- Origin, clip and saved states ---------------------------------------------------------

void CDrawSurface::MoveOrigin(const Core::C2DPoint& offset)
{
    CGContextTranslateCTM(m_context, offset.x, offset.y);
}

Core::C2DPoint CDrawSurface::GetOrigin() const
{
    const CGAffineTransform t = CGContextGetCTM(m_context);
    return Core::C2DPoint(-int32_t(t.tx + 0.5), -int32_t(t.ty + 0.5));
}

Core::C2DRectangle CDrawSurface::GetClipBox() const
{
    const CGRect box = CGContextGetClipBoundingBox(m_context);
    return Core::C2DRectangle(int32_t(box.origin.x), int32_t(box.origin.y), int32_t(box.size.width + 0.5),
                              int32_t(box.size.height + 0.5));
}

void CDrawSurface::IntersectClip(const Core::C2DRectangle& r)
{
    CGContextClipToRect(m_context, CGRectMake(r.x, r.y, r.cx, r.cy));
}

void CDrawSurface::SaveState()
{
    CGContextSaveGState(m_context);
    m_savedPenColors.push_back(m_penColor);
}

void CDrawSurface::RestoreState()
{
    CGContextRestoreGState(m_context);
    if (m_savedPenColors.empty())
        return;
    m_penColor = m_savedPenColors.back();
    m_savedPenColors.pop_back();
}

IBitmap* CDrawSurface::GetBitmap()
{
    if (!GetBitmapContextData(m_context))
        return nullptr;
    if (!m_bitmapView)
    {
        m_bitmapView = std::make_unique<CBitmapAdapter>(m_context);
    }
    else if (m_bitmapView->GetPlatformContext() != m_context)
    {
        m_bitmapView->DetachContext();
        m_bitmapView->SetPlatformContext(m_context);
    }
    return m_bitmapView.get();
}

const IBitmap* CDrawSurface::GetBitmap() const
{
    return const_cast<CDrawSurface*>(this)->GetBitmap();
}

IAdaptedDrawSurface* CreateDrawSurface(CGContextRef context)
{
    if (!context)
        return nullptr;
    if (GetBitmapContextWithData(context))
        return CBitmapSurface::CreateForContext(context);
    return new CDrawSurface(context);
}

} // namespace Tavro::Graphics
