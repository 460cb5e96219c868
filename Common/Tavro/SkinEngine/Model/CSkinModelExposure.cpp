/*
 * Decides which ids of a skin model are exposed. Expose sorts each entry into an exact-id set or a
 * wildcard-pattern set. IsExposed checks the exact set first and then tries every pattern. The
 * typed queries combine that answer for an id and for suffixed parts of it into bit flags.
 */
#include "Tavro/SkinEngine/Model/CSkinModelExposure.h"

namespace Tavro::SkinEngine {

namespace {
// Initial bucket count of the exact-id hash set.
constexpr size_t kIdBuckets = 100;
}

CSkinModelExposure::CSkinModelExposure() : m_ids(kIdBuckets)
{
}

void CSkinModelExposure::Expose(const char* text)
{
    // Wildcard text goes to the patterns, which IsExposed scans one by one; other text is stored
    // as an exact id, with null stored as "".
    if (Core::CCharString::HasWildcards(text))
        m_patterns.insert(Core::CCharString(text));
    else
        m_ids.insert(Core::CCharString(text == nullptr ? "" : text));
}

bool CSkinModelExposure::IsExposed(const char* id) const
{
    const char* key = id == nullptr ? "" : id;
    // The hash lookup answers most ids without touching the patterns.
    if (m_ids.find(Core::CCharString(key)) != m_ids.end())
        return true;
    for (const Core::CCharString& pattern : m_patterns)
    {
        if (Core::CCharString::MatchWildcards(key, pattern.GetString(), true, '\0'))
            return true;
    }
    return false;
}

bool CSkinModelExposure::IsPartExposed(const char* id, const char* suffix) const
{
    Core::CCharString part(id == nullptr ? "" : id);
    part.Append(suffix);
    return IsExposed(part.GetString());
}

int CSkinModelExposure::GetExposure(const char* id) const
{
    return IsExposed(id) ? 1 : 0;
}

int CSkinModelExposure::GetParamExposure(const char* id) const
{
    struct SPart
    {
        const char* suffix;
        int flag;
    };
    static constexpr SPart kParts[] = {{".info", 2}, {".default", 4}, {".min", 8}, {".max", 16}};
    // Bit 1 is the id itself; each exposed part adds its bit. For example, exposing "gain" and
    // "gain.min" gives 1 | 8 = 9.
    int flags = GetExposure(id);
    for (const SPart& part : kParts)
    {
        if (IsPartExposed(id, part.suffix))
            flags |= part.flag;
    }
    return flags;
}

int CSkinModelExposure::GetCurveExposure(const char* id) const
{
    // Bit 2 is set when either axis info part is exposed; there are no default, min or max bits
    // here.
    const bool info = IsPartExposed(id, ".x_info") || IsPartExposed(id, ".y_info");
    return GetExposure(id) | (info ? 2 : 0);
}

int CSkinModelExposure::GetSurfaceExposure(const char* id) const
{
    // Same as for curves, with a third axis.
    const bool info = IsPartExposed(id, ".x_info") || IsPartExposed(id, ".y_info") || IsPartExposed(id, ".z_info");
    return GetExposure(id) | (info ? 2 : 0);
}

} // namespace Tavro::SkinEngine
