// The plug-in definition of the StereoFlanger bundle.
#include "TavroExt/AUPlugin/PluginDefinition.h"

#include "TavroExt/AUPlugin/CNullPluginGUI.h"

#include "Tavro/Audio/DSP/TStereoFromMonoFilter.h"
#include "PluginsFilters/CFlanger.h"
#include "Tavro/DataModel/Objects/CProductInfo.h"

namespace TavroExt::AUPlugin::PluginDefinition {

namespace {

// Built when the bundle is loaded, destroyed at unload.
const Tavro::DataModel::Objects::CProductInfo g_productInfo("StereoFlanger", "2.63",
                                                            "Copyright (C) Ferrow Audio. All rights reserved.",
                                                            "https://www.ferrowaudio.com/");

} // namespace

bool IsAvailable()
{
    return true;
}

const Tavro::DataModel::Objects::IConstProductInfo* GetProductInfo()
{
    return &g_productInfo;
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
    // The bundle has no user interface of its own yet: the null GUI keeps the instance, its
    // state chunk and the view property working without one.
    return new CNullPluginGUI();
}

Tavro::Audio::DSP::IFilter* CreateFilter()
{
    // Two flangers, channel 0 through the first and channel 1 through the second.
    return new Tavro::Audio::DSP::TStereoFromMonoFilter<PluginsFilters::CFlanger>();
}

const char* GetCocoaViewFactoryClassName()
{
    return "FerrowFlangerStereoCocoaUI_ViewFactory";
}

const char* GetCocoaViewBundleName()
{
    return "FerrowFlangerStereoCocoaUI.bundle";
}

} // namespace TavroExt::AUPlugin::PluginDefinition
