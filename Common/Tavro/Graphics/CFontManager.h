#pragma once

#include "Platform/CoreText/CTFont.h"

#include <memory>
#include <unordered_map>

namespace Tavro::Graphics {

class CFontDescription;
class IFontDescription;

// The cache of platform fonts shared by font key (IsSameFontKey), counted per Acquire. Entries
// are hashed on the face name alone. A null platform font (a face that cannot be named) is
// cached like any other. GUI thread only.
class CFontManager
{
public:
    CFontManager();
    CFontManager(const CFontManager&) = delete;
    CFontManager& operator=(const CFontManager&) = delete;
    // Releases the fonts still cached.
    virtual ~CFontManager();

    // The platform font for description's key, made on the first Acquire of that key. Not
    // retained for the caller: valid until the matching Release brings the count to 0.
    virtual CTFontRef Acquire(const IFontDescription& description);
    // Balances one Acquire of the same key; nothing for a key that is not cached.
    virtual void Release(const IFontDescription& description);

    // How many Acquires of description's key are not yet released (0 when not cached).
    int GetCount(const IFontDescription& description) const;

private:
    struct CEntry;
    using Map = std::unordered_multimap<uint32_t, std::unique_ptr<CEntry>>;

    Map::iterator Find(const IFontDescription& description);
    Map::const_iterator Find(const IFontDescription& description) const;

    Map m_entries;
};

// The process's font cache (made on first use).
CFontManager& GetSharedFontManager();

} // namespace Tavro::Graphics
