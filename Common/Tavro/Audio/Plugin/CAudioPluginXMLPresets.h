#pragma once

#include "Tavro/Audio/Plugin/CAudioPluginXMLPreset.h"
#include "Tavro/Containers/TIVector.h"
#include "Tavro/Core/CStepGrowthStrategy.h"
#include "Tavro/Core/TNCDynamicVector.h"
#include "Tavro/CoreUtilities/TDynamicCollection.h"

namespace Tavro::Audio::Plugin {

// The factory presets of an instance over its parsed "factory.presets" ("PresetCount"
// entries, each a plug-in state record). Built once; never changes.
class CAudioPluginXMLPresets
    : public CoreUtilities::TDynamicCollection<CAudioPluginXMLPreset, IPreset, Containers::TIVector<IPreset>,
                                               Core::TNCDynamicVector<CAudioPluginXMLPreset, Core::CStepGrowthStrategy>>
{
public:
    // A bank cannot sensibly hold more entries than this; a larger "PresetCount" is taken as
    // this many (entries without a record are named "" and apply nothing).
    static constexpr int32_t kMaxPresets = 4096;

    // Reads "PresetCount" from the internals' "Presets" data object (absent or negative: 0).
    // Main thread; allocates.
    explicit CAudioPluginXMLPresets(CAudioPluginInternalsBase& internals);
    ~CAudioPluginXMLPresets() override = default;
};

} // namespace Tavro::Audio::Plugin
