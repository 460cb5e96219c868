// The host's output: an audio file written through libsndfile, one block at a time. The
// file type follows the name's extension (.wav, .aiff/.aif, .flac, .ogg, .au, .caf, .w64);
// the sample format is the input file's when the type can hold it, otherwise 32-bit float,
// or the best the type offers (24-bit for FLAC, Vorbis for Ogg). Float WAV is written in
// the extensible format (a complete format chunk). Integer formats clip;
// the writer counts the samples that did. The file is written under a temporary name and
// only replaces the target when Close succeeds (CReplacementFile); "-" writes WAV to
// standard output.
#pragma once

#include "Tools/AUHost/CReplacementFile.h"
#include "Tools/AUHost/IAudioSink.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct sf_private_tag;

namespace AUHost {

class CSoundFileWriter : public IAudioSink
{
public:
    // ---- Construction. Main thread.
    CSoundFileWriter() = default;
    // Discards a file that was not closed.
    ~CSoundFileWriter() override;
    CSoundFileWriter(const CSoundFileWriter&) = delete;
    CSoundFileWriter& operator=(const CSoundFileWriter&) = delete;

    // Starts the replacement of path. preferredFormat is a libsndfile format code whose
    // sample format is kept when possible (0: none). False with a message for an unknown
    // extension, a format the type cannot hold, or a file that cannot be created.
    bool Open(const std::string& path, int channels, int sampleRate, int preferredFormat, std::string& error);
    // Text tags (libsndfile string ids, such as SF_STR_TITLE, and their texts), before the
    // first write; the ones the type cannot hold are left out.
    void SetTags(const std::vector<std::pair<int, std::string>>& tags);
    // IAudioSink: sizes the scratch memory for writes of up to maxFrames.
    bool Prepare(int maxFrames, std::string& error) override;
    // Finishes the file and moves it over the target; false with a message when it could
    // not be completed (the target is then untouched).
    bool Close(std::string& error);
    // Drops the file (after a failed render); the target stays as it was.
    void Discard();
    // Why the output's encoding is not the input's (which the file type cannot hold), for a
    // note; empty when it is or when there was no input format.
    const std::string& GetNote() const { return m_note; }
    // The libsndfile format code used, 0 before Open.
    int GetFormat() const { return m_format; }
    // True when the sample format is integer (the samples beyond full scale clip).
    bool IsInteger() const;
    // The largest magnitude written, and the samples beyond full scale (|x| > 1).
    float GetPeak() const { return m_peak; }
    int64_t GetSamplesBeyondFullScale() const { return m_beyondFullScale; }

    // ---- Writing. No allocation.
    // IAudioSink: channels[c][0 .. frames) for every channel; frames at most the prepared
    // maximum.
    bool Write(const float* const* channels, int frames, std::string& error) override;

private:
    // Frames written to the file at once.
    static constexpr int kBufferFrames = 65536;

    bool Flush(std::string& error);

    sf_private_tag* m_file = nullptr;
    CReplacementFile m_replacement;
    std::string m_path;
    int m_channels = 0;
    int m_format = 0;
    std::string m_note;
    int m_maxFrames = 0;
    std::vector<float> m_interleaved;
    int m_pending = 0; // frames in m_interleaved not written yet
    float m_peak = 0.0f;
    int64_t m_beyondFullScale = 0;
};

} // namespace AUHost
