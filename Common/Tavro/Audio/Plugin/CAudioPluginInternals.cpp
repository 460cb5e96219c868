/*
 * Binds the plug-in internals to one configuration over the plug-in file's paths, held in a
 * function-local static that every instance of the process shares.
 */
#include "Tavro/Audio/Plugin/CAudioPluginInternals.h"

#include "Tavro/Audio/Plugin/CAudioPluginDllFilePaths.h"
#include "Tavro/Audio/Plugin/TAudioPluginConfig.h"

namespace Tavro::Audio::Plugin {

// GetStaticSettings runs before the base is built, so the configuration exists by the time the
// base subscribes to it.
CAudioPluginInternals::CAudioPluginInternals(DSP::IFilter* filter, const CStaticValues* staticValues, IPluginGUI* gui,
                                             const DataModel::Objects::IConstProductInfo* productInfo,
                                             double outputRefreshRate)
    : CAudioPluginInternalsBase(filter, staticValues, gui, productInfo, outputRefreshRate, GetStaticSettings())
{
}

CAudioPluginInternals::~CAudioPluginInternals() = default;

CAudioPluginInternalsBase::IStaticSettings* CAudioPluginInternals::GetStaticSettings()
{
    static TAudioPluginConfig<CAudioPluginDllFilePaths> s_configuration;
    return &s_configuration;
}

} // namespace Tavro::Audio::Plugin
