// The part of the plug-in definition that both Flanger bundles share; each bundle's own
// definition (Stereo/, Mono/) gives its product name, its filter and its Cocoa view's names.
#include "TavroExt/AUPlugin/PluginDefinition.h"

#include "TavroExt/AUPlugin/CNullPluginGUI.h"

namespace TavroExt::AUPlugin::PluginDefinition {

bool IsAvailable()
{
    return true;
}

bool AcceptsMonoConfiguration()
{
    return false;
}

double GetOutputRefreshRate()
{
    return 20.0;
}

Tavro::Audio::Plugin::IPluginGUI* CreateGUI()
{
    // The bundles have no user interface of their own yet: the null GUI keeps the instance,
    // its state chunk and the view property working without one.
    return new CNullPluginGUI();
}

} // namespace TavroExt::AUPlugin::PluginDefinition
