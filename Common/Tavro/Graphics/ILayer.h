#pragma once

#include "Platform/CoreGraphics/CGBase.h"
#include "Tavro/Core/C2DSize.h"

namespace Tavro::Graphics {

// An offscreen layer that draw surfaces can draw: a Core Graphics layer and its size.
// Nothing in the system makes one yet; the draw surface needs only these operations.
class ILayer
{
public:
    virtual CGLayerRef GetPlatformLayer() const = 0;
    virtual CGLayerRef GetPlatformLayer() = 0;
    virtual Core::C2DSize GetSize() const = 0;
    virtual ~ILayer() = default;
};

} // namespace Tavro::Graphics
