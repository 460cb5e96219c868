#pragma once

#include "Tools/AUHost/CComponentLibrary.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace Tavro {
namespace Testing {

// One loaded library per component path for the whole run: loading again and again would
// only test the loader. A failed load fails the current test; the (unloaded) library is
// returned all the same, and stays so for the rest of the run.
inline AUHost::CComponentLibrary& LoadedComponentLibrary(const std::string& path)
{
    static std::map<std::string, std::unique_ptr<AUHost::CComponentLibrary>> libraries;
    std::unique_ptr<AUHost::CComponentLibrary>& library = libraries[path];
    if (!library)
    {
        library = std::make_unique<AUHost::CComponentLibrary>();
        std::string error;
        EXPECT_TRUE(library->Load(path, "", error)) << error;
    }
    return *library;
}

} // namespace Testing
} // namespace Tavro
