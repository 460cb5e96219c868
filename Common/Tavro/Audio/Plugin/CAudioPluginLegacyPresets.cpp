/*
 * Builds the fallback preset list with one item per entry in the filter's legacy preset bank, each
 * attached to the internals and its own index; a negative bank count gives an empty list.
 */
#include "Tavro/Audio/Plugin/CAudioPluginLegacyPresets.h"

#include "Tavro/Audio/DSP/IFilter.h"
#include "Tavro/Audio/DSP/ILegacyPresets.h"
#include "Tavro/Audio/Plugin/CAudioPluginInternalsBase.h"

namespace Tavro::Audio::Plugin {

CAudioPluginLegacyPresets::CAudioPluginLegacyPresets(CAudioPluginInternalsBase& internals)
{
    int32_t count = internals.GetFilter().GetLegacyPresets().GetCount();
    if (count < 0)
        count = 0;
    GetVector().SetCount(count);
    for (int32_t i = 0; i < count; ++i)
        GetVector().GetAt(i).Attach(&internals, i);
}

} // namespace Tavro::Audio::Plugin
