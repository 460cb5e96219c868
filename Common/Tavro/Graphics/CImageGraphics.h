#pragma once

#include "Tavro/Graphics/C2DGraphicsBase.h"
#include "Tavro/Graphics/CDIBBitmap.h"
#include "Tavro/Graphics/CImageCatalog.h"

namespace Tavro::Graphics {

class ISharedBitmap;
class ISharedImage;

// One picture at the drawer's origin (normal), tiled from the origin (repeat) or scaled to the
// drawer's size (stretch, rendered once into a cache bitmap per picture and size). GUI thread.
class CImageGraphics : public C2DGraphicsBase
{
public:
    enum EDrawMode
    {
        eNormal = 0,
        eRepeat = 1,
        eStretch = 2
    };

    CImageGraphics();

    // Shares of image and mouseMask; no redraw is fired.
    void SetImage(ISharedImage& image, ISharedBitmap* mouseMask);
    void SetAlphaImage(ISharedImage& image, ISharedBitmap* mouseMask, unsigned char opacity);
    Core::C2DSize GetImageSize() const;
    void FitSizeToImage();
    // Any mode other than repeat and stretch draws as normal.
    void SetDrawMode(int mode);
    // The stretch mode's rendering of the picture at the drawer's size.
    const IBitmap& GetStretchCache() const { return m_stretchCache; }

    void Draw(IDrawSurface& surface, const ISimple2DRegion* clip) override;
    bool HitTest(const Core::C2DPoint& point) override;
    bool IsTransparent() override;

private:
    void DrawTiles(IDrawSurface& surface, const Core::C2DRectangle& area);
    void UpdateStretchCache();

    CImageCatalog m_catalog{1};
    int m_drawMode = eNormal;
    CDIBBitmap m_stretchCache{Core::C2DSize(0, 0), 32};
    bool m_cacheDirty = false;
};

} // namespace Tavro::Graphics
