/*
 * Checks every include directive in a project's source files against a layer table. CheckAll walks
 * the folders each library declares under the root and visits their source files in name order.
 * CheckFile reads each line, ParseInclude picks out the header name, ResolveFolder turns it into a
 * folder relative to the root, and Judge decides whether the including folder's library may reach
 * that folder. Each broken rule becomes a violation holding the file path, the 1-based line
 * number, the include text and a message. The file and include counters are reset at the start of
 * each CheckAll and grow as CheckFile runs.
 */
#include "CIncludeChecker.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace Layering {

namespace {

// The header named by an include directive on line: true with the name and whether it was
// quoted; false for any other line.
bool ParseInclude(const std::string& line, std::string& name, bool& quoted)
{
    // Blanks or tabs may come before the '#', after it and after the word include, so "  # include
    // <vector>" yields vector with quoted false. An empty name, as in "#include <>", or a missing
    // closing delimiter returns false.
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#')
        return false;
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0)
        return false;
    at = line.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || (line[at] != '"' && line[at] != '<'))
        return false;
    quoted = line[at] == '"';
    const size_t end = line.find(quoted ? '"' : '>', at + 1);
    if (end == std::string::npos || end == at + 1)
        return false;
    name = line.substr(at + 1, end - at - 1);
    return true;
}

bool IsSourceFile(const std::filesystem::path& path)
{
    // The final extension must match exactly and case-sensitively, so .H or .CPP files are not
    // checked.
    static const char* const kExtensions[] = {".h", ".hpp", ".c", ".cpp", ".mm", ".inl"};
    const std::string extension = path.extension().string();
    return std::any_of(std::begin(kExtensions), std::end(kExtensions),
                       [&](const char* known) { return extension == known; });
}

} // namespace

CIncludeChecker::CIncludeChecker(const CLayerTable& table, std::filesystem::path root,
                                 std::vector<std::string> includeRoots)
    : m_table(table),
      m_root(std::move(root)),
      m_includeRoots(std::move(includeRoots))
{
}

std::vector<SViolation> CIncludeChecker::CheckAll()
{
    m_fileCount = 0;
    m_includeCount = 0;
    std::vector<SViolation> violations;
    for (const SLibrary& library : m_table.GetLibraries())
    {
        for (const std::string& folder : library.dirs)
        {
            std::error_code error;
            std::vector<std::string> files;
            // Only the folder's direct entries are listed, not its subfolders. The error-code form
            // keeps a missing folder from throwing; it simply yields no files.
            for (const auto& entry : std::filesystem::directory_iterator(m_root / folder, error))
            {
                if (entry.is_regular_file() && IsSourceFile(entry.path()))
                    files.push_back(entry.path().filename().string());
            }
            // A declared folder that is missing is the build's business (it globs nothing).
            std::sort(files.begin(), files.end());
            for (const std::string& file : files)
                CheckFile(library, folder, file, violations);
        }
    }
    return violations;
}

void CIncludeChecker::CheckFile(const SLibrary& library, const std::string& folder, const std::string& file,
                                std::vector<SViolation>& violations)
{
    ++m_fileCount;
    // An empty folder stands for the root itself.
    const std::string relative = folder.empty() ? file : folder + "/" + file;
    std::ifstream in(m_root / relative);
    std::string text;
    int number = 0;
    while (std::getline(in, text))
    {
        ++number;
        std::string include;
        bool quoted = false;
        if (!ParseInclude(text, include, quoted))
            continue;
        // Every directive counts, even one that resolves to nothing below and is skipped.
        ++m_includeCount;
        const std::string includedFolder = ResolveFolder(include, quoted, folder);
        // Headers that are not found, or are found outside the root, are not judged.
        if (includedFolder.empty())
            continue;
        std::string rule = Judge(library, folder, includedFolder);
        if (!rule.empty())
            violations.push_back({relative, number, include, std::move(rule)});
    }
}

// Quoted includes try the including file's own folder first, then every include root in the given
// order, where an empty root means the root itself. The first existing regular file decides, even
// if it lies outside the root. Both paths are made canonical before comparing, so . and .. parts
// collapse. Example: with root /src and an empty include root, Tavro/Graphics/CFont.h gives folder
// Tavro/Graphics, and a header directly in the root gives ".".
std::string CIncludeChecker::ResolveFolder(const std::string& include, bool quoted, const std::string& folder) const
{
    std::vector<std::filesystem::path> bases;
    if (quoted)
        bases.push_back(m_root / folder);
    for (const std::string& includeRoot : m_includeRoots)
        bases.push_back(includeRoot.empty() ? m_root : m_root / includeRoot);
    for (const auto& base : bases)
    {
        std::error_code error;
        const std::filesystem::path candidate = base / include;
        if (!std::filesystem::is_regular_file(candidate, error))
            continue;
        const std::filesystem::path resolved = std::filesystem::weakly_canonical(candidate, error);
        const std::filesystem::path root = std::filesystem::weakly_canonical(m_root, error);
        const std::filesystem::path inside = resolved.parent_path().lexically_relative(root);
        // A relative path that is empty or starts with .. means the header lies outside the root.
        if (inside.empty() || *inside.begin() == "..")
            return "";
        return inside == "." ? std::string(".") : inside.generic_string();
    }
    return "";
}

// Returns an empty string when the include is allowed, and otherwise the message of the first
// broken rule. Rules are checked in this order: an unowned folder, the folder order inside one
// library, then the dependencies between libraries.
std::string CIncludeChecker::Judge(const SLibrary& library, const std::string& folder,
                                   const std::string& includedFolder) const
{
    const SLibrary* owner = m_table.FindOwner(includedFolder);
    if (owner == nullptr)
        return "folder " + includedFolder + " belongs to no declared library";
    if (owner == &library)
    {
        // In an ordered library a folder may include only folders of equal or lower rank, where a
        // higher rank means a folder listed later.
        if (library.ordered && m_table.GetFolderRank(library, includedFolder) > m_table.GetFolderRank(library, folder))
        {
            return "inside " + library.name +
                   ", a folder includes only itself and the folders listed before it: " + folder + " may not include " +
                   includedFolder;
        }
        return "";
    }
    // An allowed dependency is accepted whatever the layers. Refused ones are told apart only by
    // whether the target's layer number is higher.
    if (m_table.MayInclude(library.name, owner->name))
        return "";
    const int from = m_table.GetLayer(library.name);
    const int to = m_table.GetLayer(owner->name);
    if (to > from)
    {
        return "a lower layer includes a higher one: " + library.name + " (layer " + std::to_string(from) +
               ") may not include " + owner->name + " (layer " + std::to_string(to) + ")";
    }
    return library.name + " does not depend on " + owner->name + " (not among its declared DEPS, even transitively)";
}

} // namespace Layering
