/*
 * Computes the test signal from the frame and channel alone, so any frame can be produced in any
 * order. Read only walks a position through SampleAt, and Prepare rewinds that position to 0.
 */
#include "Tools/AUHost/CTestSignal.h"

#include <algorithm>
#include <cmath>

namespace AUHost {

namespace {

const double kPi = 3.14159265358979323846;
const double kChord[] = {220.0, 261.6255653005986, 329.6275569128699};
const double kToneLevel = 0.2;
const double kNoiseLevel = 0.05;
const double kFadeSeconds = 0.01;

// A hash of (channel, frame) as noise in [-1, 1): random access without state, so a read
// of any block gives the same samples.
double Noise(int channel, int64_t frame)
{
    // Each channel gets its own noise because channel + 1 enters the mix, so channel 0 also
    // changes the result. x >> 11 keeps 53 bits, which a double holds exactly; these are scaled to
    // [0, 2) and shifted to [-1, 1).
    uint64_t x = static_cast<uint64_t>(frame) * 0x9E3779B97F4A7C15ull +
                 static_cast<uint64_t>(channel + 1) * 0xD1B54A32D192ED03ull;
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    x ^= x >> 33;
    return static_cast<double>(x >> 11) * (2.0 / 9007199254740992.0) - 1.0;
}

} // namespace

// Negative channel counts and non-positive rates clamp to 0. Frames are seconds times rate,
// rounded, so 3 s at 44100 Hz gives 132300. A rate of 0 gives no frames, so SampleAt never divides
// by it.
CTestSignal::CTestSignal(int channels, double sampleRate, double seconds)
    : m_channels(std::max(channels, 0)),
      m_sampleRate(sampleRate > 0.0 ? sampleRate : 0.0),
      m_frames(static_cast<int64_t>(std::llround(std::max(seconds, 0.0) * m_sampleRate)))
{
}

bool CTestSignal::Prepare(int maxFrames, std::string& error)
{
    if (maxFrames < 1)
    {
        error = "the test signal needs a positive block size";
        return false;
    }
    m_maxFrames = maxFrames;
    m_position = 0;
    return true;
}

float CTestSignal::SampleAt(int channel, int64_t frame) const
{
    if (frame < 0 || frame >= m_frames || channel < 0 || channel >= m_channels)
        return 0.0f;
    const double t = static_cast<double>(frame) / m_sampleRate;
    double value = 0.0;
    for (double frequency : kChord)
        value += kToneLevel * std::sin(2.0 * kPi * frequency * t);
    value += kNoiseLevel * Noise(channel, frame);
    // Linear ramps over 441 frames at 44100 Hz: frame 0 and the last frame give 0 and frame 220
    // about 0.5. The smallest of 1 and the two ramps is used.
    const double fadeFrames = kFadeSeconds * m_sampleRate;
    const double fromEnd = static_cast<double>(m_frames - 1 - frame);
    const double fade = std::min({1.0, static_cast<double>(frame) / fadeFrames, fromEnd / fadeFrames});
    return static_cast<float>(value * fade);
}

bool CTestSignal::Read(float* const* channels, int frames, std::string& error)
{
    // Before Prepare m_maxFrames is 0, so only empty reads succeed. Reads past the end fill with
    // silence, because SampleAt gives 0 there.
    if (frames < 0 || frames > m_maxFrames)
    {
        error = "read of " + std::to_string(frames) + " frames from the test signal";
        return false;
    }
    for (int c = 0; c < m_channels; ++c)
    {
        for (int i = 0; i < frames; ++i)
            channels[c][i] = SampleAt(c, m_position + i);
    }
    m_position += frames;
    return true;
}

} // namespace AUHost
