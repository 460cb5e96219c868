// Reads every include of the declared libraries' files and holds each against the layering:
// a library includes only its own headers, those of the libraries it uses (transitively) and
// those it names as header-only uses; inside a library with ordered folders, a folder
// includes only itself and the folders before it; every project header it includes lives in
// a folder some library declares.
#pragma once

#include "CLayerTable.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Layering {

struct SViolation
{
    std::string file; // relative to the source root
    int line = 0;
    std::string include; // as written between the quotes or angle brackets
    std::string rule;    // the rule it breaks, in words
};

class CIncludeChecker
{
public:
    // ---- Construction

    // root is the source tree; includeRoots are the folders (relative to root, "" for root
    // itself) that the build puts on the include path, searched in that order after the
    // including file's own folder.
    CIncludeChecker(const CLayerTable& table, std::filesystem::path root, std::vector<std::string> includeRoots);

    // ---- Checking

    // Every .h, .hpp, .c, .cpp, .mm and .inl file directly in the declared folders.
    std::vector<SViolation> CheckAll();

    // The number of files and includes the last CheckAll() read.
    size_t GetFileCount() const { return m_fileCount; }
    size_t GetIncludeCount() const { return m_includeCount; }

private:
    void CheckFile(const SLibrary& library, const std::string& folder, const std::string& file,
                   std::vector<SViolation>& violations);
    // The folder (relative to root) of the project file an include names, or "" when it
    // names no file of the tree (a system or generated header).
    std::string ResolveFolder(const std::string& include, bool quoted, const std::string& folder) const;
    std::string Judge(const SLibrary& library, const std::string& folder, const std::string& includedFolder) const;

    const CLayerTable& m_table;
    std::filesystem::path m_root;
    std::vector<std::string> m_includeRoots;
    size_t m_fileCount = 0;
    size_t m_includeCount = 0;
};

} // namespace Layering
