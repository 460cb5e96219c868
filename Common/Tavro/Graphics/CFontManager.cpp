/*
 * Shares one platform font per font key among its users, with a count per key. Entries sit in a
 * multimap under a hash of the face name. Find walks the entries of one hash and picks the one
 * with the same key, so sizes or styles of one face and colliding faces coexist. Acquire builds a
 * missing font through a temporary CFont, and Release erases the entry at count 0, which releases
 * the font.
 */
#include "Tavro/Graphics/CFontManager.h"

#include "Tavro/Graphics/CFont.h"
#include "Tavro/Graphics/CFontDescription.h"

namespace Tavro::Graphics {

struct CFontManager::CEntry
{
    CEntry(const IFontDescription& description, CTFontRef platformFont) : key(description), font(platformFont) {}
    ~CEntry()
    {
        if (font)
            CFRelease(font);
    }

    CFontDescription key;
    CTFontRef font;
    // The Acquire that creates the entry counts as the first.
    int count = 1;
};

namespace {

uint32_t HashFace(const char* face)
{
    uint32_t h = 0;
    for (const char* c = face; *c; ++c)
        h = 5 * h + uint32_t(uint8_t(*c));
    return h;
}

} // namespace

CFontManager::CFontManager() = default;

CFontManager::~CFontManager() = default;

CFontManager::Map::iterator CFontManager::Find(const IFontDescription& description)
{
    auto range = m_entries.equal_range(HashFace(description.GetFaceName()));
    for (auto it = range.first; it != range.second; ++it)
        if (IsSameFontKey(it->second->key, description))
            return it;
    return m_entries.end();
}

CFontManager::Map::const_iterator CFontManager::Find(const IFontDescription& description) const
{
    return const_cast<CFontManager*>(this)->Find(description);
}

CTFontRef CFontManager::Acquire(const IFontDescription& description)
{
    auto it = Find(description);
    if (it != m_entries.end())
    {
        ++it->second->count;
        return it->second->font;
    }
    CFont builder(description);
    // The entry takes over the reference; the temporary CFont has forgotten it and releases
    // nothing.
    CTFontRef font = builder.DetachPlatformFont();
    m_entries.emplace(HashFace(description.GetFaceName()), std::make_unique<CEntry>(description, font));
    return font;
}

void CFontManager::Release(const IFontDescription& description)
{
    auto it = Find(description);
    if (it == m_entries.end())
        return;
    if (--it->second->count == 0)
        m_entries.erase(it);
}

int CFontManager::GetCount(const IFontDescription& description) const
{
    auto it = Find(description);
    return it == m_entries.end() ? 0 : it->second->count;
}

CFontManager& GetSharedFontManager()
{
    static CFontManager manager;
    return manager;
}

} // namespace Tavro::Graphics
