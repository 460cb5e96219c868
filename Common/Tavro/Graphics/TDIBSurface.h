#pragma once

#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Tavro/Graphics/AntiAliasedDrawing.h"
#include "Tavro/Graphics/CBitmapSurface.h"
#include "Tavro/Graphics/TDIBPen.h"

#include <cstdint>
#include <utility>

namespace Tavro::Graphics {

// A bitmap surface that draws its one-pixel lines and points itself, straight into the bitmap
// memory of one pixel layout (Iterator): integer lines and points as opaque aliased pixels,
// float ones anti-aliased. Everything else goes through Core Graphics, which writes the same
// memory, so both mix in one pass. Pen styles are ignored (lines are solid). After
// DetachPlatformContext nothing is drawn any more. GUI thread only.
//
// Origin and clip are read once per drawing operation; the clip is cut to the bitmap, so no
// coordinate, however large, writes outside it.
template <class Iterator>
class TDIBSurface : public CBitmapSurface
{
public:
    // The iterator over pixelContext's memory (width, height and stride taken now: the context
    // must not be resized while the surface exists); black pen, empty working clip.
    TDIBSurface(CGContextRef pixelContext, CGContextRef adoptedContext)
        : CBitmapSurface(pixelContext, adoptedContext),
          m_iterator(CGBitmapContextGetData(pixelContext), int(CGBitmapContextGetWidth(pixelContext)),
                     int(CGBitmapContextGetHeight(pixelContext)))
    {
    }
    ~TDIBSurface() override = default;

    void SetPenColor(const CRGBColor& color) override
    {
        CBitmapSurface::SetPenColor(color);
        m_pen = color;
    }
    void RestoreState() override
    {
        CBitmapSurface::RestoreState();
        m_pen = GetPenColor();
    }
    CGContextRef DetachPlatformContext() override
    {
        m_iterator = Iterator(nullptr, m_iterator.GetWidth(), m_iterator.GetHeight());
        return CBitmapSurface::DetachPlatformContext();
    }

    // --- Integer: opaque pixels, both ends of a line drawn -------------------------------
    void DrawPoint(const Core::C2DPoint& point) override { DrawPoints(&point, 1); }
    void DrawPoints(const Core::C2DPoint* points, int count) override
    {
        if (count <= 0 || !RefreshDeviceState())
            return;
        const typename Iterator::Pixel color = Iterator::PixelValue(m_pen);
        for (int i = 0; i < count; ++i)
        {
            const int64_t x = int64_t(points[i].x) + m_origin.x;
            const int64_t y = int64_t(points[i].y) + m_origin.y;
            if (x >= m_clip.x && x < int64_t(m_clip.x) + m_clip.cx && y >= m_clip.y &&
                y < int64_t(m_clip.y) + m_clip.cy)
                m_iterator.Store(int(x), int(y), color);
        }
    }
    void DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to) override
    {
        const Core::C2DPoint points[2] = {from, to};
        DrawPolyline(points, 2);
    }
    void DrawPolyline(const Core::C2DPoint* points, int count) override
    {
        if (count < 2 || !RefreshDeviceState())
            return;
        const typename Iterator::Pixel color = Iterator::PixelValue(m_pen);
        for (int i = 1; i < count; ++i)
            DrawClippedLine(int64_t(points[i - 1].x) + m_origin.x, int64_t(points[i - 1].y) + m_origin.y,
                            int64_t(points[i].x) + m_origin.x, int64_t(points[i].y) + m_origin.y, color);
    }

    // --- Float: anti-aliased -------------------------------------------------------------
    void DrawPoint(const Core::C2DFloatPoint& point) override { DrawPoints(&point, 1); }
    void DrawPoints(const Core::C2DFloatPoint* points, int count) override
    {
        if (count <= 0 || !RefreshDeviceState())
            return;
        const TDIBPen<Iterator> pen = MakePen();
        for (int i = 0; i < count; ++i)
            DrawAntiAliasedPoint(pen, points[i].x + m_originX, points[i].y + m_originY, m_left, m_right, m_top,
                                 m_bottom);
    }
    void DrawLine(const Core::C2DFloatPoint& from, const Core::C2DFloatPoint& to) override
    {
        const Core::C2DFloatPoint points[2] = {from, to};
        DrawPolyline(points, 2);
    }
    void DrawPolyline(const Core::C2DFloatPoint* points, int count) override
    {
        if (count < 2 || !RefreshDeviceState())
            return;
        const TDIBPen<Iterator> pen = MakePen();
        for (int i = 1; i < count; ++i)
            DrawAntiAliasedLine(pen, points[i - 1].x + m_originX, points[i - 1].y + m_originY, points[i].x + m_originX,
                                points[i].y + m_originY, m_left, m_right, m_top, m_bottom);
    }

private:
    // Reads origin and clip (device pixels, cut to the bitmap) for one operation; false when
    // nothing can be drawn (detached, or an empty clip).
    bool RefreshDeviceState()
    {
        if (!m_iterator.GetPixels())
            return false;
        m_origin = GetOrigin();
        m_originX = float(m_origin.x);
        m_originY = float(m_origin.y);
        m_clip = GetClipBox();
        m_clip.x += m_origin.x;
        m_clip.y += m_origin.y;
        m_clip = m_clip.GetIntersection(Core::C2DRectangle(0, 0, m_iterator.GetWidth(), m_iterator.GetHeight()));
        if (m_clip.cx <= 0 || m_clip.cy <= 0)
            return false;
        m_left = float(m_clip.x);
        m_right = float(m_clip.x + m_clip.cx - 1);
        m_top = float(m_clip.y);
        m_bottom = float(m_clip.y + m_clip.cy - 1);
        return true;
    }

    TDIBPen<Iterator> MakePen() const { return TDIBPen<Iterator>{&m_iterator, Iterator::PixelValue(m_pen), 255}; }

    // Cohen-Sutherland against the inclusive clip, then Bresenham with both ends drawn. The
    // arithmetic is 64-bit, so ends far outside the bitmap clip without overflow.
    void DrawClippedLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1, typename Iterator::Pixel color) const
    {
        const int64_t left = m_clip.x, right = int64_t(m_clip.x) + m_clip.cx - 1;
        const int64_t top = m_clip.y, bottom = int64_t(m_clip.y) + m_clip.cy - 1;
        auto outCode = [&](int64_t x, int64_t y) {
            return (y > bottom ? 1 : (y < top ? 2 : 0)) | (x > right ? 4 : (x < left ? 8 : 0));
        };
        int code0 = outCode(x0, y0);
        int code1 = outCode(x1, y1);
        for (int pass = 0; code0 | code1; ++pass)
        {
            if ((code0 & code1) || pass == 8)
                return;
            const int code = code0 ? code0 : code1;
            int64_t x, y;
            if (code & 3)
            {
                y = code & 1 ? bottom : top;
                x = x0 + (y - y0) * (x1 - x0) / (y1 - y0);
            }
            else
            {
                x = code & 4 ? right : left;
                y = y0 + (x - x0) * (y1 - y0) / (x1 - x0);
            }
            if (code0)
            {
                x0 = x;
                y0 = y;
                code0 = outCode(x0, y0);
            }
            else
            {
                x1 = x;
                y1 = y;
                code1 = outCode(x1, y1);
            }
        }

        const bool steep = (y1 > y0 ? y1 - y0 : y0 - y1) > (x1 > x0 ? x1 - x0 : x0 - x1);
        int major0 = int(steep ? y0 : x0), minor0 = int(steep ? x0 : y0);
        int major1 = int(steep ? y1 : x1), minor1 = int(steep ? x1 : y1);
        if (major1 < major0)
        {
            std::swap(major0, major1);
            std::swap(minor0, minor1);
        }
        const int d = major1 - major0;
        const int dm = minor1 > minor0 ? minor1 - minor0 : minor0 - minor1;
        const int step = minor1 > minor0 ? 1 : -1;
        int err = d / 2;
        int minor = minor0;
        for (int major = major0; major <= major1; ++major)
        {
            if (steep)
                m_iterator.Store(minor, major, color);
            else
                m_iterator.Store(major, minor, color);
            err -= dm;
            if (err < 0)
            {
                minor += step;
                err += d;
            }
        }
    }

    Iterator m_iterator;
    CRGBColor m_pen;
    // Working state of the current drawing operation.
    Core::C2DPoint m_origin;
    float m_originX = 0.0f;
    float m_originY = 0.0f;
    Core::C2DRectangle m_clip{0, 0, 0, 0};
    float m_left = 0.0f;
    float m_right = 0.0f;
    float m_top = 0.0f;
    float m_bottom = 0.0f;
};

} // namespace Tavro::Graphics
