#pragma once

#include "Tavro/Containers/INamedAttributes.h"
#include "Tavro/Core/CCharString.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace Tavro::Containers {

// An attribute map: a hash map from a private copy of each name to its value. The skin parser
// fills one per element and per set of variables; handlers read the attributes as text,
// numbers, colours, paths or flags. Iteration order is the hash map's and means nothing.
//
// Number parsing (GetIntAttribute, GetFloatAttribute) uses the process's current C locale,
// as CCharString does. Not synchronised: one thread at a time.
class CNamedAttributes : public INamedAttributes
{
public:
    // A colour of three bytes: red, green, blue.
    struct CColor
    {
        uint8_t r = 0;
        uint8_t g = 0;
        uint8_t b = 0;
        bool operator==(const CColor& o) const { return r == o.r && g == o.g && b == o.b; }
    };

    CNamedAttributes();
    // Copies every pair.
    CNamedAttributes(const CNamedAttributes& other);
    explicit CNamedAttributes(const IConstNamedAttributes& other);
    ~CNamedAttributes() override;

    CNamedAttributes& operator=(const CNamedAttributes&) = delete;

    // ----- IConstNamedAttributes / INamedAttributes --------------------------------------
    const char* GetAttribute(const char* name) const override;
    TIConstValueIterator<const char*>* CreateNamesIterator() const override;
    TIConstValueIterator<const char*>* CreateValuesIterator() const override;
    void SetAttribute(const char* name, const char* value) override;
    void RemoveAttribute(const char* name) override;
    void Clear() override;

    // ----- Typed reads ---------------------------------------------------------------------
    // Base-10 integer (leading blanks and a sign allowed, trailing characters ignored:
    // "12px" is 12); the default when absent or when no digit could be read.
    int GetIntAttribute(const char* name, int defaultValue) const;
    // Decimal number (strtod, current C locale) narrowed to float; the default when absent or
    // unreadable.
    float GetFloatAttribute(const char* name, float defaultValue) const;
    // "#RRGGBB": the hexadecimal number after the first character, with red in bits 16-23,
    // green in 8-15, blue in 0-7 ("#80" is blue 128). The default when absent or without "#".
    CColor GetColorAttribute(const char* name, const CColor& defaultColor) const;
    // baseFolder + "/" + value, normalised ("/skins/" and "img//a.png" give
    // "/skins/img/a.png"; a value beginning with "/" is still appended). A new[] text that the
    // caller frees with delete[]; null when absent.
    char* GetPathAttribute(const char* name, const char* baseFolder) const;
    // The name is present and its value equals text exactly.
    bool IsAttributeEqual(const char* name, const char* text) const;

    // ----- Variables -----------------------------------------------------------------------
    // Replaces every delimiter + name + delimiter in text whose name the dictionary holds by
    // its value, left to right, without rescanning inserted values. A name the dictionary
    // lacks stays as written, and its closing delimiter may open the next reference ("$u$x$"
    // with x = 1 gives "$u1"); "$$" looks up the empty name. True when something was replaced.
    static bool SubstituteVariables(const IConstNamedAttributes& dictionary, Tavro::Core::CCharString& text,
                                    char delimiter);
    // With this map as the dictionary, substitutes in every value of target and writes back
    // the values that changed. True when at least one changed.
    bool SubstituteVariablesInValues(INamedAttributes& target, char delimiter) const;

private:
    struct CNameHash
    {
        size_t operator()(const char* name) const;
    };
    using CMap = std::unordered_map<const char*, Tavro::Core::CCharString, CNameHash, Tavro::Core::CCharEquals>;
    struct CNameAccess
    {
        static const char* Get(const CMap::value_type& entry) { return entry.first; }
    };
    struct CValueAccess
    {
        static const char* Get(const CMap::value_type& entry) { return entry.second.GetString(); }
    };

    void CopyFrom(const IConstNamedAttributes& other);

    // Keys are new char[] copies owned by the map.
    CMap m_map;
};

} // namespace Tavro::Containers
