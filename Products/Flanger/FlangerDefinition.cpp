// The part of the plug-in definition that both Flanger bundles share; each bundle's own
// definition (Stereo/, Mono/) gives its product name, its filter and its Cocoa view's names.
#include "TavroExt/AUPlugin/PluginDefinition.h"

#include "Tavro/Audio/Plugin/CAudioPluginModel.h"
#include "Tavro/Audio/Plugin/GUI/CAudioPluginSkinGUI.h"
#include "Tavro/Audio/Plugin/GUI/CSkinModelServices.h"

namespace {

// The skin models of the plug-in's model files are made and loaded by the plug-in GUI's
// services: registered when the bundle is loaded, before any instance can connect, and taken
// back when it goes (unless another registration replaced them meanwhile).
class CSkinModelServicesRegistration
{
public:
    CSkinModelServicesRegistration() { Tavro::Audio::Plugin::CAudioPluginModel::SetSkinModelServices(&Services()); }
    ~CSkinModelServicesRegistration()
    {
        using Tavro::Audio::Plugin::CAudioPluginModel;
        if (CAudioPluginModel::GetSkinModelServices() == &Services())
            CAudioPluginModel::SetSkinModelServices(nullptr);
    }

private:
    static Tavro::Audio::Plugin::CSkinModelServices& Services()
    {
        return Tavro::Audio::Plugin::CSkinModelServices::GetInstance();
    }
};

const CSkinModelServicesRegistration s_skinModelServices;

} // namespace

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
    return new Tavro::Audio::Plugin::CAudioPluginSkinGUI();
}

} // namespace TavroExt::AUPlugin::PluginDefinition
