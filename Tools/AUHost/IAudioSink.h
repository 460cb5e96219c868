// Where the host's rendered audio goes: a sound file, or a sample-rate converter in front
// of one. Main thread: the host renders offline on its main thread.
#pragma once

#include <string>

namespace AUHost {

class IAudioSink
{
public:
    virtual ~IAudioSink() = default;

    // Before writing. Sizes the scratch memory for writes of up to maxFrames.
    virtual bool Prepare(int maxFrames, std::string& error) = 0;
    // channels[c][0 .. frames) for every channel; frames at most the prepared maximum.
    // No allocation.
    virtual bool Write(const float* const* channels, int frames, std::string& error) = 0;
    // After the last block: anything held back is written. Nothing to do for a plain file.
    virtual bool Finish(std::string& /*error*/) { return true; }
};

} // namespace AUHost
