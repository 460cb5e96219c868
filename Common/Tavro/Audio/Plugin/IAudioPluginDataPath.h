#pragma once

namespace Tavro::Audio::Plugin {

// The files the plug-in reads and writes on its own account. Every path is absolute, uses
// "/" and stays valid (and unchanged) as long as the paths object lives. Any thread.
class IAudioPluginDataPath
{
public:
    // <data folder>/Model/model.model: the plug-in's own skin model.
    virtual const char* GetModelFilePath() const = 0;
    // <data folder>/Model/shared.model: the model shared by all instances of the process.
    virtual const char* GetSharedModelFilePath() const = 0;
    // <data folder>/manual.pdf.
    virtual const char* GetManualFilePath() const = 0;
    // <preferences folder>/global.pref; "" when the user has no preferences folder.
    virtual const char* GetGlobalSettingsFilePath() const = 0;
    // <data folder>/Skins/default.xml: the factory skin.
    virtual const char* GetDefaultSkinFilePath() const = 0;
    // <data folder>/Presets/factory.presets.
    virtual const char* GetFactoryPresetsFilePath() const = 0;

    virtual ~IAudioPluginDataPath() = default;
};

} // namespace Tavro::Audio::Plugin
