#include "Tools/AUHost/CReplacementFile.h"

#include "Tools/AUHost/CSignalCleanup.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <vector>

namespace AUHost
{

namespace
{

std::string SystemError()
{
    return std::strerror(errno);
}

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
    sigset_t m_previous;
};

int MakeTemporary(const std::string& pattern, std::string& name)
{
    std::vector<char> text(pattern.begin(), pattern.end());
    text.push_back('\0');
    const int descriptor = mkstemp(text.data());
    name = descriptor >= 0 ? text.data() : "";
    return descriptor;
}

} // namespace

int CReplacementFile::CreateNameless(const char* prefix, std::string& error)
{
    const char* folder = std::getenv("TMPDIR");
    const std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/" + prefix + "-XXXXXX";
    CSignalsHeld held;
    std::string name;
    const int descriptor = MakeTemporary(pattern, name);
    if (descriptor < 0)
    {
        error = "no temporary file in " + pattern.substr(0, pattern.rfind('/')) + ": " + SystemError();
        return -1;
    }
    unlink(name.c_str());
    return descriptor;
}

CReplacementFile::~CReplacementFile()
{
    Discard();
}

bool CReplacementFile::Create(const std::string& target, std::string& error)
{
    Discard();
    m_target = target;
    if (target == "-")
    {
        m_descriptor = CreateNameless("auhost-stdout", error);
        if (m_descriptor < 0)
            error = "cannot write to standard output: " + error;
        return m_descriptor >= 0;
    }
    std::error_code code;
    const std::filesystem::path path(target);
    m_destination = std::filesystem::is_symlink(path, code) ? std::filesystem::canonical(path, code).string() : target;
    if (code || m_destination.empty())
        m_destination = target;
    const std::filesystem::path destination(m_destination);
    const std::string pattern =
        (destination.parent_path() / ("." + destination.filename().string() + ".part-XXXXXX")).string();
    CSignalsHeld held;
    const int descriptor = MakeTemporary(pattern, m_temporary);
    if (descriptor < 0)
    {
        error = "cannot write " + target + ": " + SystemError();
        return false;
    }
    m_descriptor = descriptor;
    CSignalCleanup::Register(m_temporary.c_str());
    struct stat existing;
    if (stat(m_destination.c_str(), &existing) == 0)
        fchmod(descriptor, existing.st_mode & 07777);
    else
    {
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(descriptor, 0666 & ~mask);
    }
    return true;
}

bool CReplacementFile::Write(const std::string& bytes, std::string& error)
{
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
    if (m_temporary.empty())
    {
        // Standard output: copy the finished content out.
        std::vector<char> buffer(1 << 20);
        bool copied = lseek(m_descriptor, 0, SEEK_SET) == 0;
        while (copied)
        {
            const ssize_t got = read(m_descriptor, buffer.data(), buffer.size());
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
            {
                copied = got == 0;
                break;
            }
            copied = WriteBytes(STDOUT_FILENO, buffer.data(), static_cast<size_t>(got));
        }
        if (!copied)
            error = "cannot write to standard output: " + SystemError();
        Discard();
        return copied;
    }
    if (fsync(m_descriptor) != 0 || rename(m_temporary.c_str(), m_destination.c_str()) != 0)
    {
        error = "cannot write " + m_target + ": " + SystemError();
        Discard();
        return false;
    }
    CSignalCleanup::Unregister(m_temporary.c_str());
    m_temporary.clear();
    Forget();
    return true;
}

void CReplacementFile::Discard()
{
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
    if (m_descriptor >= 0)
        close(m_descriptor);
    m_descriptor = -1;
}

} // namespace AUHost
