// libFuzzer target: arbitrary bytes as the user's "global.pref", read the way the plug-in reads
// it: by the first instance over a new static configuration. The instance must come up with
// finite parameters within their ranges and sound default settings; the settings saved, read
// by a new configuration and saved again, must give the same file. Not part of the CI build:
// see run.sh.
#include "PluginFuzzWorld.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Saves the configuration's default settings and returns the file written.
std::string SaveSettings(FuzzWorld::CConfig& config)
{
    config.GetDefaultSettings().Save();
    return FuzzFiles::ReadFile(config.GetPaths().GetGlobalSettingsFilePath());
}

void CheckSettings(const Tavro::Audio::Plugin::CAudioPluginDefaultSettings& settings)
{
    const double rate = settings.GetOutputRefreshRate();
    if (!std::isfinite(rate) || rate <= 0.0)
        std::abort();
    char* skin = nullptr;
    settings.GetSkinFile(skin);
    if (skin == nullptr)
        std::abort();
    delete[] skin;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzWorld::ScratchFolder();
    std::string saved;
    {
        FuzzWorld::CConfig config;
        const std::string path = config.GetPaths().GetGlobalSettingsFilePath();
        if (path.empty())
            std::abort(); // the scratch home has a preferences folder
        FuzzWorld::MakeParentFolders(path);
        FuzzFiles::WriteFile(path, data, size);
        FuzzWorld::CInstance instance(config);
        instance.CheckParams();
        CheckSettings(config.GetDefaultSettings());
        saved = SaveSettings(config);
    }
    FuzzWorld::CConfig config;
    FuzzWorld::CInstance instance(config);
    instance.CheckParams();
    if (SaveSettings(config) != saved)
        std::abort();
    return 0;
}
