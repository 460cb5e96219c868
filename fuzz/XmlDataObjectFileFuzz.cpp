// libFuzzer target: arbitrary bytes as an XML data object file, loaded from disk in each mode.
// A file without NUL or carriage return must load exactly as the same text loaded from memory
// does, and a loaded document must save and load again to the same text. Not part of the CI
// build: see run.sh.
#include "Tavro/Serialization/CXmlDataObject.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <stdlib.h>
#include <unistd.h>

using Tavro::Serialization::CXmlDataObject;

namespace {

const std::string& FilePath()
{
    static const std::string path = [] {
        char pattern[] = "/tmp/tavro-xmlfilefuzz-XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd == -1)
            std::abort();
        close(fd);
        return std::string(pattern);
    }();
    return path;
}

std::string Saved(const CXmlDataObject& xml)
{
    char* text = nullptr;
    if (!xml.SaveToMemory(text) || text == nullptr)
        std::abort();
    std::string result = text;
    delete[] text;
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = FilePath();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || (size > 0 && std::fwrite(data, 1, size, file) != size))
        std::abort();
    std::fclose(file);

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
            if (loaded && Saved(fromMemory) != Saved(fromFile))
                std::abort();
        }
        if (!loaded)
            continue;
        const std::string first = Saved(fromFile);
        if (!fromFile.SaveFile(path.c_str()))
            std::abort();
        CXmlDataObject again("Root", mode);
        if (!again.LoadFile(path.c_str()) || Saved(again) != first)
            std::abort();
        // The next mode reads the input again.
        file = std::fopen(path.c_str(), "wb");
        if (file == nullptr || (size > 0 && std::fwrite(data, 1, size, file) != size))
            std::abort();
        std::fclose(file);
    }
    return 0;
}
