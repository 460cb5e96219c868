/*
 * Writes output under a temporary name beside its destination and renames it over the destination
 * on Commit; for the target "-" it instead collects the output in an unlinked temporary file and
 * copies that to standard output. Create resolves a symbolic link, checks any existing file, makes
 * the temporary with mkstemp while SIGINT, SIGTERM and SIGHUP are held, registers its name with
 * CSignalCleanup and copies the destination's permission bits. Write sends bytes through the
 * descriptor, and Commit either renames or copies, leaving the object closed whether it succeeds
 * or fails. Discard unlinks and unregisters whatever is still named, and FindLeftovers looks for
 * names of the same pattern from earlier runs.
 */
#include "Tools/AUHost/CReplacementFile.h"

#include "Tools/AUHost/CSignalCleanup.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <vector>

namespace AUHost {

namespace {

std::string SystemError()
{
    // Reads errno when called, so it must come straight after the failing call, before anything
    // else can change errno.
    return std::strerror(errno);
}

// Loops until all size bytes are written, because write may take only part of them; an interrupted
// call is retried, and an error or a zero count ends the loop with false.
bool WriteBytes(int descriptor, const char* bytes, size_t size)
{
    while (size > 0)
    {
        const ssize_t written = write(descriptor, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// mkstemp on pattern; signals wait until the caller has registered or unlinked the name.
class CSignalsHeld
{
public:
    // With these signals held, a signal that arrives between mkstemp and the Register or unlink
    // call stays pending. It is delivered only when the destructor restores the saved mask, and by
    // then the handler knows the name or the name is gone.
    CSignalsHeld()
    {
        sigset_t held;
        sigemptyset(&held);
        for (int signalNumber : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&held, signalNumber);
        sigprocmask(SIG_BLOCK, &held, &m_previous);
    }
    ~CSignalsHeld() { sigprocmask(SIG_SETMASK, &m_previous, nullptr); }
    CSignalsHeld(const CSignalsHeld&) = delete;
    CSignalsHeld& operator=(const CSignalsHeld&) = delete;

private:
    // The whole previous mask is restored rather than only the three signals being unblocked, so
    // signals the caller had already blocked stay blocked.
    sigset_t m_previous;
};

int MakeTemporary(const std::string& pattern, std::string& name)
{
    // mkstemp rewrites the trailing XXXXXX in place, so it needs a writable, NUL-terminated copy
    // of the pattern.
    std::vector<char> text(pattern.begin(), pattern.end());
    text.push_back('\0');
    const int descriptor = mkstemp(text.data());
    // On success name gets the generated path, such as the pattern with its six X replaced; on
    // failure name is emptied.
    name = descriptor >= 0 ? text.data() : "";
    return descriptor;
}

} // namespace

int CReplacementFile::CreateNameless(const char* prefix, std::string& error)
{
    const char* folder = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp; with prefix auhost-stdin and no TMPDIR the
    // pattern is /tmp/auhost-stdin-XXXXXX.
    const std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/" + prefix + "-XXXXXX";
    // The hold covers both mkstemp and unlink, so no signal can end the process while the file
    // briefly has a name.
    CSignalsHeld held;
    std::string name;
    const int descriptor = MakeTemporary(pattern, name);
    if (descriptor < 0)
    {
        // rfind always finds the '/' added above, so the message names the folder without the
        // pattern.
        error = "no temporary file in " + pattern.substr(0, pattern.rfind('/')) + ": " + SystemError();
        return -1;
    }
    // After unlink the file is reachable only through the descriptor, and its storage goes when
    // the last descriptor closes.
    unlink(name.c_str());
    return descriptor;
}

std::string CReplacementFile::TemporaryPrefix(const std::string& destination)
{
    // For /music/mix.wav the prefix is .mix.wav.part-, a hidden name that FindLeftovers can
    // recognise.
    return "." + std::filesystem::path(destination).filename().string() + ".part-";
}

bool CReplacementFile::CheckWritable(const std::string& destination, std::string& error)
{
    struct stat existing;
    // A destination that cannot be examined, for instance one that does not exist yet, passes; a
    // missing folder shows up later when mkstemp fails.
    if (stat(destination.c_str(), &existing) != 0)
        return true;
    if (!S_ISREG(existing.st_mode))
    {
        // Renaming over a device, a pipe or a folder would replace it, not write into it.
        error = "not a regular file";
        return false;
    }
    // The file's own permissions hold, as for a shell redirection; a file that grants no
    // one the right to write stays as it is even for the superuser, whom access() lets by.
    if (access(destination.c_str(), W_OK) != 0)
    {
        error = SystemError();
        return false;
    }
    // No write bit for owner, group or others.
    if ((existing.st_mode & 0222) == 0)
    {
        error = std::strerror(EACCES);
        return false;
    }
    return true;
}

std::vector<std::string> CReplacementFile::FindLeftovers(const std::string& target)
{
    std::vector<std::string> found;
    // Standard output never has a named temporary file.
    if (target == "-")
        return found;
    std::error_code code;
    const std::filesystem::path path(target);
    std::filesystem::path destination =
        std::filesystem::is_symlink(path, code) ? std::filesystem::canonical(path, code) : path;
    if (code)
        destination = path;
    const std::string prefix = TemporaryPrefix(destination.string());
    const std::filesystem::path folder =
        destination.parent_path().empty() ? std::filesystem::path(".") : destination.parent_path();
    // An unreadable folder or an iteration error ends the loop with what was found so far.
    for (std::filesystem::directory_iterator it(folder, code), end; !code && it != end; it.increment(code))
    {
        const std::string name = it->path().filename().string();
        // mkstemp replaces exactly six characters, so .mix.wav.part-Ab12Cd matches and
        // .mix.wav.part-old does not.
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0)
            found.push_back((destination.parent_path() / name).string());
    }
    // Sorted so the list comes out in the same order whatever order the folder lists its entries
    // in.
    std::sort(found.begin(), found.end());
    return found;
}

CReplacementFile::~CReplacementFile()
{
    Discard();
}

bool CReplacementFile::Create(const std::string& target, std::string& error)
{
    // Create may be called again; any earlier temporary file is removed first.
    Discard();
    m_target = target;
    if (target == "-")
    {
        // The file is nameless, so m_temporary stays empty, and Commit takes that as the sign for
        // the copying path.
        m_descriptor = CreateNameless("auhost-stdout", error);
        if (m_descriptor < 0)
            error = "cannot write to standard output: " + error;
        return m_descriptor >= 0;
    }
    std::error_code code;
    const std::filesystem::path path(target);
    // canonical resolves the whole chain of links; if it fails, the target is used as given, and
    // rename then replaces the link itself.
    m_destination = std::filesystem::is_symlink(path, code) ? std::filesystem::canonical(path, code).string() : target;
    if (code || m_destination.empty())
        m_destination = target;
    if (!CheckWritable(m_destination, error))
    {
        error = "cannot write " + target + ": " + error;
        // Cleared so that a failed Create leaves no destination behind.
        m_destination.clear();
        return false;
    }
    const std::filesystem::path destination(m_destination);
    // The temporary sits in the destination's own folder, so rename stays within one file system
    // and replaces the destination in one step.
    const std::string pattern = (destination.parent_path() / (TemporaryPrefix(m_destination) + "XXXXXX")).string();
    CSignalsHeld held;
    const int descriptor = MakeTemporary(pattern, m_temporary);
    if (descriptor < 0)
    {
        const std::string folder =
            destination.parent_path().empty() ? std::string(".") : destination.parent_path().string();
        error = "cannot write " + target + ": no new file can be made in its folder " + folder + ": " + SystemError();
        // MakeTemporary has emptied m_temporary, so nothing is registered and Discard has nothing
        // to unlink.
        return false;
    }
    m_descriptor = descriptor;
    // Registered while signals are still held, so from the first moment a signal will remove the
    // file.
    CSignalCleanup::Register(m_temporary.c_str());
    struct stat existing;
    // An existing file's permission bits, including the setuid, setgid and sticky bits, carry
    // over; mkstemp alone would leave the new file at 0600.
    if (stat(m_destination.c_str(), &existing) == 0)
        fchmod(descriptor, existing.st_mode & 07777);
    else
    {
        // The umask can only be read by setting it, so it is set to 0 and put straight back; under
        // umask 022 the file gets 0644, as a newly created file would.
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(descriptor, 0666 & ~mask);
    }
    return true;
}

bool CReplacementFile::Write(const std::string& bytes, std::string& error)
{
    // Bytes go at the descriptor's current position, which follows any earlier writes.
    if (m_descriptor < 0 || !WriteBytes(m_descriptor, bytes.data(), bytes.size()))
    {
        error = "cannot write " + m_target + ": " + (m_descriptor < 0 ? std::string("not open") : SystemError());
        return false;
    }
    return true;
}

bool CReplacementFile::Commit(std::string& error)
{
    if (m_descriptor < 0)
    {
        error = "cannot write " + m_target + ": not open";
        return false;
    }
    // An empty m_temporary marks the standard-output case.
    if (m_temporary.empty())
    {
        // Standard output: copy the finished content out.
        std::vector<char> buffer(1 << 20);
        // The writes left the offset at the end, so it is rewound to copy from the first byte.
        bool copied = lseek(m_descriptor, 0, SEEK_SET) == 0;
        while (copied)
        {
            const ssize_t got = read(m_descriptor, buffer.data(), buffer.size());
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
            {
                // A read of 0 is the end of the file, a success; a negative read is a failure.
                copied = got == 0;
                break;
            }
            copied = WriteBytes(STDOUT_FILENO, buffer.data(), static_cast<size_t>(got));
        }
        if (!copied)
            error = "cannot write to standard output: " + SystemError();
        // Closing the nameless file frees its storage.
        Discard();
        return copied;
    }
    // fsync runs before rename so the data is on disk before the name points at it; if either
    // fails, the destination is as it was and Discard removes the temporary.
    if (fsync(m_descriptor) != 0 || rename(m_temporary.c_str(), m_destination.c_str()) != 0)
    {
        error = "cannot write " + m_target + ": " + SystemError();
        Discard();
        return false;
    }
    // After the rename the temporary name is the finished file, so it must be unregistered and
    // cleared, or a later Discard or a signal would unlink the result.
    CSignalCleanup::Unregister(m_temporary.c_str());
    m_temporary.clear();
    Forget();
    return true;
}

void CReplacementFile::Discard()
{
    // Only a named temporary is unlinked; the nameless standard-output file is only closed.
    if (!m_temporary.empty())
    {
        unlink(m_temporary.c_str());
        CSignalCleanup::Unregister(m_temporary.c_str());
        m_temporary.clear();
    }
    Forget();
}

void CReplacementFile::Forget()
{
    // Closes without touching any name, so it is used once the file has been renamed.
    if (m_descriptor >= 0)
        close(m_descriptor);
    m_descriptor = -1;
}

} // namespace AUHost
