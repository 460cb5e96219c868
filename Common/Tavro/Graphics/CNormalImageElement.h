#pragma once

#include "Tavro/Graphics/CImageElement.h"

namespace Tavro::Graphics {

// An opaque catalog picture, drawn as it is.
class CNormalImageElement : public CImageElement
{
public:
    using CImageElement::CImageElement;

    bool IsTransparent() override { return false; }

protected:
    void DrawPart(IDrawSurface& surface, const Core::C2DPoint& from, const Core::C2DPoint& at,
                  const Core::C2DSize& size) override;
};

} // namespace Tavro::Graphics
