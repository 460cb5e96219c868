#pragma once

#include "Tavro/Core/CIntSaturation.h"

#include <algorithm>
#include <cstdint>

namespace Tavro::DataModel::GUIWidgets {

// The pixel rounding and the sample-count bound shared by the graph, grid, ruler and XY graph
// drawers. Sample and position counts come from skins and published properties and may be
// anything; every drawer bounds them here before it converts, allocates or loops, so a
// mistyped count can neither exhaust memory nor hang a redraw.
class CGraphSampling
{
public:
    // Samples per pixel along the drawer's axis, and in all, beyond which nothing more shows.
    static constexpr int kSamplesPerPixel = 16;
    static constexpr int kMaxSamples = 65536;
    // Pixel coordinates are kept inside +-2^30, so sums of two of them never overflow.
    static constexpr int kFarPixel = 1 << 30;

    // a + 0.5 computed in double precision and truncated toward zero (every a between -1.5
    // and 0.5 gives 0), kept inside +-kFarPixel; NaN gives 0.
    static int Round(double a) { return Clamp(Core::CIntSaturation::Truncate(a + 0.5)); }

    // a truncated toward zero, kept inside +-kFarPixel; NaN gives 0.
    static int Truncate(double a) { return Clamp(Core::CIntSaturation::Truncate(a)); }

    // A pixel sum or difference computed wide and kept inside +-kFarPixel.
    static int Clamp(int64_t a) { return int(std::clamp<int64_t>(a, -kFarPixel, kFarPixel)); }

    // count at most kSamplesPerPixel per pixel of length and at most kMaxSamples in all;
    // counts below the bound, negative ones included, are returned as they are.
    static int Bound(int count, int length)
    {
        const int64_t limit = std::min<int64_t>(int64_t(kSamplesPerPixel) * std::max(length, 0), kMaxSamples);
        return int(std::min<int64_t>(count, limit));
    }
};

} // namespace Tavro::DataModel::GUIWidgets
