// The plug-in definition of the MonoFlanger bundle: what sets it apart from the other
// Flanger bundle (the rest is in ../FlangerDefinition.cpp).
#include "TavroExt/AUPlugin/PluginDefinition.h"

#include "PluginsFilters/CFlanger.h"
#include "Tavro/DataModel/Objects/CProductInfo.h"

namespace TavroExt::AUPlugin::PluginDefinition {

namespace {

// Built when the bundle is loaded, destroyed at unload.
const Tavro::DataModel::Objects::CProductInfo g_productInfo("MonoFlanger", "2.63",
                                                            "Copyright (C) Ferrow Audio. All rights reserved.",
                                                            "https://www.ferrowaudio.example/");

} // namespace

const Tavro::DataModel::Objects::IConstProductInfo* GetProductInfo()
{
    return &g_productInfo;
}

Tavro::Audio::DSP::IFilter* CreateFilter()
{
    // One flanger on one channel.
    return new PluginsFilters::CFlanger();
}

const char* GetCocoaViewFactoryClassName()
{
    return "FerrowFlangerMonoCocoaUI_ViewFactory";
}

const char* GetCocoaViewBundleName()
{
    return "FerrowFlangerMonoCocoaUI.bundle";
}

} // namespace TavroExt::AUPlugin::PluginDefinition
