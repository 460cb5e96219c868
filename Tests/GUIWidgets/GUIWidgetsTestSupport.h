// Parameters described in one call and the text of native strings, for the tests of the skin
// widgets.
#pragma once

#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"

#include "Support/GUI/WindowHelpers.h"

#include <string>

namespace GUIWidgetsTest {

// The description's type codes.
constexpr int kBoolType = 0;
constexpr int kIntType = 1;
constexpr int kFloatType = 2;

// Type, range (the default at the minimum), unit and name.
inline void Describe(Tavro::DataModel::Objects::CCaptureParam& param, int type, float minValue, float maxValue,
                     const char* unit = "", const char* name = "")
{
    auto& info = param.GetParamInfo();
    info.SetType(type);
    info.SetName(name);
    info.SetUnit(unit);
    info.SetMinValue(minValue);
    info.SetMaxValue(maxValue);
    info.SetDefaultValue(minValue);
}

// An NSString's text as UTF-8 ("" for nil).
inline std::string Utf8(id string)
{
    const char* text = string != nullptr ? Send<const char*>(string, GUITest::S("UTF8String")) : nullptr;
    return text != nullptr ? text : "";
}

} // namespace GUIWidgetsTest
