/*
 * Wraps one libsoxr resampler for interleaved 32-bit float frames at high quality. Setup replaces
 * any earlier resampler and records the channel count and the rates. Process feeds input through a
 * scratch buffer sized from the rate ratio and appends the output to the caller's vector; a call
 * with null input drains the resampler. The destructor deletes the resampler.
 */
#include "Tools/AUHost/CSampleRateConverter.h"

#include <soxr.h>

#include <cmath>

namespace AUHost {

CSampleRateConverter::~CSampleRateConverter()
{
    if (m_soxr)
        soxr_delete(m_soxr);
}

bool CSampleRateConverter::Setup(int channels, double inputRate, double outputRate, std::string& error)
{
    // Setup may be called again; the old resampler is deleted first.
    if (m_soxr)
        soxr_delete(m_soxr);
    m_soxr = nullptr;
    soxr_error_t failure = nullptr;
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    m_soxr = soxr_create(inputRate, outputRate, static_cast<unsigned>(channels), &failure, &io, &quality, nullptr);
    if (!m_soxr || failure)
    {
        error = "cannot convert from " + std::to_string(inputRate) + " Hz to " + std::to_string(outputRate) +
                " Hz: " + (failure ? failure : "libsoxr refused");
        if (m_soxr)
            soxr_delete(m_soxr);
        m_soxr = nullptr;
        return false;
    }
    m_channels = channels;
    m_inputRate = inputRate;
    m_outputRate = outputRate;
    return true;
}

bool CSampleRateConverter::Process(const float* input, size_t frames, std::vector<float>& output, std::string& error)
{
    if (!m_soxr)
    {
        error = "the sample-rate converter is not set up";
        return false;
    }
    const size_t channels = static_cast<size_t>(m_channels);
    // Room for the expected output plus 1024 frames of slack: 8192 frames from 48000 to 44100 Hz
    // give ceil(7526.4) + 1024 = 8551 frames.
    const size_t capacity = static_cast<size_t>(std::ceil(static_cast<double>(frames) * GetRatio())) + 1024;
    m_scratch.resize(capacity * channels);
    size_t consumed = 0;
    // A flush is repeated until nothing more comes out; input until all of it was taken.
    for (;;)
    {
        size_t taken = 0;
        size_t produced = 0;
        const float* at = input ? input + consumed * channels : nullptr;
        const soxr_error_t failure =
            soxr_process(m_soxr, at, input ? frames - consumed : 0, &taken, m_scratch.data(), capacity, &produced);
        if (failure)
        {
            error = std::string("sample-rate conversion failed: ") + failure;
            return false;
        }
        consumed += taken;
        // produced frames are produced × channels floats of the interleaved scratch buffer.
        output.insert(output.end(), m_scratch.begin(), m_scratch.begin() + static_cast<long>(produced * channels));
        // With input, it stops once all input is taken and the scratch buffer was not filled,
        // since a full buffer may mean more output is waiting; a flush stops when a call produces
        // nothing.
        if (input ? consumed >= frames && produced < capacity : produced == 0)
            return true;
    }
}

} // namespace AUHost
