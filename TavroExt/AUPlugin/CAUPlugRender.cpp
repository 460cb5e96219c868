// Render preparation of the effect instance.
#include "TavroExt/AUPlugin/CAUPlug.h"

#include <climits>

namespace TavroExt::AUPlugin {

void CAUPlug::ReserveBypassScratch()
{
    const UInt32 maxFrames = GetMaxFramesPerSlice();
    // GetMaxFramesPerSlice is unsigned but Reserve takes int32_t, so any value above INT32_MAX is
    // clamped instead of wrapping negative; 3000000000, for example, becomes 2147483647.
    const int32_t frames = maxFrames > static_cast<UInt32>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(maxFrames);
    m_internals.GetBypassManager().Reserve(m_internals.GetFilter(), frames);
}

} // namespace TavroExt::AUPlugin
