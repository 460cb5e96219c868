#pragma once

#include "Tavro/Core/CCharString.h"

#include <cstdint>

namespace Tavro::Core {

// A file-system path held in a framework string, edited in place. The separator is "/"; a
// backslash is accepted on input and turned into "/" by Normalize. ".." and "." are never
// resolved. Results returned as char* are new arrays that the caller frees with delete[].
// One thread at a time (the static file-system queries: any thread).
class CFilePath
{
public:
    explicit CFilePath(const char* path = nullptr);

    const char* GetPath() const { return m_path.GetString(); }

    // The path's buffer (may be null), now the caller's; the path is left empty.
    char* Detach() { return m_path.Detach(); }
    // Takes a new[] text as the path.
    void Adopt(char* heapText) { m_path.Adopt(heapText); }

    // ------------------------------------------------------------------------------------
    // Editing

    // Adds "/" when the path is not empty and does not end with one, then the component (a
    // null or empty component adds nothing more).
    void Append(const char* component);

    // Inserts text before the last "." of the whole path ("knob.png" + "_mask" gives
    // "knob_mask.png"); a path without "." is unchanged.
    void InsertSuffix(const char* text);

    // Backslashes become "/", repeated separators collapse ("a//b\c" gives "a/b/c"); a
    // leading and a trailing separator stay.
    void Normalize();

    // Normalizes, then drops the last component: "a/b/c" gives "a/b", "a/b/" gives "a/",
    // "abc" and "abc/" give "", "/a" and "/" give "/".
    void RemoveLastComponent();

    // Normalizes the path; when it begins with base (compared without regard to letter case,
    // base read as a folder, so with a "/" at its end), removes that prefix and returns true.
    // Otherwise the path stays (normalized) and the result is false; an empty path is false.
    bool MakeRelative(const char* base);

    // A non-empty path beginning with "/" is absolute already: false, unchanged. Otherwise
    // the path becomes the normalized base with the path appended (Append), and true.
    bool MakeAbsolute(const char* base);

    // ------------------------------------------------------------------------------------
    // Parts, as new arrays

    // The text after the last "/" (the whole path without one).
    char* GetFileName() const;
    // The path up to and including the last "/" ("" without one).
    char* GetFolder() const;
    // The file name before its last "." (the whole name without one; "" for a name whose
    // only "." is its first character).
    char* GetFileTitle() const;

    // ------------------------------------------------------------------------------------
    // File system

    // Creates one folder level with permissions 0700. True when it was created or already
    // exists; false on any other error and for null. Parents are not created.
    static bool CreateFolder(const char* path);
    // True when the path exists (a file or a folder).
    static bool Exists(const char* path);

private:
    CCharString m_path;
};

} // namespace Tavro::Core
