#pragma once

#include "Platform/CoreGraphics/CGBase.h"
#include "Tavro/Core/C2DFloatPoint.h"
#include "Tavro/Core/C2DPoint.h"
#include "Tavro/Core/C2DRectangle.h"
#include "Tavro/Core/C2DSize.h"
#include "Tavro/Graphics/CRGBColor.h"
#include "Tavro/Graphics/CTextFormat.h"

namespace Tavro::Graphics {

class IBitmap;
class IFont;
class IImage;
class ILayer;

// Where drawers and widgets paint: pen and brush colours, one-pixel lines and points, rectangle
// outlines and fills, copies of images, bitmaps and layers, text in a selected font, a movable
// origin, a clip and a stack of saved states. Coordinates are integer pixels with the origin at
// the top left and y downward. No operation checks that an array holds count entries or that a
// rectangle lies inside the surface; the clip cuts what falls outside. GUI thread only.
class IDrawSurface
{
public:
    // The platform context, possibly null; still owned by the surface.
    virtual CGContextRef GetPlatformContext() const = 0;

    // --- Lines and points, in the pen colour ---------------------------------------------
    virtual void SetPenColor(const CRGBColor& color) = 0;
    // 0 plain, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot; lines are drawn solid whatever it is.
    virtual void SetPenStyle(int style) = 0;
    virtual void DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to) = 0;
    // Nothing for count below 2; else the segments between neighbours, in order.
    virtual void DrawPolyline(const Core::C2DPoint* points, int count) = 0;
    virtual void DrawPoint(const Core::C2DPoint& point) = 0;
    // Nothing for count below 1.
    virtual void DrawPoints(const Core::C2DPoint* points, int count) = 0;
    // The outline through the corners (x, y) and (x + cx - 1, y + cy - 1); nothing when cx or
    // cy is 0 (negative extents are drawn).
    virtual void DrawRectangle(const Core::C2DRectangle& rectangle) = 0;
    virtual void DrawLine(const Core::C2DFloatPoint& from, const Core::C2DFloatPoint& to) = 0;
    virtual void DrawPolyline(const Core::C2DFloatPoint* points, int count) = 0;
    virtual void DrawPoint(const Core::C2DFloatPoint& point) = 0;
    virtual void DrawPoints(const Core::C2DFloatPoint* points, int count) = 0;

    // --- Fills ---------------------------------------------------------------------------
    virtual void SetBrushColor(const CRGBColor& color) = 0;
    virtual void FillRectangle(const Core::C2DRectangle& rectangle) = 0;

    // --- Pictures: the part of size `size` at `source` copied to `destination`, unscaled;
    // opacity 255 is opaque. A source part outside the picture draws nothing. -------------
    virtual void DrawImage(const IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                           const Core::C2DSize& size) = 0;
    virtual void DrawAlphaImage(const IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                                const Core::C2DSize& size, unsigned char opacity) = 0;
    // The source rectangle scaled into the destination rectangle.
    virtual void StretchImage(const IImage& image, const Core::C2DRectangle& source,
                              const Core::C2DRectangle& destination) = 0;
    virtual void DrawBitmap(const IBitmap& bitmap, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                            const Core::C2DSize& size) = 0;
    virtual void DrawAlphaBitmap(const IBitmap& bitmap, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                                 const Core::C2DSize& size, unsigned char opacity) = 0;
    virtual void StretchBitmap(const IBitmap& bitmap, const Core::C2DRectangle& source,
                               const Core::C2DRectangle& destination) = 0;
    virtual void DrawLayer(const ILayer& layer, const Core::C2DPoint& position) = 0;
    virtual void DrawAlphaLayer(const ILayer& layer, const Core::C2DPoint& position, unsigned char opacity) = 0;
    virtual void StretchLayer(const ILayer& layer, const Core::C2DRectangle& destination) = 0;

    // --- Text (UTF-8), in the pen colour and the selected font ----------------------------
    virtual void DrawTextAt(const char* text, const Core::C2DPoint& position) = 0;
    virtual void DrawText(const char* text, const Core::C2DRectangle& rectangle, const CTextFormat& format) = 0;
    // Keeps a copy of font; the caller keeps its own.
    virtual void SelectFont(const IFont& font) = 0;
    virtual void SetBackgroundTransparent(bool transparent) = 0;
    virtual Core::C2DSize GetTextExtent(const char* text) = 0;
    virtual Core::C2DSize GetTextExtent(const char* text, const CTextFormat& format, int maxWidth) = 0;

    // --- Origin, clip and saved states ----------------------------------------------------
    // The point that was at offset becomes (0, 0).
    virtual void MoveOrigin(const Core::C2DPoint& offset) = 0;
    virtual Core::C2DPoint GetOrigin() const = 0;
    // The clip's bounding box in the current coordinates.
    virtual Core::C2DRectangle GetClipBox() const = 0;
    // Only RestoreState widens the clip again.
    virtual void IntersectClip(const Core::C2DRectangle& rectangle) = 0;
    virtual void SaveState() = 0;
    virtual void RestoreState() = 0;

    // A bitmap view of the surface's own pixels, owned by the surface; null when its context is
    // not a bitmap context with pixels. Not to be used after the surface or its context changes.
    virtual IBitmap* GetBitmap() = 0;
    virtual const IBitmap* GetBitmap() const = 0;

    virtual ~IDrawSurface() = default;
};

} // namespace Tavro::Graphics
