#include "Tavro/Audio/Plugin/PresetFiles.h"

#include "Tavro/Serialization/CXmlDataObject.h"
#include "Tavro/Serialization/IDeSerialize.h"
#include "Tavro/Serialization/ISerialize.h"

namespace Tavro::Audio::Plugin {

bool SavePresetFile(const Serialization::ISerialize& state, const char* path)
{
    Serialization::CXmlDataObject document("Preset", 0);
    // Saved even when a value failed: the record holds everything that could be written.
    const bool written = state.Serialize(document);
    const bool saved = document.SaveFile(path);
    return written && saved;
}

bool LoadPresetFile(Serialization::IDeSerialize& state, const char* path)
{
    Serialization::CXmlDataObject document("Preset", 0);
    // The state reader puts everything it does not find on its defaults, so it must never
    // see a file that failed to parse.
    if (!document.LoadFile(path))
        return false;
    return state.DeSerialize(document);
}

} // namespace Tavro::Audio::Plugin
