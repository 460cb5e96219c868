#pragma once

#include "Tavro/Core/C2DPoint.h"
#include "Tavro/Core/C2DRectangle.h"
#include "Tavro/Core/C2DSize.h"

#include <memory>
#include <vector>

namespace Tavro::Graphics {

class CImageElement;
class IDrawSurface;
class ISharedBitmap;
class ISharedImage;

// Numbered picture slots (0 to count - 1), each empty or holding an element with shares of a
// picture and an optional mouse mask. Indices outside the slots (negative ones included) fill,
// draw and hit nothing. GUI thread only.
class CImageCatalog
{
public:
    explicit CImageCatalog(int count);
    CImageCatalog(const CImageCatalog&) = delete;
    CImageCatalog& operator=(const CImageCatalog&) = delete;
    virtual ~CImageCatalog();

    int GetCount() const { return int(m_elements.size()); }
    // The picture of a filled slot, still owned by the catalog; null for an empty one.
    ISharedImage* GetImage(int index) const;
    // Fill the slot with shares of image and mouseMask (the caller keeps its own; the slot's own
    // picture may be given).
    void SetNormalImage(int index, ISharedImage& image, ISharedBitmap* mouseMask);
    void SetAlphaImage(int index, ISharedImage& image, ISharedBitmap* mouseMask, unsigned char opacity);

    // The part of source inside the slot's picture, its top-left corner at `at`.
    void DrawImage(int index, IDrawSurface& surface, const Core::C2DRectangle& source, const Core::C2DPoint& at);
    // (0, 0) for an empty slot.
    Core::C2DSize GetImageSize(int index) const;
    // True for an empty slot.
    bool IsTransparent(int index) const;
    // Both slots filled with the same platform picture.
    bool IsSameImage(int index1, int index2) const;
    // Whether point - origin hits the slot: a mouse-mask pixel brighter than threshold (0 to 1),
    // or without a mask a point inside the picture.
    bool HitTest(int index, const Core::C2DPoint& point, const Core::C2DPoint& origin, float threshold) const;

protected:
    CImageElement* ElementAt(int index) const;
    void Resize(int count);

private:
    void Fill(int index, std::unique_ptr<CImageElement> element);

    std::vector<std::unique_ptr<CImageElement>> m_elements;
};

} // namespace Tavro::Graphics
