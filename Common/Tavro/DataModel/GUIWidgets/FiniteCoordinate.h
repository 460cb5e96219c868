#pragma once

#include <cmath>

namespace Tavro::DataModel::GUIWidgets {

// A normalised coordinate fit for a vertex: finite values pass unchanged (outside 0 to 1 they
// stick out of the unit cube), +infinity becomes 1 and -infinity and NaN become 0, the ends
// whose colours the gradient gives them.
inline float FiniteCoordinate(float value)
{
    if (std::isfinite(value))
        return value;
    return value > 0.0f ? 1.0f : 0.0f;
}

} // namespace Tavro::DataModel::GUIWidgets
