// An audio file read through libsndfile as the host's input, one block at a time, as
// floats (integer formats scaled to -1 .. 1). "-" reads standard input: a regular file
// directly, a pipe through an anonymous temporary copy (libsndfile needs to seek).
#pragma once

#include "Tools/AUHost/IAudioSource.h"

#include <utility>
#include <vector>

struct sf_private_tag;

namespace AUHost {

class CSoundFileReader : public IAudioSource
{
public:
    // ---- Construction. Main thread.
    CSoundFileReader() = default;
    ~CSoundFileReader() override;
    CSoundFileReader(const CSoundFileReader&) = delete;
    CSoundFileReader& operator=(const CSoundFileReader&) = delete;

    // False with a message when the file does not exist or is not an audio file libsndfile
    // reads.
    bool Open(const std::string& path, std::string& error);
    void Close();
    // The libsndfile format code of the file (major format | subtype), 0 when closed.
    int GetFormat() const { return m_format; }
    // The text tags of the file (libsndfile string ids and texts: title, artist, ...).
    const std::vector<std::pair<int, std::string>>& GetTags() const { return m_tags; }
    // True when the file holds less audio than its header says: libsndfile shortens such a
    // file to what is there, or a read ended early.
    bool IsTruncated() const { return m_truncated; }

    // ---- IAudioSource
    int GetChannelCount() const override { return m_channels; }
    double GetSampleRate() const override { return m_sampleRate; }
    int64_t GetFrameCount() const override { return m_frames; }
    int GetMaximumFrames() const override { return m_maxFrames; }
    bool Prepare(int maxFrames, std::string& error) override;
    bool Read(float* const* channels, int frames, std::string& error) override;

private:
    // Frames read from the file at once.
    static constexpr int kBufferFrames = 65536;

    void Refill();

    sf_private_tag* m_file = nullptr;
    std::string m_path;
    int m_channels = 0;
    double m_sampleRate = 0.0;
    int64_t m_frames = 0;
    bool m_undecodable = false; // a read failed: the rest reads as silence
    int m_format = 0;
    int m_maxFrames = 0;
    std::vector<float> m_interleaved;
    std::vector<std::pair<int, std::string>> m_tags;
    int m_spool = -1;       // the temporary copy of a piped standard input
    int64_t m_read = 0;     // frames read from the file
    int64_t m_buffered = 0; // frames in m_interleaved
    int64_t m_taken = 0;    // of those, delivered
    bool m_truncated = false;
};

} // namespace AUHost
