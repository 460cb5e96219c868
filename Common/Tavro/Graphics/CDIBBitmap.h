#pragma once

#include "Tavro/Core/C2DSize.h"
#include "Tavro/Graphics/CSharedBitmap.h"

namespace Tavro::Graphics {

// A bitmap that makes its own flipped context (CreateFlippedBitmapContext) of a requested
// depth: 1 and 8 give 8-bit grey, 16 gives 5-5-5, 24 and 32 give 32 bits. It reports the
// context's depth, or the requested one while it has no context.
class CDIBBitmap : public CSharedBitmap
{
public:
    // No context when an extent is not positive or the depth is not 1, 8, 16, 24 or 32.
    CDIBBitmap(const Core::C2DSize& size, int bitsPerPixel);

    int GetBitsPerPixel() const override;

private:
    mutable int m_bitsPerPixel;
};

} // namespace Tavro::Graphics
