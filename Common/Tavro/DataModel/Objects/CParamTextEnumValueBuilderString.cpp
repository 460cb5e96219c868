#include "Tavro/DataModel/Objects/CParamTextEnumValueBuilderString.h"

#include <climits>

namespace Tavro::DataModel::Objects {

namespace {

// The enumeration's first value from the parameter's minimum. The sum is made in float;
// anything an int cannot hold (NaN included) gives the most negative int.
int FirstValue(float minValue)
{
    const float sum = minValue + 0.5f;
    if (sum >= -2147483648.0f && sum < 2147483648.0f)
        return static_cast<int>(sum);
    return INT_MIN;
}

} // namespace

CParamTextEnumValueBuilderString::CParamTextEnumValueBuilderString(CParamInfo& target)
    : m_enumToText(nullptr, 0),
      m_target(&target)
{
}

CParamTextEnumValueBuilderString::~CParamTextEnumValueBuilderString() = default;

void CParamTextEnumValueBuilderString::StoreValue(const char* text)
{
    CCaptureString::StoreValue(text);
    m_enumToText.SetLabels(GetValue(), FirstValue(m_target->GetMinValue()));
    m_target->SetValueToText(&m_enumToText, false);
}

} // namespace Tavro::DataModel::Objects
