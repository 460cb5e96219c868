#pragma once

#include "Platform/CoreText/CTLine.h"
#include "Tavro/Graphics/IAdaptedDrawSurface.h"

#include <memory>
#include <vector>

namespace Tavro::Graphics {

class CBitmapAdapter;

// The draw surface over a Core Graphics context whose transform already puts the origin at the
// top left with y downward (a flipped bitmap context, or a view's context set up so). Brush and
// stroke colours, clip, transform, opacity and anti-aliasing live in the context and are saved
// with it; the pen colour is kept here too, with a stack of its own for SaveState. The line
// width stays the context's 1. Text is drawn with the font library (until then the text
// operations draw nothing and measure (0, 0)). GUI thread only.
class CDrawSurface : public virtual IAdaptedDrawSurface
{
public:
    // Adopts context (takes over one reference, retains nothing); black pen, no font,
    // transparent text background.
    explicit CDrawSurface(CGContextRef context);
    CDrawSurface(const CDrawSurface&) = delete;
    CDrawSurface& operator=(const CDrawSurface&) = delete;

    CGContextRef GetPlatformContext() const override;
    void SetPenColor(const CRGBColor& color) override;
    void SetPenStyle(int style) override;
    void DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to) override;
    void DrawPolyline(const Core::C2DPoint* points, int count) override;
    void DrawPoint(const Core::C2DPoint& point) override;
    // Each point as a zero-length DrawLine.
    void DrawPoints(const Core::C2DPoint* points, int count) override;
    void DrawRectangle(const Core::C2DRectangle& rectangle) override;
    void DrawLine(const Core::C2DFloatPoint& from, const Core::C2DFloatPoint& to) override;
    void DrawPolyline(const Core::C2DFloatPoint* points, int count) override;
    void DrawPoint(const Core::C2DFloatPoint& point) override;
    void DrawPoints(const Core::C2DFloatPoint* points, int count) override;
    void SetBrushColor(const CRGBColor& color) override;
    void FillRectangle(const Core::C2DRectangle& rectangle) override;
    void DrawImage(const IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                   const Core::C2DSize& size) override;
    void DrawAlphaImage(const IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                        const Core::C2DSize& size, unsigned char opacity) override;
    void StretchImage(const IImage& image, const Core::C2DRectangle& source,
                      const Core::C2DRectangle& destination) override;
    void DrawBitmap(const IBitmap& bitmap, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                    const Core::C2DSize& size) override;
    void DrawAlphaBitmap(const IBitmap& bitmap, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                         const Core::C2DSize& size, unsigned char opacity) override;
    void StretchBitmap(const IBitmap& bitmap, const Core::C2DRectangle& source,
                       const Core::C2DRectangle& destination) override;
    void DrawLayer(const ILayer& layer, const Core::C2DPoint& position) override;
    void DrawAlphaLayer(const ILayer& layer, const Core::C2DPoint& position, unsigned char opacity) override;
    void StretchLayer(const ILayer& layer, const Core::C2DRectangle& destination) override;
    void DrawTextAt(const char* text, const Core::C2DPoint& position) override;
    void DrawText(const char* text, const Core::C2DRectangle& rectangle, const CTextFormat& format) override;
    void SelectFont(const IFont& font) override;
    void SetBackgroundTransparent(bool transparent) override;
    Core::C2DSize GetTextExtent(const char* text) override;
    Core::C2DSize GetTextExtent(const char* text, const CTextFormat& format, int maxWidth) override;
    // Translates the context's transform. A Core Graphics surface then reports the negated
    // translation as its origin: MoveOrigin(10, 20) gives GetOrigin (-10, -20).
    void MoveOrigin(const Core::C2DPoint& offset) override;
    Core::C2DPoint GetOrigin() const override;
    Core::C2DRectangle GetClipBox() const override;
    void IntersectClip(const Core::C2DRectangle& rectangle) override;
    void SaveState() override;
    // Without a SaveState only the context state is restored; the pen colour stays.
    void RestoreState() override;
    IBitmap* GetBitmap() override;
    const IBitmap* GetBitmap() const override;
    ~CDrawSurface() override;
    CGContextRef DetachPlatformContext() override;

    // (ceil(width), ceil(ascent + descent)) of the text in the selected font.
    virtual Core::C2DSize GetUnrotatedTextExtent(const char* text);

    // Forgets the bitmap view, releases the old context and adopts context.
    void SetPlatformContext(CGContextRef context);

protected:
    CRGBColor GetPenColor() const { return m_penColor; }

private:
    // The picture copies of DrawImage (unscaled) and StretchImage, for any image.
    void CopyImage(CGImageRef image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                   const Core::C2DSize& size);
    void ScaleImage(CGImageRef image, const Core::C2DRectangle& source, const Core::C2DRectangle& destination);
    void StrokeSegment(double x0, double y0, double x1, double y1);
    // The text as a Core Text line in the pen colour, the selected font and its underline;
    // null for a null or invalid text or without a font. The caller releases it.
    CTLineRef CreateTextLine(const char* text) const;
    void DropBitmapView();

    CGContextRef m_context;
    mutable std::unique_ptr<CBitmapAdapter> m_bitmapView; // made by the first GetBitmap
    std::vector<CRGBColor> m_savedPenColors;
    CRGBColor m_penColor;
    std::unique_ptr<IFont> m_selectedFont;
    bool m_transparentBackground = true;
};

// A new surface adopting context, owned by the caller: the bitmap surface of its depth for a
// bitmap context with pixels, else a CDrawSurface; null for null. A caller that only lends the
// context detaches it before deleting the surface.
IAdaptedDrawSurface* CreateDrawSurface(CGContextRef context);

} // namespace Tavro::Graphics
