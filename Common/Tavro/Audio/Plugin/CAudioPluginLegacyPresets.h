#pragma once

#include "Tavro/Audio/Plugin/CAudioPluginLegacyPreset.h"
#include "Tavro/Containers/TIVector.h"
#include "Tavro/Core/CStepGrowthStrategy.h"
#include "Tavro/Core/TNCDynamicVector.h"
#include "Tavro/CoreUtilities/TDynamicCollection.h"

namespace Tavro::Audio::Plugin {

// The factory presets of an instance when "factory.presets" cannot be read: one item per
// built-in preset of the filter, item i over bank entry i. Built once; never changes.
class CAudioPluginLegacyPresets : public CoreUtilities::TDynamicCollection<
                                      CAudioPluginLegacyPreset, IPreset, Containers::TIVector<IPreset>,
                                      Core::TNCDynamicVector<CAudioPluginLegacyPreset, Core::CStepGrowthStrategy>>
{
public:
    // Main thread; allocates.
    explicit CAudioPluginLegacyPresets(CAudioPluginInternalsBase& internals);
    ~CAudioPluginLegacyPresets() override = default;
};

} // namespace Tavro::Audio::Plugin
