#pragma once

// Starting another program and waiting for it, with an argument vector and no shell, so no
// character of an argument is ever interpreted. Stand-in for the system's way of opening a
// document with its default application: here the desktop's opener, "xdg-open".

namespace Platform::Foundation {

// Runs argv[0] (found on PATH) with the null-terminated argument vector argv and waits for
// it. Returns its exit status, or -1 when it could not be started or did not exit normally.
// Any thread; blocks until the program ends.
int RunProcess(const char* const* argv);

// Opens one document path or web address with the default application: runs
// { "xdg-open", document } through RunProcess and returns its result.
int OpenWithDefaultApplication(const char* document);

// Test seam: replaces what RunProcess does (null restores the real spawning), so tests can
// record the argument vector without starting anything.
using ProcessRunnerFunction = int (*)(const char* const* argv);
void SetProcessRunnerForTesting(ProcessRunnerFunction runner);

} // namespace Platform::Foundation
