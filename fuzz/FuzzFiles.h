// Shared by the fuzz targets that read files: scratch files, whole-file reads and writes, and
// the text of an XML data object. Header only: each target is one program. A failure of the
// scratch files themselves aborts: it is no finding, but a run must not go on without them.
#pragma once

#include "Tavro/Serialization/CXmlDataObject.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <stdlib.h>
#include <unistd.h>

namespace FuzzFiles {

// A new empty file under /tmp whose name starts with prefix.
inline std::string MakeScratchFile(const char* prefix)
{
    std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
    const int fd = mkstemp(&pattern[0]);
    if (fd == -1)
        std::abort();
    close(fd);
    return pattern;
}

inline void WriteFile(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        std::abort();
    std::fclose(file);
}

inline std::string ReadFile(const std::string& path)
{
    std::string text;
    if (FILE* file = std::fopen(path.c_str(), "rb"))
    {
        char chunk[4096];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
            text.append(chunk, n);
        std::fclose(file);
    }
    return text;
}

// The document as SaveToMemory gives it.
inline std::string SavedText(const Tavro::Serialization::CXmlDataObject& xml)
{
    char* text = nullptr;
    if (!xml.SaveToMemory(text) || text == nullptr)
        std::abort();
    std::string result = text;
    delete[] text;
    return result;
}

} // namespace FuzzFiles
