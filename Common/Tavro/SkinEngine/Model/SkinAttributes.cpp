/*
 * Maps attribute text to integer codes by scanning small keyword tables; the readers share one
 * lookup helper that falls back to a caller-given default.
 */
#include "Tavro/SkinEngine/Model/SkinAttributes.h"

#include <cstring>

#include "Tavro/Containers/IConstNamedAttributes.h"

namespace Tavro::SkinEngine::SkinAttributes {

namespace {
// One keyword and the code it yields.
struct SKeyword
{
    const char* text;
    int code;
};

int Lookup(const Containers::IConstNamedAttributes& attributes, const char* name, const SKeyword* keywords, int count,
           int defaultCode)
{
    // A null name skips the attribute query and yields the default, just as an absent attribute
    // does.
    const char* text = name == nullptr ? nullptr : attributes.GetAttribute(name);
    if (text == nullptr)
        return defaultCode;
    // Linear scan in table order; the first exact strcmp match returns its code.
    for (int i = 0; i < count; ++i)
    {
        if (std::strcmp(text, keywords[i].text) == 0)
            return keywords[i].code;
    }
    return defaultCode;
}
} // namespace

int ReadParamType(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    static const SKeyword kTypes[] = {{"boolean", 0}, {"integer", 1}, {"enumeration", 1}};
    // The count passed must match the table length; "enumeration" is the third entry and gives 1,
    // the same as "integer".
    return Lookup(attributes, name, kTypes, 3, 2);
}

int ReadResponseCurve(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    static const SKeyword kCurves[] = {{"log3", 0}, {"log2", 1},   {"log1", 2},  {"square_root", 4}, {"log", 5},
                                       {"exp", 7},  {"square", 8}, {"exp1", 10}, {"exp2", 11},       {"exp3", 12}};
    // Example: "exp2" is the ninth entry and returns 11, while "Exp2" matches nothing and returns
    // 6.
    return Lookup(attributes, name, kCurves, 10, 6);
}

bool IsAttributeEqual(const Containers::IConstNamedAttributes& attributes, const char* name, const char* text)
{
    // An absent attribute never equals text, not even an empty text.
    const char* value = attributes.GetAttribute(name);
    return value != nullptr && std::strcmp(value, text) == 0;
}

} // namespace Tavro::SkinEngine::SkinAttributes
