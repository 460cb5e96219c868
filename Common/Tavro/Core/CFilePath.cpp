/*
 * Path editing and path parts on a CCharString, plus two POSIX file-system queries. The editing
 * methods change m_path in place through the string's Append, Insert, Truncate and its raw buffer.
 * RemoveLastComponent and MakeRelative normalize first, so separators are single "/" before they
 * are searched for, while MakeAbsolute normalizes only the base. The part getters search the path
 * as it stands for its last "/" and copy a span into a new array through CopyChars.
 */
#include "Tavro/Core/CFilePath.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace Tavro::Core {

namespace {

// Copies exactly n bytes into a new[] array of n + 1 and terminates it, so a prefix can be cut out
// of a longer text.
char* CopyChars(const char* text, size_t n)
{
    char* copy = new char[n + 1];
    std::memcpy(copy, text, n);
    copy[n] = '\0';
    return copy;
}

} // namespace

CFilePath::CFilePath(const char* path) : m_path(path)
{
}

void CFilePath::Append(const char* component)
{
    const int32_t length = m_path.GetLength();
    // A path ending in a backslash still gets "/" here; Normalize later collapses the pair.
    if (length > 0 && m_path.GetString()[length - 1] != '/')
        m_path.Append("/");
    m_path.Append(component);
}

void CFilePath::InsertSuffix(const char* text)
{
    // Searches the whole path, folders included: "dir.v2/knob" with "_mask" gives
    // "dir_mask.v2/knob".
    const int32_t dot = m_path.ReverseFind('.', -1);
    if (dot >= 0)
        m_path.Insert(text, dot);
}

void CFilePath::Normalize()
{
    const int32_t length = m_path.GetLength();
    if (length == 0)
        return;
    // Written directly; length > 0 guarantees a buffer.
    char* s = m_path.GetData();
    bool hasSeparator = false;
    for (int32_t i = 0; i < length; ++i)
    {
        if (s[i] == '\\')
            s[i] = '/';
        hasSeparator = hasSeparator || s[i] == '/';
    }
    if (!hasSeparator)
        return;

    // Rebuilt in place: the write index never passes the read index.
    int32_t read = 0;
    int32_t write = 0;
    // Starting both indices past a leading "/" keeps it; every later run of "/" is skipped as
    // empty components, so "a//b/c" becomes "a/b/c".
    if (s[0] == '/')
        read = write = 1;
    while (read < length)
    {
        if (s[read] == '/')
        {
            ++read; // an empty component
            continue;
        }
        while (read < length && s[read] != '/')
            s[write++] = s[read++];
        // The separator after a component is copied once, which also keeps a trailing one.
        if (read < length)
        {
            s[write++] = '/';
            ++read;
        }
    }
    // When nothing collapsed, write equals length and the text is unchanged.
    m_path.Truncate(write, false);
}

void CFilePath::RemoveLastComponent()
{
    Normalize();
    const int32_t length = m_path.GetLength();
    if (length == 0)
        return;
    const char* s = m_path.GetString();
    if (length == 1 && s[0] == '/')
        return;
    int32_t cut;
    if (s[length - 1] == '/')
    {
        // Keep the separator that ends the parent folder.
        const int32_t previous = m_path.ReverseFind('/', length - 2);
        // "a/b/" finds index 1 and cuts at 2, giving "a/"; "abc/" finds none, so -1 + 1 empties
        // it.
        cut = previous + 1;
    }
    else
    {
        // In "a/b/c" the last "/" is at 3, leaving "a/b".
        const int32_t last = m_path.ReverseFind('/', length - 1);
        // The root's separator is the whole parent: "/a" leaves "/", not "".
        cut = last == 0 ? 1 : (last > 0 ? last : 0);
    }
    m_path.Truncate(cut, false);
}

bool CFilePath::MakeRelative(const char* base)
{
    Normalize();
    CFilePath folder(base);
    // A backslash becomes "/" in Normalize and merges with any trailing separator, so "dir" and
    // "dir/" both give "dir/".
    folder.m_path.Append("\\");
    folder.m_path.ToLower();
    folder.Normalize();

    // Only lowercase copies are compared; the cut is taken from the original, keeping its case.
    CCharString lower(m_path);
    lower.ToLower();
    const int32_t prefixLength = folder.m_path.GetLength();
    if (lower.FindString(folder.GetPath(), 0) != 0)
        return false;
    // "/Users/a/x.png" with base "/users/A" gives prefix "/users/a/" of 9 and leaves "x.png".
    m_path.Assign(m_path.GetString() + prefixLength);
    return true;
}

bool CFilePath::MakeAbsolute(const char* base)
{
    if (m_path.GetLength() > 0 && m_path.GetString()[0] == '/')
        return false;
    CFilePath result(base);
    result.Normalize();
    result.Append(m_path.GetString());
    // The buffer moves from result to the path without a copy.
    m_path.Adopt(result.Detach());
    return true;
}

char* CFilePath::GetFileName() const
{
    const char* text = m_path.GetString();
    const int32_t slash = m_path.ReverseFind('/', -1);
    // Without "/", slash is -1 and the whole path is copied.
    const char* name = text + slash + 1;
    return CopyChars(name, std::strlen(name));
}

char* CFilePath::GetFolder() const
{
    const int32_t slash = m_path.ReverseFind('/', -1);
    return CopyChars(m_path.GetString(), static_cast<size_t>(slash + 1));
}

char* CFilePath::GetFileTitle() const
{
    const char* text = m_path.GetString();
    const char* name = text + m_path.ReverseFind('/', -1) + 1;
    // Only the name is searched, so dots in folder names do not count.
    const char* dot = std::strrchr(name, '.');
    return CopyChars(name, dot != nullptr ? static_cast<size_t>(dot - name) : std::strlen(name));
}

bool CFilePath::CreateFolder(const char* path)
{
    if (path == nullptr)
        return false;
    // errno is read only after mkdir failed; EEXIST counts as success.
    return mkdir(path, 0700) == 0 || errno == EEXIST;
}

bool CFilePath::Exists(const char* path)
{
    return path != nullptr && access(path, F_OK) == 0;
}

} // namespace Tavro::Core
