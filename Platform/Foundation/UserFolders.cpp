/*
 * Builds the user's Library path from a home directory, taken from a test override when one is set
 * and otherwise from the password database. The override lives in one lazily built, mutex-guarded
 * object. CopyUserLibraryFolder holds the lock only long enough to copy it, so the database lookup
 * runs unlocked.
 */
#include "Platform/Foundation/UserFolders.h"

#include <mutex>
#include <string>

#include <errno.h>
#include <pwd.h>
#include <string.h>
#include <unistd.h>

namespace Platform::Foundation {

namespace {

struct HomeOverride
{
    std::mutex lock;
    bool active = false;
    std::string home;
};

HomeOverride& Override()
{
    static HomeOverride instance;
    return instance;
}

// The home directory of the process's user from the password database, or "" when it has
// none.
std::string HomeFromPasswordDatabase()
{
    long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    size_t size = suggested > 0 ? static_cast<size_t>(suggested) : 1024;
    // On ERANGE the buffer doubles, starting from the system's suggestion (or 1024), and the
    // lookup gives up with "" once the size would pass 1 MiB: 1024, 2048, … 1048576, then stop.
    for (; size <= (size_t(1) << 20); size *= 2)
    {
        std::string buffer(size, '\0');
        passwd entry{};
        passwd* found = nullptr;
        const int error = getpwuid_r(getuid(), &entry, &buffer[0], size, &found);
        if (error == ERANGE)
            continue;
        if (error != 0 || found == nullptr || found->pw_dir == nullptr)
            return std::string();
        return std::string(found->pw_dir);
    }
    return std::string();
}

} // namespace

char* CopyUserLibraryFolder()
{
    std::string home;
    bool overridden = false;
    {
        HomeOverride& hook = Override();
        std::lock_guard<std::mutex> guard(hook.lock);
        overridden = hook.active;
        if (overridden)
            home = hook.home;
    }
    if (!overridden)
        home = HomeFromPasswordDatabase();
    if (home.empty())
        return nullptr;
    // Tilde expansion yields no trailing separator.
    while (home.size() > 1 && home.back() == '/')
        home.pop_back();
    // Trailing slashes were trimmed above, keeping a lone "/", which maps to "" here. So
    // "/home/u/" gives "/home/u/Library", and "/" or "///" gives "/Library" rather than
    // "//Library".
    const std::string folder = (home == "/" ? std::string() : home) + "/Library";
    char* copy = new char[folder.size() + 1];
    memcpy(copy, folder.c_str(), folder.size() + 1);
    return copy;
}

void SetHomeFolderForTesting(const char* home)
{
    HomeOverride& hook = Override();
    std::lock_guard<std::mutex> guard(hook.lock);
    hook.active = home != nullptr;
    hook.home = home != nullptr ? home : "";
}

} // namespace Platform::Foundation
