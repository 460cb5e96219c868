#pragma once

#include "Tavro/Audio/Plugin/CAudioPluginInternalsBase.h"

namespace Tavro::Audio::Plugin {

// The plug-in internals of the deliverables. So far only the process-wide static
// configuration exists here; the internals themselves complete this class.
class CAudioPluginInternals : public CAudioPluginInternalsBase
{
public:
    // The static configuration of the process (TAudioPluginConfig over the plug-in file's
    // paths): built on the first call, which computes the paths and creates the preferences
    // folders; concurrent first calls build it once. Destroyed at process exit, after the
    // last instance, without saving. Any thread.
    static IStaticSettings* GetStaticSettings();
};

} // namespace Tavro::Audio::Plugin
