// The host's timing of a unit, in process and without file I/O: library load, open,
// initialise, render of the built-in test signal (parameters static, and with a parameter
// change before every block), state save and restore, close. Each step is timed over a
// number of repeats and reported as its median. The renders run the loop process runs
// (CRenderer, same block size and buffers) over the test signal made in memory first.
// Last, the CPU time of the process's first load and open, with the resident memory they
// added.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace AUHost {

class CBenchmark
{
public:
    struct SSettings
    {
        std::string component;
        std::string description; // as for CComponentLibrary::Load
        double seconds = 10.0;   // length of the rendered signal
        int blockSize = 512;
        double sampleRate = 44100.0;
        int repeats = 5;
    };

    // One step: its median time and, for renders, the frames it rendered.
    struct SStep
    {
        std::string name;
        double medianSeconds = 0.0;
        int64_t frames = 0;
    };

    // Main thread. Runs every step settings.repeats times; false with a message when a
    // step failed.
    bool Run(const SSettings& settings, std::vector<SStep>& steps, std::string& error);

    // The table: step, median, and for renders ns per sample (per frame and channel) and
    // times real time.
    static void Print(const SSettings& settings, const std::vector<SStep>& steps, std::ostream& out);
};

} // namespace AUHost
