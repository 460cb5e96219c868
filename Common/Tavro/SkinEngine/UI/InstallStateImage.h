#pragma once

#include "Tavro/Graphics/ISharedBitmap.h"
#include "Tavro/Graphics/ISharedImage.h"

#include <memory>

namespace Tavro::SkinEngine {

// Puts one loaded state image of a skin element at position index of target's images (a
// CImageCatalog or a graphic with the same SetAlphaImage and SetNormalImage): with a mask
// (withMask) as an alpha image drawn at opacity 255, otherwise as a normal image, both with
// the mouse mask (may be null). The target takes shares of its own; the installer's image
// and mouse mask are released when it returns. Without an image nothing changes, the mouse
// mask is released and the answer is false. An index outside the target's slots changes
// nothing (the target ignores it). The index is the widget state: 0 disabled, 1 normal,
// 2 focused, 3 mouse over, 4 pushed. GUI thread.
template <class TTarget>
bool InstallStateImage(TTarget& target, int index, std::unique_ptr<Graphics::ISharedImage> image,
                       std::unique_ptr<Graphics::ISharedBitmap> mouseMask, bool withMask)
{
    if (!image)
        return false;
    if (withMask)
        target.SetAlphaImage(index, *image, mouseMask.get(), 255);
    else
        target.SetNormalImage(index, *image, mouseMask.get());
    return true;
}

} // namespace Tavro::SkinEngine
