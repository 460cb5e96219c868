// Where the host's input audio comes from: a sound file or the built-in test signal.
// Main thread: the host renders offline on its main thread, and CRenderer reads the source
// there, once before each render call.
#pragma once

#include <cstdint>
#include <string>

namespace AUHost {

class IAudioSource
{
public:
    virtual ~IAudioSource() = default;

    virtual int GetChannelCount() const = 0;
    virtual double GetSampleRate() const = 0;
    // Frames the source holds; positions in a file may pass 32 bits.
    virtual int64_t GetFrameCount() const = 0;
    // The largest frames one Read accepts (Prepare sets it).
    virtual int GetMaximumFrames() const = 0;

    // Main thread, before reading. Sizes the scratch memory for reads of up to maxFrames.
    virtual bool Prepare(int maxFrames, std::string& error) = 0;
    // The next frames of every channel into channels[c][0 .. frames); past the end the
    // channels receive zeros. frames is at most GetMaximumFrames(). No allocation.
    virtual bool Read(float* const* channels, int frames, std::string& error) = 0;
};

} // namespace AUHost
