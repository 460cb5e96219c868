#pragma once

#include <cstring>

namespace Tavro::DataModel::Objects {

// A private copy of a text made with array new, or null for a null text. The descriptions
// that keep plain character arrays (parameter and product descriptions) release it with
// array delete.
inline char* CopyText(const char* text)
{
    if (text == nullptr)
        return nullptr;
    const size_t size = std::strlen(text) + 1;
    char* copy = new char[size];
    std::memcpy(copy, text, size);
    return copy;
}

// Replaces *slot with a copy of text. The copy is made before the old text is released, so
// text may be the stored text itself (SetName(GetName())).
inline void ReplaceText(char*& slot, const char* text)
{
    char* copy = CopyText(text);
    delete[] slot;
    slot = copy;
}

} // namespace Tavro::DataModel::Objects
