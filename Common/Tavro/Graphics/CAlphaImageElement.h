#pragma once

#include "Tavro/Graphics/CImageElement.h"

namespace Tavro::Graphics {

// A catalog picture drawn with an opacity (255 opaque); always counts as transparent.
class CAlphaImageElement : public CImageElement
{
public:
    CAlphaImageElement(ISharedImage* image, ISharedBitmap* mouseMask, unsigned char opacity)
        : CImageElement(image, mouseMask),
          m_opacity(opacity)
    {
    }

    bool IsTransparent() override { return true; }

protected:
    void DrawPart(IDrawSurface& surface, const Core::C2DPoint& from, const Core::C2DPoint& at,
                  const Core::C2DSize& size) override;

private:
    unsigned char m_opacity;
};

} // namespace Tavro::Graphics
