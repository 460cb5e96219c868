/*
 * Measures text on the caller's surface or, when none is given, on a surface over a scratch 2 x 2
 * bitmap, selecting the given font inside a saved state.
 */
#include "Tavro/Graphics/MeasureText.h"

#include "Tavro/Graphics/CDIBBitmap.h"
#include "Tavro/Graphics/IAdaptedDrawSurface.h"
#include "Tavro/Graphics/IFont.h"

#include <memory>

namespace Tavro::Graphics {

Core::C2DSize MeasureText(const char* text, const CTextFormat& format, int maxWidth, const IFont* font,
                          IDrawSurface* surface)
{
    CDIBBitmap bitmap(Core::C2DSize(2, 2), 32);
    // own is declared after bitmap, so the surface it holds is destroyed before the bitmap under
    // it.
    std::unique_ptr<IDrawSurface> own;
    if (!surface)
    {
        own.reset(bitmap.NewDrawSurface());
        surface = own.get();
    }
    if (!surface)
        return Core::C2DSize();
    surface->SaveState();
    if (font)
        surface->SelectFont(*font);
    const Core::C2DSize size = surface->GetTextExtent(text, format, maxWidth);
    surface->RestoreState();
    return size;
}

} // namespace Tavro::Graphics
