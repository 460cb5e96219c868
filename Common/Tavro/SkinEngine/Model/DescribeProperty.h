#pragma once

namespace Tavro::DataModel::Objects {
class CParamInfo;
}

namespace Tavro::SkinEngine {

// Fills the description of a property the skin exposes (a float description), the same way
// for the model factory and the skin UI builder: the name, the range, the labels when given
// (owned by info, numbered from 0), the default, the type, then the unit when given.
void DescribeProperty(DataModel::Objects::CParamInfo& info, const char* name, float minValue, float maxValue,
                      const char* labels, float defaultValue, int type, const char* unit = nullptr);

} // namespace Tavro::SkinEngine
