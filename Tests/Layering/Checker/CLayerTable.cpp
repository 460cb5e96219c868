/*
 * Turns the layer table's text into libraries, then checks them and works out what follows from
 * them. Read parses the text line by line and hands each finished library to Add, then calls
 * Resolve. Resolve must run before any question. It builds the name index and the folder owners,
 * refuses repeated names, folders with two owners and unknown uses, gives each library its layer
 * through a depth-first walk and fills the set of libraries each may include. The question methods
 * only read the maps and vectors that Resolve filled, finding a library by name through m_index.
 */
#include "CLayerTable.h"

#include <algorithm>
#include <sstream>

namespace Layering {

// A library's lines gather in current, which is added only when the next "library" line or the end
// of input closes it, so each "dir", "uses", "headers" or "ordered" line belongs to the nearest
// "library" line above it.
bool CLayerTable::Read(std::istream& in, std::string& error)
{
    std::string line;
    int number = 0;
    SLibrary current;
    bool open = false;
    while (std::getline(in, line))
    {
        ++number;
        std::istringstream words(line);
        std::string keyword, value, extra;
        // At most three words are read; a non-empty extra means the line had more than a keyword
        // and one value, and a blank line leaves all three empty.
        words >> keyword >> value >> extra;
        if (keyword.empty() || keyword[0] == '#')
            continue;
        const bool needsValue = keyword != "ordered";
        if (!extra.empty() || needsValue == value.empty() || (keyword != "library" && !open))
        {
            error = "line " + std::to_string(number) + " of the table is not understood: " + line;
            return false;
        }
        if (keyword == "library")
        {
            if (open)
                Add(std::move(current));
            current = SLibrary{};
            current.name = value;
            open = true;
        }
        else if (keyword == "dir")
            current.dirs.push_back(value);
        else if (keyword == "uses")
            current.uses.push_back(value);
        else if (keyword == "headers")
            current.headersOf.push_back(value);
        else if (keyword == "ordered")
            current.ordered = true;
        else
        {
            error = "line " + std::to_string(number) + " of the table is not understood: " + line;
            return false;
        }
    }
    // The last library has no following "library" line to close it, so it is added here.
    if (open)
        Add(std::move(current));
    // Uses may name a library declared further down, since names are checked only here, after the
    // whole text is read.
    return Resolve(error);
}

void CLayerTable::Add(SLibrary library)
{
    m_libraries.push_back(std::move(library));
}

bool CLayerTable::Resolve(std::string& error)
{
    m_index.clear();
    m_owners.clear();
    for (size_t i = 0; i < m_libraries.size(); ++i)
    {
        const SLibrary& library = m_libraries[i];
        // emplace keeps the first index and reports false for a repeated name.
        if (!m_index.emplace(library.name, i).second)
        {
            error = "library " + library.name + " is declared twice";
            return false;
        }
    }
    for (const SLibrary& library : m_libraries)
    {
        for (const std::string& dir : library.dirs)
        {
            auto [it, added] = m_owners.emplace(dir, &library);
            // A folder listed twice by the same library is accepted; only a second owner is an
            // error.
            if (!added && it->second != &library)
            {
                error = "folder " + dir + " belongs to both " + it->second->name + " and " + library.name;
                return false;
            }
        }
        for (const auto* list : {&library.uses, &library.headersOf})
        {
            for (const std::string& used : *list)
            {
                if (m_index.count(used) == 0)
                {
                    error = library.name + " uses " + used + ", which is not a declared library";
                    return false;
                }
            }
        }
    }

    m_layers.assign(m_libraries.size(), -1);
    // 0 means not visited, 1 on the current walk, 2 finished with its layer set; meeting a 1 again
    // means the walk came round in a circle.
    std::vector<int> state(m_libraries.size(), 0);
    for (size_t i = 0; i < m_libraries.size(); ++i)
    {
        std::vector<std::string> path;
        if (!ComputeLayer(i, state, path, error))
            return false;
    }

    // What each library may include: itself, everything it uses transitively and the
    // libraries whose headers it names.
    m_mayInclude.assign(m_libraries.size(), {});
    for (size_t i = 0; i < m_libraries.size(); ++i)
    {
        std::set<std::string>& allowed = m_mayInclude[i];
        // Only uses are followed transitively; the headersOf names are added afterwards without
        // their own uses, so with C headers B and B uses A, C may include B but not A.
        std::vector<std::string> todo{m_libraries[i].name};
        while (!todo.empty())
        {
            const std::string name = todo.back();
            todo.pop_back();
            // A name already in the set has been expanded, which stops the walk when two paths
            // reach the same library.
            if (!allowed.insert(name).second)
                continue;
            for (const std::string& used : m_libraries[m_index.at(name)].uses)
                todo.push_back(used);
        }
        allowed.insert(m_libraries[i].headersOf.begin(), m_libraries[i].headersOf.end());
    }
    return true;
}

bool CLayerTable::ComputeLayer(size_t index, std::vector<int>& state, std::vector<std::string>& path,
                               std::string& error)
{
    if (state[index] == 2)
        return true;
    const SLibrary& library = m_libraries[index];
    // The name is pushed before the cycle check so that it also closes the message: for A uses B,
    // B uses C and C uses A, the path A B C A prints as "A -> B -> C -> A".
    path.push_back(library.name);
    if (state[index] == 1)
    {
        const auto start = std::find(path.begin(), path.end(), library.name);
        error = "the dependencies go round in a circle:";
        for (auto it = start; it != path.end(); ++it)
            error += (it == start ? " " : " -> ") + *it;
        return false;
    }
    state[index] = 1;
    int layer = 0;
    // Header-only uses count for the layer and for cycles, so A headers B together with B uses A
    // is a circle.
    for (const auto* list : {&library.uses, &library.headersOf})
    {
        for (const std::string& used : *list)
        {
            const size_t usedIndex = m_index.at(used);
            if (!ComputeLayer(usedIndex, state, path, error))
                return false;
            // A library sits one above its highest dependency: Base is 0, Mid using Base is 1, and
            // Top using Mid with headers of Pic (layer 1) is 2.
            layer = std::max(layer, m_layers[usedIndex] + 1);
        }
    }
    path.pop_back();
    m_layers[index] = layer;
    state[index] = 2;
    return true;
}

const SLibrary* CLayerTable::FindOwner(const std::string& folder) const
{
    const auto it = m_owners.find(folder);
    return it == m_owners.end() ? nullptr : it->second;
}

bool CLayerTable::MayInclude(const std::string& from, const std::string& to) const
{
    const auto it = m_index.find(from);
    // An undeclared from gives false; to is looked up by name in the set, so an undeclared to is
    // also false.
    return it != m_index.end() && m_mayInclude[it->second].count(to) != 0;
}

int CLayerTable::GetLayer(const std::string& name) const
{
    const auto it = m_index.find(name);
    return it == m_index.end() ? -1 : m_layers[it->second];
}

int CLayerTable::GetFolderRank(const SLibrary& library, const std::string& folder) const
{
    const auto it = std::find(library.dirs.begin(), library.dirs.end(), folder);
    // The rank is the folder's index in dirs, 1 for the second folder listed; a folder of another
    // library gives -1.
    return it == library.dirs.end() ? -1 : static_cast<int>(it - library.dirs.begin());
}

std::string CLayerTable::Describe() const
{
    std::vector<size_t> order(m_libraries.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // stable_sort keeps declaration order within a layer, so libraries declared as Top, Pic, Low
    // print as Pic and Low at layer 0, then Top.
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) { return m_layers[a] < m_layers[b]; });
    std::ostringstream out;
    for (size_t i : order)
    {
        const SLibrary& library = m_libraries[i];
        out << "layer " << m_layers[i] << ": " << library.name;
        const char* separator = " uses ";
        for (const std::string& used : library.uses)
        {
            out << separator << used;
            separator = ", ";
        }
        // A library with no uses opens its header list with " includes headers of "; after uses it
        // goes on with "; headers of ", as in "Top uses Low; headers of Pic".
        separator = library.uses.empty() ? " includes headers of " : "; headers of ";
        for (const std::string& used : library.headersOf)
        {
            out << separator << used;
            separator = ", ";
        }
        out << "\n";
    }
    return out.str();
}

} // namespace Layering
