#pragma once

#include <cstdint>

#include "Tavro/Core/CStepGrowthStrategy.h"
#include "Tavro/Core/TDynamicVector.h"
#include "Tavro/Core/TEqualOperatorCopier.h"

namespace Tavro::Serialization {
class IReadDataStream;
}

namespace Tavro::Math::SweptRing {

// The ring arithmetic shared by CSweptValues and CSweptCurvesFunction, which keep the recent
// history of a value or a curve in two rings of the same power-of-two size: the samples and
// their times in seconds. The newest sample lies in slot `current`, the one k steps older in
// slot (current - k) AND mask, for k below the point count; the held times rise strictly
// from the oldest to the newest. Any thread; nothing here changes a ring except
// ReadFloatList.

using CFloatRing = Core::TDynamicVector<float, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier<float>>;

// The largest ring size: the next power of two would not fit a signed 32-bit size.
constexpr int32_t kMaxRingSize = 1 << 30;

// The ring size for a requested size read as unsigned: n itself for a power of two of at
// least 2, 1 for 0, otherwise the smallest power of two above n (1 gives 2, 3 gives 4,
// 100 gives 128). Requests whose size would pass kMaxRingSize get kMaxRingSize.
int32_t RoundedSize(int32_t requested);

// The slot of a ring index, also for the indices below 0 that the searches reach.
inline int32_t Slot(int32_t index, int32_t mask)
{
    return static_cast<int32_t>(static_cast<uint32_t>(index) & static_cast<uint32_t>(mask));
}

// Finds the two samples around the moment t seconds (t < 0, or not a number) before the
// newest one, for a ring of count >= 2 samples: the older sample's slot, the newer one's and
// the interpolation fraction (T - tOlder) / (tNewer - tOlder) with T = t + newest time.
// False when T lies at or before the oldest sample's time (or t is not a number): the
// default applies. The search starts at the index estimated from rate (samples per second)
// and walks from there, so evenly spaced samples cost a step or two; the result does not
// depend on the estimate.
bool Locate(const float* times, int32_t current, int32_t count, int32_t mask, float rate, float t, int32_t& olderSlot,
            int32_t& newerSlot, float& fraction);

// (count - 1) / (newest time - oldest time) in single precision, for count >= 2.
float SamplingRate(const float* times, int32_t current, int32_t count, int32_t mask);

// Reads the list object `name` (prefix + "Count", then prefix + index, as floats) into ring,
// which takes the stored count (every slot 0 before the elements are read). A missing list,
// a missing, negative or oversized count, or a missing element gives false.
bool ReadFloatList(const Serialization::IReadDataStream& stream, const char* name, const char* prefix,
                   CFloatRing& ring);

// Whether a ring read from a stream may be used: both rings as long as the "values" list,
// a power of two of at least 2 equal to mask + 1, a point count from 0 to the ring size and
// a current index inside the ring (-1 only while no sample is held). Stored data that fails
// this is rejected, since the evaluation reads the newest slot through the current index.
bool IsConsistent(int32_t valuesCount, int32_t timesCount, int32_t mask, int32_t current, int32_t pointsCount);

} // namespace Tavro::Math::SweptRing
