// The file-path attribute helpers of CSkinParser: attributes naming image, cursor and font
// files, with variant files (mouse-over, mask) found beside the base file.
#include "Tavro/SkinEngine/Language/CSkinParser.h"

#include "Tavro/Core/CFilePath.h"

namespace Tavro::SkinEngine {

using Tavro::Containers::IConstNamedAttributes;
using Tavro::Core::CCharString;

namespace {

// The concatenation of parts [from, to).
CCharString Join(const std::vector<const char*>& parts, size_t from, size_t to)
{
    CCharString text("");
    for (size_t i = from; i < to && i < parts.size(); ++i)
        text.Append(parts[i]);
    return text;
}

// Copies at most count parts into a std::vector and stops early at the end of parts, so the
// callers can build sub-ranges of it with iterators.
std::vector<const char*> ToVector(const CSkinParser::TNameParts& parts, int count)
{
    std::vector<const char*> result;
    for (int i = 0; i < count && i < parts.GetCount(); ++i)
        result.push_back(parts.GetAt(i));
    return result;
}

} // namespace

// Null only when the attribute is absent. A present value is appended to the root folder and
// normalised, and an empty string stands in when the path gives no buffer, so a non-null result
// means the attribute exists, not that the file does.
char* CSkinParser::ResolvePath(const IConstNamedAttributes& attributes, const char* name) const
{
    const char* value = attributes.GetAttribute(name);
    if (value == nullptr)
        return nullptr;
    Tavro::Core::CFilePath path(m_rootFolder.GetString());
    path.Append(value);
    path.Normalize();
    char* text = path.Detach();
    if (text == nullptr)
        text = CCharString("").Duplicate();
    return text;
}

char* CSkinParser::FindVariantFile(const IConstNamedAttributes& attributes, const std::vector<const char*>& parts)
{
    // Tries the longest attribute name first. For parts {"image", "_mouse", "_mask"} it tests the
    // file of "image_mouse_mask" as it is, then the file of "image_mouse" with "_mask" inserted,
    // then the file of "image" with "_mouse_mask" inserted ("big.png" gives "big_mouse_mask.png").
    // Absent attributes are skipped, and empty parts give null.
    for (size_t k = parts.size(); k-- > 0;)
    {
        const CCharString name = Join(parts, 0, k + 1);
        char* resolved = ResolvePath(attributes, name.GetString());
        if (resolved == nullptr)
            continue;
        Tavro::Core::CFilePath candidate;
        candidate.Adopt(resolved);
        candidate.InsertSuffix(Join(parts, k + 1, parts.size()).GetString());
        if (FileExists(candidate.GetPath()))
            return CCharString(candidate.GetPath()).Duplicate();
    }
    return nullptr;
}

char* CSkinParser::GetFilePathAttribute(const IConstNamedAttributes& attributes, const TNameParts& nameParts)
{
    const std::vector<const char*> parts = ToVector(nameParts, nameParts.GetCount());
    if (char* whole = ResolvePath(attributes, Join(parts, 0, parts.size()).GetString()))
        return whole;
    // Then drops trailing parts one at a time: with {"image", "_mouse"} and no "image_mouse"
    // attribute, i = 2 tries "big_mouse.png" and i = 1 tries the base file "big.png" itself, so
    // the result may be the file without any variant.
    for (size_t i = parts.size(); i >= 1; --i)
    {
        if (char* found = FindVariantFile(attributes, std::vector<const char*>(parts.begin(), parts.begin() + i)))
            return found;
    }
    return nullptr;
}

char* CSkinParser::GetVariantFilePathAttribute(const IConstNamedAttributes& attributes, const TNameParts& nameParts,
                                               const TNameParts& suffixParts)
{
    const std::vector<const char*> names = ToVector(nameParts, nameParts.GetCount());
    const std::vector<const char*> suffixes = ToVector(suffixParts, suffixParts.GetCount());
    CCharString whole = Join(names, 0, names.size());
    whole.Append(Join(suffixes, 0, suffixes.size()));
    if (char* found = ResolvePath(attributes, whole.GetString()))
        return found;
    // Every candidate keeps at least one suffix part. With names {"image"} and suffixes {"_mouse",
    // "_mask"}, i = 0 searches like FindVariantFile does over all three parts, and i = 1 searches
    // over "image" plus "_mask". With no suffixes, only the whole attribute is tried.
    for (size_t h = names.size(); h >= 1 && !suffixes.empty(); --h)
    {
        for (size_t i = 0; i < suffixes.size(); ++i)
        {
            std::vector<const char*> parts(names.begin(), names.begin() + h);
            parts.insert(parts.end(), suffixes.begin() + i, suffixes.end());
            if (char* variant = FindVariantFile(attributes, parts))
                return variant;
        }
    }
    return nullptr;
}

char* CSkinParser::GetFilePathAttributeWithSuffix(const IConstNamedAttributes& attributes, const char* name,
                                                  const char* attributeSuffix, const char* fileSuffix)
{
    CCharString suffixed(name);
    suffixed.Append(attributeSuffix);
    if (char* found = ResolvePath(attributes, suffixed.GetString()))
        return found;
    char* resolved = ResolvePath(attributes, name);
    if (resolved == nullptr)
        return nullptr;
    Tavro::Core::CFilePath path;
    path.Adopt(resolved);
    path.InsertSuffix(fileSuffix);
    return CCharString(path.GetPath()).Duplicate();
}

} // namespace Tavro::SkinEngine
