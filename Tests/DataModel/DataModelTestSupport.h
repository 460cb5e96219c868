#pragma once

#include <string>

#include "Tavro/DataModel/Objects/IParamValueToText.h"

namespace DataModelTest {

// The text of a formatter as a std::string; releases the formatter's array.
inline std::string Text(const Tavro::DataModel::Objects::IParamValueToText& formatter,
                        float value)
{
    char* text = nullptr;
    formatter.ToText(&text, value);
    std::string result = text != nullptr ? text : "<null>";
    delete[] text;
    return result;
}

// A C string as a std::string, null shown as "<null>".
inline std::string Str(const char* text)
{
    return text != nullptr ? text : "<null>";
}

} // namespace DataModelTest
