#pragma once

// What the skin fuzz targets share: a temporary root folder with one fixed include beside
// the input, and the input written into it as a file. Header only: run.sh builds each target
// from its own source.

#include "Tavro/SkinEngine/Language/CXercesPlatform.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace Tavro::Fuzz {

// A new folder "/tmp/<prefix>-XXXXXX/" (the result ends with "/") holding includeName with
// includeText; also acquires the XML library for the whole run, so that every parse does not
// start it afresh. Aborts when the folder or the include cannot be made. Once per run: keep
// the result.
inline std::string MakeSkinFuzzFolder(const char* prefix, const char* includeName, const char* includeText)
{
    std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        std::abort();
    const std::string folder = pattern + "/";
    FILE* include = std::fopen((folder + includeName).c_str(), "wb");
    if (include == nullptr)
        std::abort();
    std::fputs(includeText, include);
    std::fclose(include);
    SkinEngine::CXercesPlatform::Acquire();
    return folder;
}

// Writes the input bytes as the file path; false when it cannot be opened.
inline bool WriteFuzzInput(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    return true;
}

} // namespace Tavro::Fuzz
