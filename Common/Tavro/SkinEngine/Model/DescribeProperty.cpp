/*
 * Fills a float parameter description from the caller's arguments, one setter per field; labels
 * and unit are optional and applied only when non-null.
 */
#include "Tavro/SkinEngine/Model/DescribeProperty.h"

#include "Tavro/DataModel/Objects/CEnumToText.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"

namespace Tavro::SkinEngine {

void DescribeProperty(DataModel::Objects::CParamInfo& info, const char* name, float minValue, float maxValue,
                      const char* labels, float defaultValue, int type, const char* unit)
{
    info.SetName(name);
    info.SetMinValue(minValue);
    info.SetMaxValue(maxValue);
    if (labels != nullptr)
        info.SetValueToText(new DataModel::Objects::CEnumToText(labels, 0), true);
    info.SetDefaultValue(defaultValue);
    info.SetType(type);
    // The unit comes last; with its default of nullptr, info keeps whatever unit it already had.
    if (unit != nullptr)
        info.SetUnit(unit);
}

} // namespace Tavro::SkinEngine
