#pragma once

namespace Tavro::Audio::Plugin {

// The plug-in's process-wide default settings. Only the class GUID, its type identifier,
// exists so far; no factory is registered for it. The class itself belongs to the plug-in
// core.
class CAudioPluginDefaultSettings
{
public:
    static constexpr const char* GUID = "{E3E4C470-BBE8-4383-BC84-49C4C2313F9E}";
};

} // namespace Tavro::Audio::Plugin
