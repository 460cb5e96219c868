#pragma once

namespace Tavro::Audio::Plugin {

// The two folders of the loaded plug-in, both named after the title of its executable file
// (the file name without its extension: "StereoFlanger" for .../MacOS/StereoFlanger,
// "Flanger" for .../Flanger.dylib). The executable is the module that holds the plug-in
// core's code, as the dynamic loader reports it, or the process's main executable when the
// loader cannot tell.

// The data folder, "<folder of the executable>/<title> data", as a new[] string that the
// caller frees with delete[]. Never created or tested here. Any thread.
void GetDataFolder(char*& out);

// The user's settings folder "<Library>/Preferences/<makerFolder>/<title>", as a new[]
// string that the caller frees with delete[]. Creates each missing level, the Library folder
// included, with permissions 0700; an existing folder is fine and any other failure is
// ignored. "" when the user has no Library folder (nothing is created then). Main thread.
void GetUserSettingsFolder(const char* makerFolder, char*& out);

// Test hook: use path as the executable's path instead of the loader's answer (null goes
// back to the loader). The text is copied. Any thread.
void SetPluginModulePathForTesting(const char* path);

} // namespace Tavro::Audio::Plugin
