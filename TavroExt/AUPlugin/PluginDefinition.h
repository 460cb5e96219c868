#pragma once

// The plug-in definition: the few free functions that a product supplies and the Audio Unit
// adapter calls. They are the only code that differs between the deliverables: they name the
// product, create its filter and its GUI object, and name the Cocoa view bundle. Each product
// defines all of them in one source file linked into its bundle; nothing is looked up at run
// time. Any thread (the adapter calls them on the host's main thread).

namespace Tavro::Audio::DSP {
class IFilter;
}
namespace Tavro::Audio::Plugin {
class IPluginGUI;
}
namespace Tavro::DataModel::Objects {
class IConstProductInfo;
}

namespace TavroExt::AUPlugin::PluginDefinition {

// Whether instances may be opened at all; the entry refuses the open request when false.
bool IsAvailable();

// The product's process-wide information (name, version, copyright, web address); never null,
// not owned by the caller, alive from load to unload.
const Tavro::DataModel::Objects::IConstProductInfo* GetProductInfo();

// Whether a 1-in / 1-out channel configuration is offered besides the filter's own.
bool AcceptsMonoConfiguration();

// Publications of output data per second.
double GetOutputRefreshRate();

// A new plug-in GUI object without a window; the caller owns it.
Tavro::Audio::Plugin::IPluginGUI* CreateGUI();

// A new DSP filter; the caller owns it.
Tavro::Audio::DSP::IFilter* CreateFilter();

// Static texts: the Cocoa view factory class and the view bundle's folder name in the
// plug-in's "Resources" folder.
const char* GetCocoaViewFactoryClassName();
const char* GetCocoaViewBundleName();

} // namespace TavroExt::AUPlugin::PluginDefinition
