#pragma once

#include <algorithm>
#include <cstdint>

#include "Tavro/Core/CIntSaturation.h"

namespace Tavro::DataModel::GUIWidgets {

// How many colours a drawer computes along an axis of `pixels` pixels: the pixels times
// `rate` (single precision, truncated) on a continuous axis (visible positions count -1),
// else the visible positions count rounded. Bounded to [0, min(16 x pixels, maxCount)] before
// anything is allocated; NaN and negative products give 0, infinite ones the bound.
inline int BoundedSampleCount(float visiblePositions, int pixels, float rate, int maxCount)
{
    const int32_t count = visiblePositions == -1.0f ? Core::CIntSaturation::Truncate(double(float(pixels) * rate))
                                                    : Core::CIntSaturation::Truncate(double(visiblePositions) + 0.5);
    const int64_t bound = std::min<int64_t>(int64_t(std::max(pixels, 0)) * 16, maxCount);
    return int(std::clamp<int64_t>(count, 0, bound));
}

} // namespace Tavro::DataModel::GUIWidgets
