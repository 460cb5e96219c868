// An audio file read through libsndfile as the host's input, one block at a time, as
// floats (integer formats scaled to -1 .. 1).
#pragma once

#include "Tools/AUHost/IAudioSource.h"

#include <vector>

struct sf_private_tag;

namespace AUHost
{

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

    // ---- IAudioSource
    int GetChannelCount() const override { return m_channels; }
    double GetSampleRate() const override { return m_sampleRate; }
    int64_t GetFrameCount() const override { return m_frames; }
    int GetMaximumFrames() const override { return m_maxFrames; }
    bool Prepare(int maxFrames, std::string& error) override;
    bool Read(float* const* channels, int frames, std::string& error) override;

private:
    sf_private_tag* m_file = nullptr;
    std::string m_path;
    int m_channels = 0;
    double m_sampleRate = 0.0;
    int64_t m_frames = 0;
    int m_format = 0;
    int m_maxFrames = 0;
    std::vector<float> m_interleaved;
};

} // namespace AUHost
