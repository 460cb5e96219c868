/*
 * Bounds the ring sizes of the histories over time, converts their watch to seconds and builds
 * their time axis.
 */
#include "Tavro/DataModel/Objects/OverTimeHistory.h"

#include "Tavro/System/CPreciseCPUWatch.h"

namespace Tavro::DataModel::Objects::OverTimeHistory {

int32_t ClampedCapacity(float requested)
{
    // The negated test also sends NaN to 0. For example, 0.5 gives 0, and 100.7 gives 100 after
    // truncation.
    if (!(requested >= 1.0f))
        return 0;
    if (requested >= static_cast<float>(kMaxCapacity))
        return kMaxCapacity;
    return static_cast<int32_t>(requested);
}

float ElapsedSeconds(const System::CPreciseCPUWatch& watch)
{
    // Ticks times numerator over denominator is taken as nanoseconds, so dividing by 10^6 yields
    // milliseconds. The double arithmetic keeps large tick counts precise before the float cast.
    const double elapsedMs = static_cast<double>(watch.GetElapsedTicks()) * watch.GetTimebaseNumerator() /
                             (static_cast<double>(watch.GetTimebaseDenominator()) * 1000000.0);
    return static_cast<float>(elapsedMs * 0.001);
}

CParamInfo TimeAxis(int32_t durationMs)
{
    // For example, 2500 ms gives -2.5.
    const float minimum = static_cast<float>(-(durationMs * 0.001));
    return CParamInfo(2, "time", "s", "", nullptr, true, minimum, 0.0f, 0.0f);
}

} // namespace Tavro::DataModel::Objects::OverTimeHistory
