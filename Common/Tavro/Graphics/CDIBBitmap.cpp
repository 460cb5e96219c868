#include "Tavro/Graphics/CDIBBitmap.h"

#include "Tavro/Graphics/CoreGraphicsUtilities.h"

namespace Tavro::Graphics {

CDIBBitmap::CDIBBitmap(const Core::C2DSize& size, int bitsPerPixel)
    : CSharedBitmap(CreateFlippedBitmapContext(size, bitsPerPixel)),
      m_bitsPerPixel(bitsPerPixel)
{
}

int CDIBBitmap::GetBitsPerPixel() const
{
    // The context's depth wins (24 is stored as 32, 1 as 8); without one, the requested depth,
    // so that a later SetSize makes a context of that depth.
    if (GetPlatformContext())
        m_bitsPerPixel = GetBitmapContextBitsPerPixel(GetPlatformContext());
    return m_bitsPerPixel;
}

} // namespace Tavro::Graphics
