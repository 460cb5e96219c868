// libFuzzer target: arbitrary bytes as a user's "*.preset" file, opened through the plug-in
// core's preset-file loader into a flanger instance. Every load must leave finite parameters
// within their ranges; the state saved as a preset file and opened again must save the same.
// Not part of the CI build: see run.sh.
#include "PluginFuzzWorld.h"

#include "Tavro/Audio/Plugin/PresetFiles.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzWorld::CScratchInstance& world = FuzzWorld::Lasting<FuzzWorld::CScratchInstance>();
    Tavro::Audio::Plugin::CAudioPluginInternalsBase& internals = *world.instance.internals;
    const std::string input = world.folder + "/input.preset";
    FuzzFiles::WriteFile(input, data, size);
    Tavro::Audio::Plugin::LoadPresetFile(internals, input.c_str());
    world.instance.CheckParams();

    const std::string output = world.folder + "/saved.preset";
    if (!Tavro::Audio::Plugin::SavePresetFile(internals, output.c_str()))
        std::abort();
    const std::string first = FuzzFiles::ReadFile(output);
    if (!Tavro::Audio::Plugin::LoadPresetFile(internals, output.c_str()))
        std::abort(); // our own file always opens
    world.instance.CheckParams();
    if (!Tavro::Audio::Plugin::SavePresetFile(internals, output.c_str()) || FuzzFiles::ReadFile(output) != first)
        std::abort();
    return 0;
}
