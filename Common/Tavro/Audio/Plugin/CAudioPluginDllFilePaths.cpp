#include "Tavro/Audio/Plugin/CAudioPluginDllFilePaths.h"

#include "Tavro/Audio/Plugin/AudioPluginFolders.h"
#include "Tavro/Core/CFilePath.h"

namespace Tavro::Audio::Plugin {

namespace {

void AssignJoined(Core::CCharString& out, const char* folder, const char* sub, const char* file)
{
    Core::CFilePath path(folder);
    path.Append(sub);
    path.Append(file);
    out.Assign(path.GetPath());
}

} // namespace

CAudioPluginDllFilePaths::CAudioPluginDllFilePaths()
{
    char* dataFolder = nullptr;
    GetDataFolder(dataFolder);
    char* settingsFolder = nullptr;
    GetUserSettingsFolder(kMakerFolder, settingsFolder);

    AssignJoined(m_modelFile, dataFolder, "Model", "model.model");
    AssignJoined(m_sharedModelFile, dataFolder, "Model", "shared.model");
    AssignJoined(m_manualFile, dataFolder, nullptr, "manual.pdf");
    // Without a preferences folder there is no preferences file: a bare "global.pref" would
    // be read from and written to whatever the working folder happens to be.
    if (settingsFolder != nullptr && settingsFolder[0] != '\0')
        AssignJoined(m_globalSettingsFile, settingsFolder, nullptr, "global.pref");
    AssignJoined(m_defaultSkinFile, dataFolder, "Skins", "default.xml");
    AssignJoined(m_factoryPresetsFile, dataFolder, "Presets", "factory.presets");

    delete[] dataFolder;
    delete[] settingsFolder;
}

CAudioPluginDllFilePaths::~CAudioPluginDllFilePaths() = default;

} // namespace Tavro::Audio::Plugin
