/*
 * Keeps a fixed table of kMaxPaths paths that the main thread registers and unregisters, and a
 * handler that unlinks every used slot, writes the interruption message and raises the signal
 * again with its default action. Install sets that handler for SIGINT, SIGTERM and SIGHUP and
 * blocks all three while it runs. Register copies a path before it sets the slot's flag, so the
 * handler reads only complete paths.
 */
#include "Tools/AUHost/CSignalCleanup.h"

#include <signal.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <initializer_list>

namespace AUHost {

namespace {

// Written by the main thread only while the slot's flag is clear, so the handler never
// reads a path that is being copied.
struct SSlot
{
    // Nonzero while path holds a registered name; being a sig_atomic_t, it is read whole by the
    // handler.
    volatile sig_atomic_t used;
    char path[PATH_MAX];
};

SSlot g_slots[CSignalCleanup::kMaxPaths];
volatile sig_atomic_t g_progressLineOpen = 0;

// Only unlink, write, signal and raise are called, since the handler may interrupt any code.
void RemoveAndRaise(int signalNumber)
{
    for (SSlot& slot : g_slots)
    {
        if (slot.used)
            unlink(slot.path);
    }
    // write() is safe in a handler; what it returns changes nothing here.
    static const char kLineEnd[] = "\n";
    static const char kMessage[] = "auhost: interrupted\n";
    // A newline first ends an unfinished progress line, so the message starts on a line of its
    // own.
    if (g_progressLineOpen && write(STDERR_FILENO, kLineEnd, sizeof kLineEnd - 1) < 0)
        g_progressLineOpen = 0;
    if (write(STDERR_FILENO, kMessage, sizeof kMessage - 1) < 0)
        g_progressLineOpen = 0;
    // The default action is restored and the signal raised again; the signal stays blocked inside
    // the handler and ends the process when the handler returns, so the exit status shows the
    // signal.
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

} // namespace

void CSignalCleanup::Install()
{
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = &RemoveAndRaise;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&action.sa_mask, signalNumber);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signalNumber, &action, nullptr);
    // Ignored, so exceeding the file size limit makes write fail instead of ending the process.
    signal(SIGXFSZ, SIG_IGN);
}

bool CSignalCleanup::Register(const char* path)
{
    const size_t length = std::strlen(path);
    // A path that would not fit with its terminating NUL is refused.
    if (length >= PATH_MAX)
        return false;
    for (SSlot& slot : g_slots)
    {
        if (!slot.used)
        {
            // The NUL is copied along, and the flag is set only after the copy.
            std::memcpy(slot.path, path, length + 1);
            slot.used = 1;
            return true;
        }
    }
    return false;
}

void CSignalCleanup::SetProgressLineOpen(bool open)
{
    g_progressLineOpen = open ? 1 : 0;
}

void CSignalCleanup::Unregister(const char* path)
{
    for (SSlot& slot : g_slots)
    {
        // Every slot holding this path is freed, so a name registered twice is forgotten entirely.
        if (slot.used && std::strcmp(slot.path, path) == 0)
            slot.used = 0;
    }
}

} // namespace AUHost
