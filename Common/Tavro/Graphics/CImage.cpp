/*
 * Reads the Core Graphics image out of the shared holder to answer size and bit-depth queries.
 * Destruction drops this object's share of the holder.
 */
#include "Tavro/Graphics/CImage.h"

#include "Tavro/Graphics/CPlatformObjectHolder.h"
#include "Tavro/Graphics/CoreGraphicsUtilities.h"

namespace Tavro::Graphics {

CGImageRef CImage::GetPlatformImage() const
{
    // The holder stores an untyped reference, which is cast back to an image here.
    return static_cast<CGImageRef>(const_cast<void*>(m_holder->GetObject()));
}

CGImageRef CImage::GetPlatformImage()
{
    return static_cast<CGImageRef>(const_cast<void*>(m_holder->GetObject()));
}

Core::C2DSize CImage::GetSize() const
{
    return GetImageSize(GetPlatformImage());
}

int CImage::GetBitsPerPixel() const
{
    return GetImageBitsPerPixel(GetPlatformImage());
}

CImage::~CImage()
{
    m_holder->Release();
}

} // namespace Tavro::Graphics
