/*
 * Caches images and mask bitmaps by path and hands each caller its own share of a cached object.
 * GetImage loads through LoadPlatformImage and keeps one share in m_images. GetComposedResource
 * caches masked images in the same map under "path<+>mask". GetMaskBitmap draws a cached image
 * into a new bitmap kept in m_bitmaps. ReleaseResources drops either everything or only the
 * entries that the cache alone still shares.
 */
#include "Tavro/Graphics/CGraphicResourcesManager.h"

#include "Tavro/Graphics/CDIBBitmap.h"
#include "Tavro/Graphics/CSharedImage.h"
#include "Tavro/Graphics/ImageLoading.h"

namespace Tavro::Graphics {

namespace {

constexpr size_t kInitialEntries = 100;

bool IsEmpty(const char* path)
{
    return !path || !*path;
}

// A share of the cached object, or null for an absent one.
template <class T>
T* ShareOf(const std::unique_ptr<T>& cached)
{
    // A new share for each call, owned by the caller.
    return cached ? cached->Share() : nullptr;
}

// Drops the entries that no caller shares any more.
template <class Map>
void ReleaseUnshared(Map& map)
{
    for (auto it = map.begin(); it != map.end();)
    {
        // A count of 1 is taken as the cache's own share. Null entries from failed loads are kept.
        if (it->second && it->second->GetShareCount() == 1)
            it = map.erase(it);
        else
            ++it;
    }
}

} // namespace

CGraphicResourcesManager::CGraphicResourcesManager()
{
    m_bitmaps.reserve(kInitialEntries);
    m_images.reserve(kInitialEntries);
}

CGraphicResourcesManager::~CGraphicResourcesManager()
{
    ReleaseResources(true);
}

ISharedImage* CGraphicResourcesManager::GetImage(const char* path)
{
    if (IsEmpty(path))
        return nullptr;
    auto it = m_images.find(path);
    if (it != m_images.end())
        return ShareOf(it->second);
    CGImageRef loaded = LoadPlatformImage(path);
    if (!loaded)
    {
        // A failed load is cached as null, so later calls return null without loading again until
        // ReleaseResources(true).
        m_images.emplace(path, nullptr);
        return nullptr;
    }
    auto* image = new CSharedImage(loaded);
    // The caller receives image itself, and the cache keeps a further share of it.
    m_images.emplace(path, std::unique_ptr<ISharedImage>(image->Share()));
    return image;
}

ISharedImage* CGraphicResourcesManager::GetMaskedImage(const char* path, const char* maskPath, bool* maskMissing)
{
    *maskMissing = false;
    // maskMissing must be writable; it stays false when the main image is missing. The local
    // shares are deleted on return, leaving only the result to the caller.
    std::unique_ptr<ISharedImage> image(GetImage(path));
    if (!image)
        return nullptr;
    std::unique_ptr<ISharedImage> mask(GetImage(maskPath));
    if (!mask)
    {
        *maskMissing = true;
        return image.release();
    }
    return CreateMaskedImage(*image, *mask);
}

ISharedImage* CGraphicResourcesManager::GetComposedResource(const char* path, const char* maskPath)
{
    if (IsEmpty(maskPath))
        return GetImage(path);
    if (IsEmpty(path))
        return nullptr;
    const std::string key = std::string(path) + "<+>" + maskPath;
    auto it = m_images.find(key);
    if (it != m_images.end())
        return ShareOf(it->second);
    bool maskMissing = false;
    ISharedImage* result = GetMaskedImage(path, maskPath, &maskMissing);
    // A missing mask is not cached, so a later call tries the mask again. A missing image is
    // cached as null under the composed key.
    if (!maskMissing)
        m_images.emplace(key, std::unique_ptr<ISharedImage>(result ? result->Share() : nullptr));
    return result;
}

ISharedBitmap* CGraphicResourcesManager::GetMaskBitmap(const char* path)
{
    if (IsEmpty(path))
        return nullptr;
    auto it = m_bitmaps.find(path);
    if (it != m_bitmaps.end())
        return ShareOf(it->second);
    std::unique_ptr<ISharedImage> image(GetImage(path));
    // Nothing is recorded in m_bitmaps for a failed load; GetImage has already cached the null
    // image under path.
    if (!image)
        return nullptr;
    auto* bitmap = new CDIBBitmap(image->GetSize(), 1);
    DrawImageIntoBitmap(*image, *bitmap, Core::C2DPoint(0, 0));
    m_bitmaps.emplace(path, std::unique_ptr<ISharedBitmap>(bitmap->Share()));
    return bitmap;
}

void CGraphicResourcesManager::ReleaseResources(bool all)
{
    // Everything goes, shared or not, null entries included; the destructor relies on this.
    if (all)
    {
        m_bitmaps.clear();
        m_images.clear();
        return;
    }
    ReleaseUnshared(m_bitmaps);
    ReleaseUnshared(m_images);
}

} // namespace Tavro::Graphics
