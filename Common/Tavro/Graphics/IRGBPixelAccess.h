#pragma once

#include "Tavro/Core/C2DPoint.h"
#include "Tavro/Graphics/CRGBColor.h"

#include <cstdint>

namespace Tavro::Graphics {

// Reads and writes single pixels of a bitmap as RGB colours. No bounds test is made: the
// caller keeps the point inside the bitmap. GUI thread.
class IRGBPixelAccess
{
public:
    // The colour packed as R | G << 8 | B << 16 (CRGBColor::Pack).
    virtual uint32_t GetPixel(const Core::C2DPoint& p) = 0;
    virtual void SetPixel(const Core::C2DPoint& p, const CRGBColor& c) = 0;
    virtual ~IRGBPixelAccess() = default;
};

} // namespace Tavro::Graphics
