/*
 * Implements the attribute map. Each name is copied into a new[] buffer that the map owns as its
 * key, and each value is held as a CCharString; lookups compare the name's text through CNameHash
 * and CCharEquals. Only SetAttribute allocates a key, and only for a name not yet present.
 * RemoveAttribute, Clear and the destructor free the keys. The typed reads all go through
 * GetAttribute, so a null or absent name gives their default.
 */
#include "Tavro/Containers/CNamedAttributes.h"

#include "Tavro/Containers/TStdConstValueIterator.h"
#include "Tavro/Core/CFilePath.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace Tavro::Containers {

using Tavro::Core::CCharString;

// Each byte enters sign-extended, so bytes above 127 subtract; for "ab" the steps are h = 97, then
// 5 * 97 + 98 = 583.
size_t CNamedAttributes::CNameHash::operator()(const char* name) const
{
    uint64_t h = 0;
    for (const char* p = name; *p != '\0'; ++p)
        h = 5 * h + static_cast<uint64_t>(static_cast<int64_t>(static_cast<int8_t>(*p)));
    return static_cast<size_t>(h);
}

// Asks for at least 100 buckets up front, so small maps grow without rehashing.
CNamedAttributes::CNamedAttributes() : m_map(100)
{
}

CNamedAttributes::CNamedAttributes(const CNamedAttributes& other) : INamedAttributes(), m_map(100)
{
    CopyFrom(other);
}

CNamedAttributes::CNamedAttributes(const IConstNamedAttributes& other) : m_map(100)
{
    CopyFrom(other);
}

CNamedAttributes::~CNamedAttributes()
{
    Clear();
}

void CNamedAttributes::CopyFrom(const IConstNamedAttributes& other)
{
    std::unique_ptr<TIConstValueIterator<const char*>> names(other.CreateNamesIterator());
    std::unique_ptr<TIConstValueIterator<const char*>> values(other.CreateValuesIterator());
    if (!names || !values)
        return;
    // Names and values are taken pairwise in step, and copying stops when either iterator ends; a
    // null iterator copies nothing.
    for (names->First(), values->First(); !names->IsEnd() && !values->IsEnd(); names->Next(), values->Next())
        SetAttribute(names->GetValue(), values->GetValue());
}

const char* CNamedAttributes::GetAttribute(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    const auto found = m_map.find(name);
    return found == m_map.end() ? nullptr : found->second.GetString();
}

TIConstValueIterator<const char*>* CNamedAttributes::CreateNamesIterator() const
{
    return new TStdConstValueIterator<const char*, CMap, CNameAccess>(m_map);
}

TIConstValueIterator<const char*>* CNamedAttributes::CreateValuesIterator() const
{
    return new TStdConstValueIterator<const char*, CMap, CValueAccess>(m_map);
}

void CNamedAttributes::SetAttribute(const char* name, const char* value)
{
    if (name == nullptr)
        return;
    // A null value is stored as empty text, so GetAttribute later returns "" and not null for this
    // name.
    const char* text = value != nullptr ? value : "";
    const auto found = m_map.find(name);
    if (found != m_map.end())
    {
        // An existing name keeps its key buffer: nothing is allocated and the key pointer stays
        // the same.
        found->second.Assign(text);
        return;
    }
    // The length includes the terminator, so the key copy is a complete C string.
    const size_t length = std::strlen(name) + 1;
    char* key = new char[length];
    std::memcpy(key, name, length);
    m_map.emplace(key, CCharString(text));
}

void CNamedAttributes::RemoveAttribute(const char* name)
{
    if (name == nullptr)
        return;
    const auto found = m_map.find(name);
    if (found == m_map.end())
        return;
    // The key pointer is saved before erase destroys the entry, and it is freed only after the map
    // no longer refers to it.
    const char* key = found->first;
    m_map.erase(found);
    delete[] key;
}

void CNamedAttributes::Clear()
{
    // The keys are freed before clear(), which would otherwise drop the only pointers to them.
    for (auto& entry : m_map)
        delete[] entry.first;
    m_map.clear();
}

int CNamedAttributes::GetIntAttribute(const char* name, int defaultValue) const
{
    const char* text = GetAttribute(name);
    int value = 0;
    // A zero result from the parser means no digit was read, so the default is returned.
    if (text == nullptr || CCharString::ParseInt(text, value, 10) == 0)
        return defaultValue;
    return value;
}

float CNamedAttributes::GetFloatAttribute(const char* name, float defaultValue) const
{
    const char* text = GetAttribute(name);
    double value = 0.0;
    if (text == nullptr || CCharString::ParseDouble(text, value) == 0)
        return defaultValue;
    return static_cast<float>(value);
}

CNamedAttributes::CColor CNamedAttributes::GetColorAttribute(const char* name, const CColor& defaultColor) const
{
    const char* text = GetAttribute(name);
    if (text == nullptr || std::strchr(text, '#') == nullptr)
        return defaultColor;
    // The number starts at the second character wherever the "#" is, as stored skins expect.
    const unsigned long rgb = std::strtoul(text + 1, nullptr, 16);
    CColor color;
    // "#FF8000" gives rgb 0xFF8000, which splits into red 255, green 128 and blue 0; higher bits
    // beyond 24 are masked off.
    color.r = static_cast<uint8_t>((rgb >> 16) & 0xFFu);
    color.g = static_cast<uint8_t>((rgb >> 8) & 0xFFu);
    color.b = static_cast<uint8_t>(rgb & 0xFFu);
    return color;
}

char* CNamedAttributes::GetPathAttribute(const char* name, const char* baseFolder) const
{
    const char* text = GetAttribute(name);
    if (text == nullptr)
        return nullptr;
    Tavro::Core::CFilePath path(baseFolder);
    path.Append(text);
    path.Normalize();
    char* result = path.Detach();
    // A present attribute always yields a delete[]-able text; an empty one replaces a null detach.
    if (result == nullptr)
    {
        result = new char[1];
        result[0] = '\0';
    }
    return result;
}

bool CNamedAttributes::IsAttributeEqual(const char* name, const char* text) const
{
    const char* value = GetAttribute(name);
    return value != nullptr && text != nullptr && std::strcmp(value, text) == 0;
}

bool CNamedAttributes::SubstituteVariables(const IConstNamedAttributes& dictionary, CCharString& text, char delimiter)
{
    int32_t b = text.Find(delimiter, 0);
    if (b < 0)
        return false;

    const int32_t length = text.GetLength();
    const char* source = text.GetString();
    CCharString output("");
    CCharString name;
    int32_t copied = 0;
    bool replaced = false;
    // Trace for "$u$x$" with x = 1: b = 0 and c = 2, and "u" is absent, so b becomes 2. Then c = 4
    // and "x" is found, so "$u" and "1" are appended and copied becomes 5. The next Find fails,
    // nothing remains to copy, and the result is "$u1".
    for (;;)
    {
        const int32_t c = text.Find(delimiter, b + 1);
        // Find counts the terminator position as a match for NUL only; a delimiter is never
        // NUL here, so c is a real closing delimiter or -1.
        if (c < 0 || c >= length)
            break;
        name.Clear();
        name.AppendChars(source + b + 1, c - b - 1);
        if (const char* value = dictionary.GetAttribute(name.GetString()))
        {
            // A reference that opens on the previous one's closing delimiter has nothing
            // between them (b is then below copied).
            if (b > copied)
                output.AppendChars(source + copied, b - copied);
            output.Append(value);
            replaced = true;
            copied = c + 1;
        }
        b = c;
    }
    // Without any replacement, text is left untouched and the caller is told nothing changed.
    if (!replaced)
        return false;
    output.AppendChars(source + copied, length - copied);
    text = output;
    return true;
}

bool CNamedAttributes::SubstituteVariablesInValues(INamedAttributes& target, char delimiter) const
{
    std::unique_ptr<TIConstValueIterator<const char*>> names(target.CreateNamesIterator());
    std::unique_ptr<TIConstValueIterator<const char*>> values(target.CreateValuesIterator());
    if (!names || !values)
        return false;
    bool changed = false;
    // One buffer is reused for every value; it is reassigned before each substitution, so a failed
    // one leaves no trace.
    CCharString value;
    for (names->First(), values->First(); !names->IsEnd() && !values->IsEnd(); names->Next(), values->Next())
    {
        value.Assign(values->GetValue());
        if (SubstituteVariables(*this, value, delimiter))
        {
            // Changing the value of an existing name leaves the iterators valid.
            target.SetAttribute(names->GetValue(), value.GetString());
            changed = true;
        }
    }
    return changed;
}

} // namespace Tavro::Containers
