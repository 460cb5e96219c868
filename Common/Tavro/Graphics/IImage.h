#pragma once

#include "Platform/CoreGraphics/CGBase.h"
#include "Tavro/Core/C2DSize.h"

namespace Tavro::Graphics {

// A decoded picture: a Core Graphics image, or none. Immutable. GUI thread.
class IImage
{
public:
    // Still owned by the image; null when it has none.
    virtual CGImageRef GetPlatformImage() const = 0;
    virtual CGImageRef GetPlatformImage() = 0;
    // (0, 0) without a platform image.
    virtual Core::C2DSize GetSize() const = 0;
    // 0 without a platform image.
    virtual int GetBitsPerPixel() const = 0;
    virtual ~IImage() = default;
};

} // namespace Tavro::Graphics
