#include "Tavro/Audio/Plugin/CAudioPluginXMLPresets.h"

#include "Tavro/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Tavro/Serialization/CXmlDataObject.h"

namespace Tavro::Audio::Plugin {

CAudioPluginXMLPresets::CAudioPluginXMLPresets(CAudioPluginInternalsBase& internals)
{
    int count = 0;
    internals.GetFactoryPresetDocument().ReadInt("PresetCount", count);
    // The count comes from a file: a negative or absurd value must not size the list.
    if (count < 0)
        count = 0;
    if (count > kMaxPresets)
        count = kMaxPresets;
    GetVector().SetCount(count);
    for (int32_t i = 0; i < count; ++i)
        GetVector().GetAt(i).Attach(&internals, i);
}

} // namespace Tavro::Audio::Plugin
