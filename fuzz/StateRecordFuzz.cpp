// libFuzzer target: arbitrary bytes restored as a plug-in state record (through the XML data
// object) into plug-in internals over a flanger connected to clamping host captures; the
// state is then saved and restored again, through XML and through memory. Every restore must
// leave finite parameters within their ranges, and a saved state restored and saved again
// must give the same text. Not part of the CI build: see run.sh.
#include "PluginFuzzWorld.h"

#include "Tavro/Serialization/CMemDataObject.h"
#include "Tavro/Serialization/CXmlDataObject.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace Tavro;
using Audio::Plugin::CAudioPluginInternalsBase;

namespace {

void Restore(CAudioPluginInternalsBase& internals, const std::string& text)
{
    Serialization::CXmlDataObject xml("Preset", 0);
    if (!xml.LoadFromMemory(text.c_str(), static_cast<int>(text.size())))
        std::abort(); // our own output always parses
    internals.DeSerialize(xml);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzWorld::CInstance& instance = FuzzWorld::Lasting<FuzzWorld::CScratchInstance>().instance;
    CAudioPluginInternalsBase& internals = *instance.internals;

    Serialization::CXmlDataObject xml("Preset", 0);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (xml.LoadFromMemory(bytes.data(), static_cast<int>(size)))
        internals.DeSerialize(xml);
    instance.CheckParams();

    const std::string first = instance.SavedState();
    Restore(internals, first);
    instance.CheckParams();
    if (instance.SavedState() != first)
        std::abort();

    Serialization::CMemDataObject memory;
    internals.Serialize(memory);
    internals.DeSerialize(memory);
    instance.CheckParams();
    if (instance.SavedState() != first)
        std::abort();
    return 0;
}
