/*
 * Opens a sound file with libsndfile and serves it as planar float frames. Open checks the path,
 * or for "-" copies standard input that is not a regular file into a nameless temporary file so
 * libsndfile can seek. It records the format, the frame count, the string tags and whether the
 * header claims more data than the file holds. Prepare sizes an interleaved buffer and rewinds;
 * Read copies frames out of it, calls Refill when it runs dry, and gives silence past the end.
 * Close resets every member and is used by Open and the destructor.
 */
#include "Tools/AUHost/CSoundFileReader.h"

#include "Tools/AUHost/CReplacementFile.h"

#include <sndfile.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>

namespace {

// A nameless temporary copy of a pipe, read from its start; -1 with a message on failure.
int SpoolToTemporaryFile(int input, std::string& error)
{
    // A nameless file, so the copy disappears however the process ends.
    const int spool = AUHost::CReplacementFile::CreateNameless("auhost-stdin", error);
    if (spool < 0)
    {
        error = "cannot read standard input: " + error;
        return -1;
    }
    std::vector<char> buffer(1 << 20);
    for (;;)
    {
        ssize_t got = read(input, buffer.data(), buffer.size());
        // An interrupted read is retried.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
        {
            error = "cannot read standard input: " + std::string(std::strerror(errno));
            close(spool);
            return -1;
        }
        if (got == 0)
            break;
        // Writes the whole chunk, since write may take only part of it.
        for (const char* at = buffer.data(); got > 0;)
        {
            const ssize_t written = write(spool, at, static_cast<size_t>(got));
            if (written <= 0)
            {
                error =
                    "cannot read standard input: the temporary copy failed (" + std::string(std::strerror(errno)) + ")";
                close(spool);
                return -1;
            }
            at += written;
            got -= written;
        }
    }
    // Rewound so libsndfile reads from the first byte.
    lseek(spool, 0, SEEK_SET);
    return spool;
}

// libsndfile notes a data chunk that is longer than the file as "(should be N)".
bool HeaderClaimsMoreThanTheFile(SNDFILE* file)
{
    // The log is read into a fixed 8192-byte buffer, and lines past that are not seen.
    char log[8192] = {};
    sf_command(file, SFC_GET_LOG_INFO, log, sizeof log);
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line))
    {
        // A line starting with data (a WAV chunk) or SSND (an AIFF chunk) that contains "(should
        // be" marks a chunk whose stated size exceeds the file.
        if ((line.rfind("data", 0) == 0 || line.rfind("SSND", 0) == 0) && line.find("(should be") != std::string::npos)
            return true;
    }
    return false;
}

// String tags read from the file and kept in m_tags when not empty.
const int kTagIds[] = {SF_STR_TITLE, SF_STR_COPYRIGHT, SF_STR_SOFTWARE, SF_STR_ARTIST,      SF_STR_COMMENT,
                       SF_STR_DATE,  SF_STR_ALBUM,     SF_STR_LICENSE,  SF_STR_TRACKNUMBER, SF_STR_GENRE};

} // namespace

namespace AUHost {

CSoundFileReader::~CSoundFileReader()
{
    Close();
}

bool CSoundFileReader::Open(const std::string& path, std::string& error)
{
    Close();
    SF_INFO format = {};
    SNDFILE* file = nullptr;
    const std::string name = path == "-" ? std::string("standard input") : path;
    if (path == "-")
    {
        struct stat info;
        int descriptor = STDIN_FILENO;
        // A regular file on standard input is read directly; a pipe or terminal is copied first.
        if (fstat(STDIN_FILENO, &info) != 0 || !S_ISREG(info.st_mode))
        {
            m_spool = SpoolToTemporaryFile(STDIN_FILENO, error);
            if (m_spool < 0)
                return false;
            descriptor = m_spool;
        }
        // SF_FALSE keeps the descriptor open on sf_close; Close closes m_spool itself.
        file = sf_open_fd(descriptor, SFM_READ, &format, SF_FALSE);
    }
    else
    {
        struct stat info;
        if (stat(path.c_str(), &info) != 0)
        {
            error = "no such input file: " + path;
            return false;
        }
        if (S_ISDIR(info.st_mode))
        {
            error = "cannot read " + path + ": it is a folder";
            return false;
        }
        // The system's reason first (a file this user may not read), before libsndfile
        // wraps it into a format error.
        const int probe = open(path.c_str(), O_RDONLY);
        if (probe < 0)
        {
            error = "cannot read " + path + ": " + std::strerror(errno);
            return false;
        }
        close(probe);
        file = sf_open(path.c_str(), SFM_READ, &format);
    }
    if (!file)
    {
        // sf_strerror with null reports the error of the last failed open.
        error = "cannot read " + name + ": unsupported audio format (" + sf_strerror(nullptr) + ")";
        Close();
        return false;
    }
    if (format.channels < 1 || format.samplerate < 1)
    {
        // m_file is not set yet, so Close would not close this handle; it is closed here.
        sf_close(file);
        error = "cannot read " + name + ": unsupported audio format (no channels or no sample rate)";
        Close();
        return false;
    }
    m_file = file;
    m_path = name;
    m_truncated = HeaderClaimsMoreThanTheFile(file);
    for (int id : kTagIds)
    {
        const char* text = sf_get_string(file, id);
        if (text && *text)
            m_tags.emplace_back(id, text);
    }
    m_channels = format.channels;
    m_sampleRate = format.samplerate;
    // The frame count declared by the file; Refill compares reads against it.
    m_frames = format.frames;
    m_format = format.format;
    return true;
}

void CSoundFileReader::Close()
{
    if (m_file)
        sf_close(m_file);
    m_file = nullptr;
    if (m_spool >= 0)
        close(m_spool);
    m_spool = -1;
    m_tags.clear();
    m_read = 0;
    m_buffered = 0;
    m_taken = 0;
    m_truncated = false;
    m_undecodable = false;
    m_path.clear();
    m_channels = 0;
    m_sampleRate = 0.0;
    m_frames = 0;
    m_format = 0;
    m_maxFrames = 0;
    m_interleaved.clear();
}

bool CSoundFileReader::Prepare(int maxFrames, std::string& error)
{
    if (!m_file || maxFrames < 1)
    {
        error = "the input file is not open";
        return false;
    }
    m_maxFrames = maxFrames;
    // At least kBufferFrames frames, or maxFrames if larger, so libsndfile is always asked for
    // large reads.
    m_interleaved.assign(static_cast<size_t>(std::max(maxFrames, kBufferFrames)) * static_cast<size_t>(m_channels),
                         0.0f);
    // Rewinding lets a second Prepare start reading from the beginning again.
    sf_seek(m_file, 0, SEEK_SET);
    m_undecodable = false;
    m_read = 0;
    m_buffered = 0;
    m_taken = 0;
    return true;
}

void CSoundFileReader::Refill()
{
    // Buffer capacity in frames.
    const int64_t capacity = static_cast<int64_t>(m_interleaved.size()) / m_channels;
    const sf_count_t read = sf_readf_float(m_file, m_interleaved.data(), capacity);
    // A negative count is taken as no frames read.
    const int64_t got = std::max<sf_count_t>(read, 0);
    if (read < capacity && sf_error(m_file) != SF_ERR_NO_ERROR)
    {
        // A file that cannot be decoded past some point (a compressed file cut short) is
        // a truncated file like any other: what was read is kept, and reading stops here.
        m_truncated = true;
        m_undecodable = true;
    }
    // A read that ends before the frame count means the file promised frames it does not
    // hold.
    if (got < std::min<int64_t>(capacity, std::max<int64_t>(m_frames - m_read, 0)))
        m_truncated = true;
    m_read += got;
    m_buffered = got;
    m_taken = 0;
}

bool CSoundFileReader::Read(float* const* channels, int frames, std::string& error)
{
    // frames may not exceed the maxFrames given to Prepare.
    if (!m_file || frames < 0 || frames > m_maxFrames)
    {
        error = "read of " + std::to_string(frames) + " frames from " + m_path;
        return false;
    }
    // Served from a large buffer: libsndfile is called once per kBufferFrames, not per block.
    int done = 0;
    while (done < frames)
    {
        if (m_taken == m_buffered)
        {
            // Reading stops at the declared end or after decoding has failed.
            if (m_read >= m_frames || m_undecodable)
                break;
            Refill();
            // A refill that yields nothing ends reading, and the rest becomes silence.
            if (m_buffered == 0)
                break;
        }
        // Takes as many frames as both the request and the buffer still allow.
        const int count = static_cast<int>(std::min<int64_t>(frames - done, m_buffered - m_taken));
        for (int c = 0; c < m_channels; ++c)
        {
            const float* in = m_interleaved.data() + static_cast<size_t>(m_taken) * static_cast<size_t>(m_channels) + c;
            for (int i = 0; i < count; ++i)
                channels[c][done + i] = in[static_cast<size_t>(i) * static_cast<size_t>(m_channels)];
        }
        m_taken += count;
        done += count;
    }
    // Past the end the source gives silence.
    for (int c = 0; c < m_channels; ++c)
        std::fill(channels[c] + done, channels[c] + frames, 0.0f);
    return true;
}

} // namespace AUHost
