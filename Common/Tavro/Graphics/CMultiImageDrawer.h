#pragma once

#include "Tavro/Graphics/C2DGraphicsBase.h"
#include "Tavro/Graphics/CDynamicImageCatalog.h"

namespace Tavro::Graphics {

// One of several whole pictures (a button's states), chosen by the current image. The owner
// fills the catalog. GUI thread only.
class CMultiImageDrawer : public C2DGraphicsBase
{
public:
    CMultiImageDrawer() = default;

    CDynamicImageCatalog& GetCatalog() { return m_catalog; }
    // Redraws on every change of index.
    void SetCurrentImage(int index);
    Core::C2DSize GetMaxImageSize() const;
    void FitSizeToImages();

    void Draw(IDrawSurface& surface, const ISimple2DRegion* clip) override;
    bool HitTest(const Core::C2DPoint& point) override;
    bool IsTransparent() override;

private:
    CDynamicImageCatalog m_catalog{0};
    int m_currentImage = 0;
};

} // namespace Tavro::Graphics
