#pragma once

#include "Tavro/Audio/Plugin/CAudioPluginFilePathsBase.h"

namespace Tavro::Audio::Plugin {

// The paths of the loaded plug-in file, computed once from where its executable lies
// (AudioPluginFolders.h):
//
//   <data folder>/Model/model.model            <data folder>/Skins/default.xml
//   <data folder>/Model/shared.model           <data folder>/Presets/factory.presets
//   <data folder>/manual.pdf                   <preferences folder>/global.pref
//
// where the data folder is "<executable title> data" beside the executable and the
// preferences folder "<Library>/Preferences/Ferrow Audio/<executable title>".
class CAudioPluginDllFilePaths : public CAudioPluginFilePathsBase
{
public:
    // Main thread, once per process (the static configuration). Creates the preferences
    // folders as a side effect; a folder that cannot be created is ignored. Allocates.
    CAudioPluginDllFilePaths();
    ~CAudioPluginDllFilePaths() override;

    // The maker's folder under the user's preferences folder.
    static constexpr const char* kMakerFolder = "Ferrow Audio";
};

} // namespace Tavro::Audio::Plugin
