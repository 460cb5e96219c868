// Flat-colour pictures for the tests that draw images (catalogues, drawers, widgets).
#pragma once

#include "Tavro/Graphics/CDIBBitmap.h"
#include "Tavro/Graphics/CRGBColor.h"
#include "Tavro/Graphics/IAdaptedDrawSurface.h"
#include "Tavro/Graphics/ISharedImage.h"

#include <memory>

namespace Tavro::Test {

// A picture of size filled with color (a null picture for an empty size).
inline std::unique_ptr<Graphics::ISharedImage> FlatPicture(Core::C2DSize size,
                                                           Graphics::CRGBColor color = Graphics::CRGBColor(10, 20, 30))
{
    Graphics::CDIBBitmap bitmap(size, 32);
    {
        std::unique_ptr<Graphics::IAdaptedDrawSurface> s(bitmap.NewDrawSurface());
        if (s)
        {
            s->SetBrushColor(color);
            s->FillRectangle(Core::C2DRectangle(0, 0, size.cx, size.cy));
        }
    }
    std::unique_ptr<Graphics::IImage> image(bitmap.CreateImage());
    return std::unique_ptr<Graphics::ISharedImage>(dynamic_cast<Graphics::ISharedImage*>(image.release()));
}

} // namespace Tavro::Test
