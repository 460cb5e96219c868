#pragma once

#include "Tavro/Core/C2DRectangle.h"

namespace Tavro::Graphics {

class CImageCatalog;
class ISimple2DRegion;

// What a drawer repaints: the clip's bounds when a clip is given, else its own rectangle.
Core::C2DRectangle GetRepaintArea(const ISimple2DRegion* clip, const Core::C2DSize& size);

// The largest width and the largest height over the catalog's slots; (0, 0) when empty.
Core::C2DSize GetLargestImageSize(const CImageCatalog& catalog);

// Hit tests of the image drawers accept a mask pixel of brightness 51 or more.
inline constexpr float kImageHitThreshold = 0.2f;

} // namespace Tavro::Graphics
