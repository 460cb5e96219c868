#pragma once

// The shared objects loaded in this process, as the dynamic loader lists them, for the tests
// that check what loading a library brings along.

#include <link.h>

#include <string>
#include <vector>

namespace Tavro::Test {

// Their paths in load order; the program itself comes first, with an empty name.
inline std::vector<std::string> LoadedLibraryPaths()
{
    std::vector<std::string> paths;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            static_cast<std::vector<std::string>*>(data)->push_back(info->dlpi_name != nullptr ? info->dlpi_name : "");
            return 0;
        },
        &paths);
    return paths;
}

// Whether the file name of one of paths starts with prefix ("libOSMesa.so" finds
// /usr/lib/libOSMesa.so.8).
inline bool IsLibraryLoaded(const std::vector<std::string>& paths, const std::string& prefix)
{
    for (const std::string& path : paths)
        if (path.compare(path.rfind('/') + 1, prefix.size(), prefix) == 0)
            return true;
    return false;
}

} // namespace Tavro::Test
