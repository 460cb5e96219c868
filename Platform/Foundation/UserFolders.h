#pragma once

// The current user's folders. Stand-in for the system's search-path query for the user's
// Library directory (user domain, tilde expanded): on Linux the one entry is the home
// directory from the password database followed by "/Library". Environment variables are not
// read, as the system the framework was written for does not read them either.

namespace Platform::Foundation {

// The first entry of the user's Library folders as a new[] UTF-8 string (freed by the caller
// with delete[]), or null when the list is empty (no password entry, or an empty home).
// Any thread.
char* CopyUserLibraryFolder();

// Test hook: use home as the home directory instead of the password database's (null goes
// back to the password database; "" makes the list empty). The text is copied. Tests use it
// so that nothing touches the real home. Any thread.
void SetHomeFolderForTesting(const char* home);

} // namespace Platform::Foundation
