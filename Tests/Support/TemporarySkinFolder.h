#pragma once

// A fresh folder under the system's temporary directory for skin, include and image files,
// removed with everything in it when the object goes away. Paths use "/" and the folder's own
// path ends with one, like a parser's root folder.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace Tavro {
namespace Tests {

class CTemporarySkinFolder
{
public:
    CTemporarySkinFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavro-skin-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "cannot create a temporary folder from " << pattern;
        m_path = pattern + "/";
    }

    ~CTemporarySkinFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    CTemporarySkinFolder(const CTemporarySkinFolder&) = delete;
    CTemporarySkinFolder& operator=(const CTemporarySkinFolder&) = delete;

    // The folder, ending with "/".
    const std::string& GetPath() const { return m_path; }
    // The folder followed by relative.
    std::string PathOf(const std::string& relative) const { return m_path + relative; }

    // Writes text into relative (its folders are created) and returns the full path.
    std::string Write(const std::string& relative, const std::string& text) const
    {
        const std::filesystem::path path(PathOf(relative));
        std::filesystem::create_directories(path.parent_path());
        std::ofstream file(path, std::ios::binary);
        file << text;
        if (!file)
            ADD_FAILURE() << "cannot write " << path.string();
        return path.string();
    }

private:
    std::string m_path;
};

} // namespace Tests
} // namespace Tavro
