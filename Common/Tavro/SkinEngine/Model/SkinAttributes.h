#pragma once

namespace Tavro::Containers {
class IConstNamedAttributes;
}

namespace Tavro::SkinEngine::SkinAttributes {

// The readers that turn the text of one skin attribute into a code, shared by the model
// factory, the skin UI builder and the plug-in GUI so that each value is written the same
// way throughout the skin language. name is the full attribute name (any prefix included).
// A keyword matches only when the text equals it exactly (case-sensitive, no trimming); an
// absent attribute, an empty text and any other text give the default, silently.
//
// The attribute is present and its whole text equals text (case-sensitive, no trimming).
bool IsAttributeEqual(const Containers::IConstNamedAttributes& attributes, const char* name, const char* text);

// "boolean" 0, "integer" and "enumeration" 1, otherwise 2 (continuous).
int ReadParamType(const Containers::IConstNamedAttributes& attributes, const char* name);

// "log3" 0, "log2" 1, "log1" 2, "square_root" 4, "log" 5, "exp" 7, "square" 8, "exp1" 10,
// "exp2" 11, "exp3" 12, otherwise 6 (linear). Kinds 3 and 9 have no keyword.
int ReadResponseCurve(const Containers::IConstNamedAttributes& attributes, const char* name);

} // namespace Tavro::SkinEngine::SkinAttributes
