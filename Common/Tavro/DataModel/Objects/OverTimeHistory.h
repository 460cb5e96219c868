#pragma once

#include <cstdint>

#include "Tavro/DataModel/Objects/CParamInfo.h"

namespace Tavro::System {
class CPreciseCPUWatch;
}

namespace Tavro::DataModel::Objects {

// What the two histories over time (CCurveFromParamOverTime, CCaptureSurfaceFromCurveOverTime)
// share: the bound on their rings, their time base and their time axis.
namespace OverTimeHistory {

// The most entries a history asks of its ring. Duration and period come from skin
// attributes; unchecked, a long duration with a short period would ask for a ring of up to
// 2^30 samples (or curve copies).
constexpr int32_t kMaxCapacity = 65536;

// The number of entries for a computed request: truncated toward zero, 0 for a request that
// is negative or not a number, kMaxCapacity for one above it.
int32_t ClampedCapacity(float requested);

// The watch's elapsed time in single-precision seconds, with the fraction of a millisecond.
float ElapsedSeconds(const System::CPreciseCPUWatch& watch);

// The time axis of a history spanning durationMs: a float parameter (type 2) named "time"
// in "s" from -durationMs x 0.001 to 0, default 0.
CParamInfo TimeAxis(int32_t durationMs);

} // namespace OverTimeHistory

} // namespace Tavro::DataModel::Objects
