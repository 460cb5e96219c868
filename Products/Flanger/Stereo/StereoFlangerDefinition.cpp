// The plug-in definition of the StereoFlanger bundle: what sets it apart from the other
// Flanger bundle (the rest is in ../FlangerDefinition.cpp).
#include "TavroExt/AUPlugin/PluginDefinition.h"

#include "Tavro/Audio/DSP/TStereoFromMonoFilter.h"
#include "PluginsFilters/CFlanger.h"
#include "Tavro/DataModel/Objects/CProductInfo.h"

namespace TavroExt::AUPlugin::PluginDefinition {

namespace {

// Built when the bundle is loaded, destroyed at unload.
const Tavro::DataModel::Objects::CProductInfo g_productInfo("StereoFlanger", "2.63",
                                                            "Copyright (C) Ferrow Audio. All rights reserved.",
                                                            "https://www.ferrowaudio.example/");

} // namespace

const Tavro::DataModel::Objects::IConstProductInfo* GetProductInfo()
{
    return &g_productInfo;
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
