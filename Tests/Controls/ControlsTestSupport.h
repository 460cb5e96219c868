#pragma once

// Parameters and descriptions described in one call, for the tests of the controls.

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"

namespace Tavro::Tests {

// The description's type codes.
constexpr int kBoolType = 0;
constexpr int kIntType = 1;
constexpr int kFloatType = 2;
constexpr int kCodeOnlyBoolType = 3;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

inline void Describe(DataModel::Objects::CParamInfo& info, int type, float minValue, float maxValue, float defaultValue)
{
    info.SetType(type);
    info.SetMinValue(minValue);
    info.SetMaxValue(maxValue);
    info.SetDefaultValue(defaultValue);
}

inline void Describe(DataModel::Objects::CCaptureParam& param, int type, float minValue, float maxValue,
                     float defaultValue)
{
    Describe(param.GetParamInfo(), type, minValue, maxValue, defaultValue);
}

// Names the rows of a parameterised table after their name field.
struct CCaseName
{
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const
    {
        return info.param.name;
    }
};

} // namespace Tavro::Tests
