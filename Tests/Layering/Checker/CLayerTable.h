// The libraries of the project as the build declares them (cmake/TavroBuild.cmake writes them
// to <build>/TavroLayers.txt): the folders each library's files live in, the libraries it
// uses and whose headers it may include, and the layers that follow from them.
#pragma once

#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Layering {

struct SLibrary
{
    std::string name;
    std::vector<std::string> dirs;      // folders relative to the source root, lowest first
    std::vector<std::string> uses;      // may include these and all they use in turn
    std::vector<std::string> headersOf; // may include these libraries' own headers only
    bool ordered = false;               // the folders are inner layers, lowest first
};

class CLayerTable
{
public:
    // ---- Construction

    CLayerTable() = default;

    // Reads the table's text: "library NAME" opens a library, followed by its "dir FOLDER",
    // "uses LIB", "headers LIB" and "ordered" lines; blank lines and "#" comments are
    // skipped. Then resolves it (below). False with the reason on any other line.
    bool Read(std::istream& in, std::string& error);

    // Adds a library; Resolve() must follow before any question.
    void Add(SLibrary library);

    // Computes what each library may use and its layer. False with the reason when a
    // library uses an undeclared one, when two libraries claim one folder or when the
    // dependencies go round in a circle.
    bool Resolve(std::string& error);

    // ---- Questions (after Resolve)

    const std::vector<SLibrary>& GetLibraries() const { return m_libraries; }

    // The library a folder (relative to the source root) belongs to, or null.
    const SLibrary* FindOwner(const std::string& folder) const;

    // Whether from may include the headers of to (itself included).
    bool MayInclude(const std::string& from, const std::string& to) const;

    // 0 for a library that uses none of the others, else one above the highest it uses
    // (the header-only uses count).
    int GetLayer(const std::string& name) const;

    // The position of folder among its library's folders (0 lowest), -1 if it is not one.
    int GetFolderRank(const SLibrary& library, const std::string& folder) const;

    // The layers in words, lowest first: one line per library with what it may use.
    std::string Describe() const;

private:
    bool ComputeLayer(size_t index, std::vector<int>& state, std::vector<std::string>& path, std::string& error);

    std::vector<SLibrary> m_libraries;
    std::map<std::string, size_t> m_index;
    std::map<std::string, const SLibrary*> m_owners;
    std::vector<int> m_layers;
    std::vector<std::set<std::string>> m_mayInclude;
};

} // namespace Layering
