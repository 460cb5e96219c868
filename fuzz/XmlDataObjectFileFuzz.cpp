// libFuzzer target: arbitrary bytes as an XML data object file, loaded from disk in each mode.
// A file without NUL or carriage return must load exactly as the same text loaded from memory
// does, and a loaded document must save and load again to the same text. Not part of the CI
// build: see run.sh.
#include "FuzzFiles.h"
#include "Tavro/Serialization/CXmlDataObject.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using Tavro::Serialization::CXmlDataObject;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = FuzzFiles::MakeScratchFile("tavro-xmlfilefuzz");
    FuzzFiles::WriteFile(path, data, size);

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const bool plain = bytes.find('\0') == std::string::npos && bytes.find('\r') == std::string::npos;
    for (int mode = 0; mode <= 2; ++mode)
    {
        CXmlDataObject fromFile("Root", mode);
        const bool loaded = fromFile.LoadFile(path.c_str());
        if (plain && size > 0)
        {
            CXmlDataObject fromMemory("Root", mode);
            if (fromMemory.LoadFromMemory(bytes.data(), static_cast<int>(size)) != loaded)
                std::abort();
            if (loaded && FuzzFiles::SavedText(fromMemory) != FuzzFiles::SavedText(fromFile))
                std::abort();
        }
        if (!loaded)
            continue;
        const std::string first = FuzzFiles::SavedText(fromFile);
        if (!fromFile.SaveFile(path.c_str()))
            std::abort();
        CXmlDataObject again("Root", mode);
        if (!again.LoadFile(path.c_str()) || FuzzFiles::SavedText(again) != first)
            std::abort();
        // The next mode reads the input again.
        FuzzFiles::WriteFile(path, data, size);
    }
    return 0;
}
