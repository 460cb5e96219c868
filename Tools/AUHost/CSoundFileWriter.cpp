/*
 * Writes the host's rendered audio to a file through libsndfile. Open takes the major type from
 * the path's extension, then tries the input's sample subtype followed by a fixed list of
 * fallbacks, each on a fresh copy of the replacement file's descriptor that is first truncated to
 * zero, and keeps the first one libsndfile opens. Prepare sizes an interleaved buffer; Write
 * interleaves each block into it while tracking the peak and the samples beyond full scale, and
 * Flush hands the buffer to libsndfile only when the next block would not fit. Close flushes,
 * closes the libsndfile handle and commits the replacement only when both succeed, while Discard
 * drops everything. The expected order is Open, optionally SetTags, Prepare, any number of Writes,
 * then Close or Discard.
 */
#include "Tools/AUHost/CSoundFileWriter.h"

#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include <unistd.h>

namespace AUHost {

namespace {

// Maps a lowercased extension, as Extension returns it, to a libsndfile major format code; an
// extension found in no entry leaves Open's major at 0.
struct FileType
{
    const char* extension;
    int major;
};

const FileType kFileTypes[] = {
    {"wav", SF_FORMAT_WAV},   {"aiff", SF_FORMAT_AIFF}, {"aif", SF_FORMAT_AIFF},
    {"flac", SF_FORMAT_FLAC}, {"ogg", SF_FORMAT_OGG},   {"au", SF_FORMAT_AU},
    {"snd", SF_FORMAT_AU},    {"caf", SF_FORMAT_CAF},   {"w64", SF_FORMAT_W64},
};

// Sample formats tried after the input's, best first.
const int kFallbackSubtypes[] = {SF_FORMAT_FLOAT, SF_FORMAT_PCM_24, SF_FORMAT_PCM_16, SF_FORMAT_VORBIS};

// The text after the last dot, lowercased, or empty when there is no dot or the last dot belongs
// to a directory name: "out/Take.WAV" gives "wav", "my.dir/out" gives "", and "out." gives "".
std::string Extension(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    std::string extension = path.substr(dot + 1);
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

// Float samples in WAV go into the extensible format, whose format chunk readers expect
// complete for any encoding other than integer PCM.
int WriterFormat(int format)
{
    // SF_FORMAT_WAV | SF_FORMAT_FLOAT becomes SF_FORMAT_WAVEX | SF_FORMAT_FLOAT, and the returned
    // code is the one stored in info.format, so GetFormat then reports the WAVEX major type.
    const int subtype = format & SF_FORMAT_SUBMASK;
    if ((format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV && (subtype == SF_FORMAT_FLOAT || subtype == SF_FORMAT_DOUBLE))
        return SF_FORMAT_WAVEX | subtype;
    return format;
}

std::string EncodingName(int format)
{
    // SFC_GET_FORMAT_INFO needs no open file; when libsndfile knows no name for the subtype, the
    // number itself is used.
    SF_FORMAT_INFO info = {};
    info.format = format & SF_FORMAT_SUBMASK;
    if (sf_command(nullptr, SFC_GET_FORMAT_INFO, &info, sizeof info) == 0 && info.name)
        return info.name;
    return "encoding " + std::to_string(info.format);
}

} // namespace

CSoundFileWriter::~CSoundFileWriter()
{
    Discard();
}

bool CSoundFileWriter::Open(const std::string& path, int channels, int sampleRate, int preferredFormat,
                            std::string& error)
{
    // Reopening first drops any earlier file that was never closed, so its temporary copy does not
    // linger.
    Discard();
    m_note.clear();
    // Standard output carries WAV: it needs no seeking to be read back.
    const std::string extension = path == "-" ? std::string("wav") : Extension(path);
    int major = 0;
    // Only an exact match counts; a major of 0 afterwards means the extension is unknown.
    for (const FileType& type : kFileTypes)
    {
        if (extension == type.extension)
            major = type.major;
    }
    if (major == 0)
    {
        error = "cannot write " + path + ": unsupported audio file type \"" + extension +
                "\" (use .wav, .aiff, .aif, .flac, .ogg, .au, .snd, .caf or .w64)";
        return false;
    }
    // The input's encoding first, then the fallbacks; a format libsndfile accepts on paper
    // may still fail to open (MP3 inside a WAV file), so each candidate is opened in turn.
    std::vector<int> candidates;
    if (preferredFormat != 0)
        candidates.push_back(major | (preferredFormat & SF_FORMAT_SUBMASK));
    for (int subtype : kFallbackSubtypes)
        candidates.push_back(major | subtype);
    SF_INFO info = {};
    SNDFILE* file = nullptr;
    bool created = false;
    for (int candidate : candidates)
    {
        info = {};
        info.channels = channels;
        info.samplerate = sampleRate;
        info.format = WriterFormat(candidate);
        // sf_format_check rejects a combination without touching the disk, so the replacement file
        // is created only once some candidate passes; if none passes, created stays false and the
        // "unsupported format" error below follows.
        if (!sf_format_check(&info))
            continue;
        // The replacement file is created once, and every later candidate reuses its descriptor.
        if (!created && !m_replacement.Create(path, error))
            return false;
        created = true;
        // What a failed attempt wrote goes before the next one.
        const int descriptor = m_replacement.GetDescriptor();
        if (ftruncate(descriptor, 0) != 0 || lseek(descriptor, 0, SEEK_SET) != 0)
            break;
        // libsndfile closes the descriptor it was given when an open fails, so each
        // attempt gets a copy of its own (closed with the file).
        const int copy = dup(descriptor);
        if (copy < 0)
            break;
        file = sf_open_fd(copy, SFM_WRITE, &info, SF_TRUE);
        // On success the loop ends with info.format holding this candidate's WriterFormat code,
        // which becomes m_format.
        if (file)
            break;
    }
    if (!created)
    {
        error = "cannot write " + path + ": unsupported audio format for this file type (" + std::to_string(channels) +
                " channels at " + std::to_string(sampleRate) + " Hz)";
        return false;
    }
    if (!file)
    {
        // sf_strerror with no file reports the error libsndfile recorded for the last failed open.
        error = "cannot write " + path + ": " + sf_strerror(nullptr);
        m_replacement.Discard();
        return false;
    }
    // Only the subtypes are compared: a 24-bit input written to .ogg fails the check for FLOAT,
    // PCM_24 and PCM_16 before reaching VORBIS, so the note names both encodings.
    if (preferredFormat != 0 && (info.format & SF_FORMAT_SUBMASK) != (preferredFormat & SF_FORMAT_SUBMASK))
        m_note = "the input's encoding (" + EncodingName(preferredFormat) + ") does not fit " +
                 (path == "-" ? std::string("WAV on standard output") : "a ." + extension + " file") +
                 "; the output is " + EncodingName(info.format);
    // With clipping on, libsndfile limits float samples beyond full scale when converting them to
    // an integer format, which IsInteger and the count kept by Write report.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    m_file = file;
    m_path = path;
    m_channels = channels;
    m_format = info.format;
    m_peak = 0.0f;
    m_beyondFullScale = 0;
    return true;
}

void CSoundFileWriter::SetTags(const std::vector<std::pair<int, std::string>>& tags)
{
    // Does nothing while no file is open, and the result of each sf_set_string is not checked.
    for (const auto& [id, text] : tags)
    {
        if (m_file)
            sf_set_string(m_file, id, text.c_str());
    }
}

bool CSoundFileWriter::IsInteger() const
{
    // Float, double, Vorbis and Opus hold samples beyond full scale; any other subtype counts as
    // integer, but only while a format is set.
    switch (m_format & SF_FORMAT_SUBMASK)
    {
    case SF_FORMAT_FLOAT:
    case SF_FORMAT_DOUBLE:
    case SF_FORMAT_VORBIS:
    case SF_FORMAT_OPUS:
        return false;
    default:
        return m_format != 0;
    }
}

bool CSoundFileWriter::Prepare(int maxFrames, std::string& error)
{
    if (!m_file || maxFrames < 1)
    {
        error = "the output file is not open";
        return false;
    }
    m_maxFrames = maxFrames;
    // At least kBufferFrames frames, so libsndfile is called about once per 65536 frames; for
    // example, 2 channels with maxFrames 512 give 131072 floats, and a maxFrames above 65536 makes
    // room for exactly one block.
    m_interleaved.assign(static_cast<size_t>(std::max(maxFrames, kBufferFrames)) * static_cast<size_t>(m_channels),
                         0.0f);
    m_pending = 0;
    return true;
}

bool CSoundFileWriter::Write(const float* const* channels, int frames, std::string& error)
{
    // Also rejects any nonempty write before Prepare, because m_maxFrames is then 0.
    if (!m_file || frames < 0 || frames > m_maxFrames)
    {
        error = "write of " + std::to_string(frames) + " frames to " + m_path;
        return false;
    }
    // Collected in a large buffer: libsndfile is called once per kBufferFrames, not per block.
    const size_t capacity = m_interleaved.size() / static_cast<size_t>(m_channels);
    // Because the capacity is at least maxFrames, a block always fits after a flush: with capacity
    // 65536, pending 65280 and frames 512, the sum 65792 forces a flush and the block then lands
    // at frame 0.
    if (static_cast<size_t>(m_pending + frames) > capacity && !Flush(error))
        return false;
    for (int c = 0; c < m_channels; ++c)
    {
        const float* in = channels[c];
        // The output starts at frame m_pending, channel c, and steps by m_channels per frame.
        float* out = m_interleaved.data() + static_cast<size_t>(m_pending) * static_cast<size_t>(m_channels) + c;
        for (int i = 0; i < frames; ++i)
        {
            const float magnitude = std::fabs(in[i]);
            m_peak = std::max(m_peak, magnitude);
            // This counts samples rather than frames, so a stereo frame beyond full scale on both
            // channels adds 2.
            m_beyondFullScale += magnitude > 1.0f ? 1 : 0;
            out[static_cast<size_t>(i) * static_cast<size_t>(m_channels)] = in[i];
        }
    }
    m_pending += frames;
    return true;
}

bool CSoundFileWriter::Flush(std::string& error)
{
    // sf_writef_float counts frames, so a short write is reported as a failure.
    if (m_pending > 0 && sf_writef_float(m_file, m_interleaved.data(), m_pending) != m_pending)
    {
        error = "cannot write " + m_path + ": " + sf_strerror(m_file);
        return false;
    }
    m_pending = 0;
    return true;
}

bool CSoundFileWriter::Close(std::string& error)
{
    if (!m_file)
        return true;
    if (!Flush(error))
    {
        Discard();
        return false;
    }
    // libsndfile completes the header on close, and a full disk may fail only there.
    const bool failedBefore = sf_error(m_file) != SF_ERR_NO_ERROR;
    // An earlier error wins: the handle is still closed, but its status is ignored and the
    // recorded error code is reported instead.
    const int status = failedBefore ? sf_error(m_file) : sf_close(m_file);
    if (failedBefore)
        sf_close(m_file);
    m_file = nullptr;
    m_maxFrames = 0;
    m_interleaved.clear();
    if (status != 0)
    {
        error = "cannot finish " + m_path + ": " + sf_error_number(status);
        // After a failed finish only the temporary copy is dropped, and the target is never
        // replaced.
        m_replacement.Discard();
        return false;
    }
    // The result of Commit decides whether the file replaced the target.
    return m_replacement.Commit(error);
}

void CSoundFileWriter::Discard()
{
    // Zeroing m_pending first means no buffered frames ever reach the dropped file; sf_close is
    // not checked because the file is being thrown away.
    m_pending = 0;
    if (m_file)
        sf_close(m_file);
    m_file = nullptr;
    m_maxFrames = 0;
    m_interleaved.clear();
    m_replacement.Discard();
}

} // namespace AUHost
