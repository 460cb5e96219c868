// A streaming sample-rate converter over libsoxr (high quality, delay compensated):
// interleaved float frames in at one rate, out at another. After Flush the output holds as
// many frames as the input times the rate ratio.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct soxr;

namespace AUHost {

class CSampleRateConverter
{
public:
    // ---- Construction. Main thread.
    CSampleRateConverter() = default;
    ~CSampleRateConverter();
    CSampleRateConverter(const CSampleRateConverter&) = delete;
    CSampleRateConverter& operator=(const CSampleRateConverter&) = delete;

    // False with a message when libsoxr refuses the rates or the channel count.
    bool Setup(int channels, double inputRate, double outputRate, std::string& error);
    double GetRatio() const { return m_outputRate / m_inputRate; }

    // ---- Converting. Main thread.
    // Converts frames of input (interleaved) and appends what comes out to output; null
    // input with 0 frames flushes the rest. May allocate (output grows).
    bool Process(const float* input, size_t frames, std::vector<float>& output, std::string& error);

private:
    soxr* m_soxr = nullptr;
    int m_channels = 0;
    double m_inputRate = 1.0;
    double m_outputRate = 1.0;
    std::vector<float> m_scratch;
};

} // namespace AUHost
