// libFuzzer target: arbitrary bytes as the bank "factory.presets", read by a new flanger
// instance as the plug-in reads it (its constructor). Every preset the instance then offers
// must name itself and apply, leaving finite parameters within their ranges; applying the
// same preset of the bank twice gives the same state. Not part of the CI build: see run.sh.
#include "PluginFuzzWorld.h"

#include "Tavro/Audio/Plugin/CAudioPluginXMLPresets.h"
#include "Tavro/Audio/Plugin/IPreset.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The presets applied per input: a bank may list thousands, each applied the same way.
constexpr int32_t kMaxApplied = 16;

struct CWorld : FuzzWorld::CScratchConfig
{
    CWorld() { FuzzWorld::MakeParentFolders(bank); }
    std::string bank = config.GetPaths().GetFactoryPresetsFilePath();
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CWorld& world = FuzzWorld::Lasting<CWorld>();
    FuzzFiles::WriteFile(world.bank, data, size);
    FuzzWorld::CInstance instance(world.config);
    instance.CheckParams();

    // A bank that does not parse leaves the filter's built-in presets, one of which is random.
    auto& presets = instance.internals->GetPresets();
    const bool fromBank = dynamic_cast<Tavro::Audio::Plugin::CAudioPluginXMLPresets*>(&presets) != nullptr;
    for (int32_t i = 0; i < presets.GetCount() && i < kMaxApplied; ++i)
    {
        if (presets.GetAt(i).GetName() == nullptr)
            std::abort();
        presets.GetAt(i).Apply();
        instance.CheckParams();
        const std::string state = instance.SavedState();
        presets.GetAt(i).Apply();
        if (fromBank && instance.SavedState() != state)
            std::abort();
    }
    return 0;
}
