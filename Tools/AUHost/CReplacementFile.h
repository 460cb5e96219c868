// A file written under a temporary name in its target's folder and renamed over the
// target only when complete: the target is always either the previous file or the whole
// new one, never a partial write, whatever fails (a full disk, a failed render, a signal;
// see CSignalCleanup). A target that is a symbolic link is replaced where it points. The
// target "-" stands for standard output: the content is collected in an anonymous
// temporary file and copied out on Commit, so that nothing partial reaches a pipe either.
#pragma once

#include <string>
#include <vector>

namespace AUHost {

class CReplacementFile
{
public:
    // ---- Construction. Main thread.
    CReplacementFile() = default;
    // Discards what was not committed.
    ~CReplacementFile();
    CReplacementFile(const CReplacementFile&) = delete;
    CReplacementFile& operator=(const CReplacementFile&) = delete;

    // Creates the temporary file for target, with the target's permissions when it
    // exists. False with a message (the system's reason) when the folder does not exist or
    // is not writable, and when an existing target is not a regular file or may not be
    // written (no write permission for this user, or none for anyone).
    bool Create(const std::string& target, std::string& error);
    // The temporary file's descriptor, open for reading and writing; -1 before Create. It
    // stays owned by this object.
    int GetDescriptor() const { return m_descriptor; }
    const std::string& GetTarget() const { return m_target; }

    // Main thread. A new file in the temporary folder ($TMPDIR, else /tmp) that has no name
    // from the start, so nothing is left behind however the process ends; open for reading
    // and writing, the caller closes it. -1 with a message on failure.
    static int CreateNameless(const char* prefix, std::string& error);

    // Temporary files of earlier runs for target that were never renamed nor removed (a
    // killed process leaves them): `.NAME.part-XXXXXX` in the target's folder, as paths.
    static std::vector<std::string> FindLeftovers(const std::string& target);

    // ---- Writing. Main thread.
    // All of bytes at the current position; false with a message on a short write.
    bool Write(const std::string& bytes, std::string& error);
    // Flushes the temporary file and moves it over the target (or copies it to standard
    // output). False with a message when that failed; the target is then untouched.
    bool Commit(std::string& error);
    // Removes the temporary file; the target stays as it was.
    void Discard();

private:
    static std::string TemporaryPrefix(const std::string& destination);
    static bool CheckWritable(const std::string& destination, std::string& error);
    void Forget();

    std::string m_target;
    std::string m_destination; // the target with a symbolic link resolved
    std::string m_temporary;   // empty for standard output (the file has no name)
    int m_descriptor = -1;
};

} // namespace AUHost
