// Removes the host's temporary files when a signal ends the process (Ctrl-C, a terminal
// closing, kill), so that an interrupted render leaves neither a half-written file nor a
// temporary one behind. The handlers only unlink registered paths, say "auhost:
// interrupted" on standard error and then end the process with the signal, as its default
// action would.
#pragma once

namespace AUHost {

class CSignalCleanup
{
public:
    // Temporary files registered at the same time.
    static constexpr int kMaxPaths = 4;

    // Main thread, once at start-up of the executable. Installs the handlers of SIGINT,
    // SIGTERM and SIGHUP, and ignores SIGXFSZ, so that a write beyond the file size limit
    // fails as a write (and the render is cleaned up) instead of killing the process.
    static void Install();

    // Main thread. Registers path for removal; false when every slot is taken or the path
    // is too long (the file is then only removed by the normal failure paths).
    static bool Register(const char* path);
    // Main thread. Forgets path (after it was renamed or removed).
    static void Unregister(const char* path);
    // Main thread. A progress line without its line end is on standard error: a signal
    // ends it before "auhost: interrupted", which the handlers write on a line of its own.
    static void SetProgressLineOpen(bool open);
};

} // namespace AUHost
