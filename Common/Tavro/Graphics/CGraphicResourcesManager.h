#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace Tavro::Graphics {

class ISharedBitmap;
class ISharedImage;

// Loads each picture file of a skin once and hands out shares of it: plain pictures, pictures
// combined with a mask file (key "path<+>mask"), and 8-bit grey mouse-mask bitmaps. Pictures
// that fail to load are remembered as absent until ReleaseResources(true). Everything handed
// out is a new share owned by the caller. Empty paths give null and no entry. GUI thread only.
class CGraphicResourcesManager
{
public:
    CGraphicResourcesManager();
    CGraphicResourcesManager(const CGraphicResourcesManager&) = delete;
    CGraphicResourcesManager& operator=(const CGraphicResourcesManager&) = delete;
    virtual ~CGraphicResourcesManager();

    ISharedImage* GetImage(const char* path);
    // The picture with the mask's brightness as its alpha; the plain picture (and *maskMissing
    // true) when the mask does not load; null when the picture does not.
    ISharedImage* GetMaskedImage(const char* path, const char* maskPath, bool* maskMissing);
    // GetImage without a mask path; otherwise the masked picture, cached under the composed key
    // unless the mask was missing (then every request tries again).
    ISharedImage* GetComposedResource(const char* path, const char* maskPath);
    // The picture drawn into an 8-bit grey bitmap of its size, rendered once per path.
    ISharedBitmap* GetMaskBitmap(const char* path);
    // all: forget everything, absent pictures included. Otherwise only what no caller shares.
    void ReleaseResources(bool all);

private:
    std::unordered_map<std::string, std::unique_ptr<ISharedBitmap>> m_bitmaps;
    // Null for a picture that failed to load.
    std::unordered_map<std::string, std::unique_ptr<ISharedImage>> m_images;
};

} // namespace Tavro::Graphics
