// The host's output: an audio file written through libsndfile, one block at a time. The
// file type follows the name's extension (.wav, .aiff/.aif, .flac, .ogg, .au, .caf, .w64);
// the sample format is the input file's when the type can hold it, otherwise 32-bit float,
// or the best the type offers (24-bit for FLAC, Vorbis for Ogg). Integer formats clip.
#pragma once

#include <string>
#include <vector>

struct sf_private_tag;

namespace AUHost
{

class CSoundFileWriter
{
public:
    // ---- Construction. Main thread.
    CSoundFileWriter() = default;
    // Closes the file (keeping it).
    ~CSoundFileWriter();
    CSoundFileWriter(const CSoundFileWriter&) = delete;
    CSoundFileWriter& operator=(const CSoundFileWriter&) = delete;

    // Creates or replaces path. preferredFormat is a libsndfile format code whose sample
    // format is kept when possible (0: none). False with a message for an unknown
    // extension, a format the type cannot hold, or a file that cannot be created.
    bool Open(const std::string& path, int channels, int sampleRate, int preferredFormat, std::string& error);
    // Sizes the scratch memory for writes of up to maxFrames.
    bool Prepare(int maxFrames, std::string& error);
    // Finishes the file; false with a message when it could not be completed.
    bool Close(std::string& error);
    // Closes and deletes the file (after a failed render).
    void Discard();
    // The libsndfile format code used, 0 when closed.
    int GetFormat() const { return m_format; }

    // ---- Writing. No allocation.
    // channels[c][0 .. frames) for every channel; frames at most the prepared maximum.
    bool Write(const float* const* channels, int frames, std::string& error);

private:
    sf_private_tag* m_file = nullptr;
    std::string m_path;
    int m_channels = 0;
    int m_format = 0;
    int m_maxFrames = 0;
    std::vector<float> m_interleaved;
};

} // namespace AUHost
