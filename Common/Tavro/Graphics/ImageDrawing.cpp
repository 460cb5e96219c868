/*
 * Two small helpers for image drawers: the rectangle a repaint must cover, and the per-axis
 * maximum of a catalog's image sizes.
 */
#include "Tavro/Graphics/ImageDrawing.h"

#include "Tavro/Graphics/CImageCatalog.h"
#include "Tavro/Graphics/ISimple2DRegion.h"

#include <algorithm>

namespace Tavro::Graphics {

Core::C2DRectangle GetRepaintArea(const ISimple2DRegion* clip, const Core::C2DSize& size)
{
    return clip ? clip->GetBounds() : Core::C2DRectangle(Core::C2DPoint(0, 0), size);
}

Core::C2DSize GetLargestImageSize(const CImageCatalog& catalog)
{
    Core::C2DSize largest(0, 0);
    // Width and height are maximised separately, so sizes 10 x 40 and 30 x 20 give 30 x 40, a size
    // no single image has.
    for (int i = 0; i < catalog.GetCount(); ++i)
    {
        const Core::C2DSize size = catalog.GetImageSize(i);
        largest.cx = std::max(largest.cx, size.cx);
        largest.cy = std::max(largest.cy, size.cy);
    }
    return largest;
}

} // namespace Tavro::Graphics
