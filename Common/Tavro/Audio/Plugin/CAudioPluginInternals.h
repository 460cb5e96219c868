#pragma once

#include "Tavro/Audio/Plugin/CAudioPluginInternalsBase.h"

namespace Tavro::Audio::Plugin {

// The plug-in internals of the deliverables: the base bound to the process-wide static
// configuration. Adds no data.
class CAudioPluginInternals : public CAudioPluginInternalsBase
{
public:
    // As the base constructor, with the process's static configuration. Main thread;
    // allocates.
    CAudioPluginInternals(DSP::IFilter* filter, const CStaticValues* staticValues, IPluginGUI* gui,
                          const DataModel::Objects::IConstProductInfo* productInfo, double outputRefreshRate);
    ~CAudioPluginInternals() override;

    // The static configuration of the process (TAudioPluginConfig over the plug-in file's
    // paths): built on the first call, which computes the paths and creates the preferences
    // folders; concurrent first calls build it once. Destroyed at process exit, after the
    // last instance, without saving. Any thread.
    static IStaticSettings* GetStaticSettings();
};

} // namespace Tavro::Audio::Plugin
