#include "Tavro/Audio/Plugin/CAudioPluginInternals.h"

#include "Tavro/Audio/Plugin/CAudioPluginDllFilePaths.h"
#include "Tavro/Audio/Plugin/TAudioPluginConfig.h"

namespace Tavro::Audio::Plugin {

CAudioPluginInternalsBase::IStaticSettings* CAudioPluginInternals::GetStaticSettings()
{
    static TAudioPluginConfig<CAudioPluginDllFilePaths> s_configuration;
    return &s_configuration;
}

} // namespace Tavro::Audio::Plugin
