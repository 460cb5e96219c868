/*
 * Keeps a vector of slot elements and passes drawing, size, transparency and hit queries to the
 * element at an index. A bounds check turns any out-of-range index into an empty slot. Filling a
 * slot makes new shares before the old element is replaced. Hit tests read the mouse mask's
 * brightness when a mask is present.
 */
#include "Tavro/Graphics/CImageCatalog.h"

#include "Tavro/Graphics/CAlphaImageElement.h"
#include "Tavro/Graphics/CNormalImageElement.h"
#include "Tavro/Graphics/IRGBPixelAccess.h"
#include "Tavro/Graphics/ISharedBitmap.h"
#include "Tavro/Graphics/ISharedImage.h"

namespace Tavro::Graphics {

namespace {

// 1/255 in single precision: brightness 51 lands just above a threshold of 0.2, 50 below.
constexpr float kPerLevel = 0.003921569f;

bool Inside(const Core::C2DPoint& p, const Core::C2DSize& size)
{
    return p.x >= 0 && p.y >= 0 && p.x < size.cx && p.y < size.cy;
}

} // namespace

CImageCatalog::CImageCatalog(int count)
{
    Resize(count);
}

CImageCatalog::~CImageCatalog() = default;

CImageElement* CImageCatalog::ElementAt(int index) const
{
    // Every query goes through this bounds check, so a negative index or one at or past GetCount
    // gives null.
    return index >= 0 && index < GetCount() ? m_elements[size_t(index)].get() : nullptr;
}

void CImageCatalog::Resize(int count)
{
    // A negative count is ignored. Growing adds empty slots; shrinking destroys the dropped
    // elements and their shares.
    if (count >= 0)
        m_elements.resize(size_t(count));
}

ISharedImage* CImageCatalog::GetImage(int index) const
{
    CImageElement* element = ElementAt(index);
    return element ? &element->GetImage() : nullptr;
}

void CImageCatalog::Fill(int index, std::unique_ptr<CImageElement> element)
{
    m_elements[size_t(index)] = std::move(element);
}

void CImageCatalog::SetNormalImage(int index, ISharedImage& image, ISharedBitmap* mouseMask)
{
    if (index < 0 || index >= GetCount())
        return;
    // The shares are made while the argument is built, before Fill replaces the old element, so
    // refilling a slot with its own picture still works.
    Fill(index, std::make_unique<CNormalImageElement>(image.Share(), mouseMask ? mouseMask->Share() : nullptr));
}

void CImageCatalog::SetAlphaImage(int index, ISharedImage& image, ISharedBitmap* mouseMask, unsigned char opacity)
{
    if (index < 0 || index >= GetCount())
        return;
    Fill(index, std::make_unique<CAlphaImageElement>(image.Share(), mouseMask ? mouseMask->Share() : nullptr, opacity));
}

void CImageCatalog::DrawImage(int index, IDrawSurface& surface, const Core::C2DRectangle& source,
                              const Core::C2DPoint& at)
{
    if (CImageElement* element = ElementAt(index))
        element->Draw(surface, source, at);
}

Core::C2DSize CImageCatalog::GetImageSize(int index) const
{
    CImageElement* element = ElementAt(index);
    return element ? element->GetImage().GetSize() : Core::C2DSize(0, 0);
}

bool CImageCatalog::IsTransparent(int index) const
{
    CImageElement* element = ElementAt(index);
    return element ? element->IsTransparent() : true;
}

bool CImageCatalog::IsSameImage(int index1, int index2) const
{
    CImageElement* a = ElementAt(index1);
    CImageElement* b = ElementAt(index2);
    // Compares the platform images, so two different shares of one holder count as the same
    // picture.
    return a && b && a->GetImage().GetPlatformImage() == b->GetImage().GetPlatformImage();
}

bool CImageCatalog::HitTest(int index, const Core::C2DPoint& point, const Core::C2DPoint& origin, float threshold) const
{
    CImageElement* element = ElementAt(index);
    if (!element)
        return false;
    const Core::C2DPoint local(point.x - origin.x, point.y - origin.y);
    ISharedBitmap* mask = element->GetMouseMask();
    if (!mask)
        return Inside(local, element->GetImage().GetSize());
    if (!Inside(local, mask->GetSize()))
        return false;
    std::unique_ptr<IRGBPixelAccess> access(mask->NewPixelAccess());
    // Without pixel access the pixel counts as black, and black misses any threshold of zero or
    // more.
    const CRGBColor pixel = access ? CRGBColor::Unpack(access->GetPixel(local)) : CRGBColor(0, 0, 0);
    // Green counts twice. For example, R 100, G 40, B 0 gives (100 + 80 + 0) / 4 = 45, and 45 *
    // kPerLevel is about 0.176, which misses a threshold of 0.2.
    const int brightness = (pixel.R + pixel.B + 2 * pixel.G) / 4;
    return float(brightness) * kPerLevel > threshold;
}

} // namespace Tavro::Graphics
