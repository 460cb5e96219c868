/*
 * Copies, crossfades and zeroes audio through the IAudioStream interface, walking each stream by
 * its own pointer and stride. CopyStreams and CrossfadeStreams work on channel vectors and use
 * only as many channels as every vector has, so any extra channels are left untouched. A source
 * without a buffer is replaced by one shared zero read at stride 0.
 */
#include "Tavro/Audio/DSP/AudioStreamsHelpers.h"

namespace Tavro::Audio::DSP {

namespace {

// A source stream without data reads as silence: one zero at stride 0.
const float kSilence = 0.0f;

} // namespace

void CopyStream(const IAudioStream& source, IAudioStream& destination, int32_t n)
{
    // Audio thread: no lock, no allocation, no throw.
    const float* src = source.GetData();
    int32_t srcStride = source.GetStride();
    float* dst = destination.GetData();
    const int32_t dstStride = destination.GetStride();
    // A destination without data has nowhere to write, so the copy stops before reading anything.
    if (dst == nullptr)
        return;
    // An identical pointer and stride would write each sample onto itself.
    if (src == dst && srcStride == dstStride)
        return;
    if (src == nullptr)
    {
        src = &kSilence;
        srcStride = 0;
    }
    for (int32_t i = 0; i < n; ++i)
        dst[static_cast<int64_t>(i) * dstStride] = src[static_cast<int64_t>(i) * srcStride];
}

void CopyStreams(const Containers::TIConstVector<IAudioStream>& source, Containers::TIVector<IAudioStream>& destination,
                 int32_t n)
{
    // Audio thread: no lock, no allocation, no throw.
    const int32_t sourceCount = source.GetCount();
    const int32_t destinationCount = destination.GetCount();
    const int32_t channels = sourceCount < destinationCount ? sourceCount : destinationCount;
    for (int32_t c = 0; c < channels; ++c)
        CopyStream(source.GetAt(c), destination.GetAt(c), n);
}

bool CrossfadeStreams(const Containers::TIConstVector<IAudioStream>& a,
                      const Containers::TIConstVector<IAudioStream>& b, Containers::TIVector<IAudioStream>& out,
                      int32_t n, float& gain, float step)
{
    // Audio thread: no lock, no allocation, no throw.
    int32_t channels = a.GetCount();
    if (b.GetCount() < channels)
        channels = b.GetCount();
    if (out.GetCount() < channels)
        channels = out.GetCount();

    // Each channel restarts from the gain on entry, so all channels follow the same ramp; only the
    // last channel's end value is stored back.
    const float startGain = gain;
    float g = startGain;
    for (int32_t c = 0; c < channels; ++c)
    {
        const IAudioStream& streamA = a.GetAt(c);
        const IAudioStream& streamB = b.GetAt(c);
        IAudioStream& streamOut = out.GetAt(c);
        const float* pa = streamA.GetData();
        int64_t strideA = streamA.GetStride();
        const float* pb = streamB.GetData();
        int64_t strideB = streamB.GetStride();
        float* po = streamOut.GetData();
        const int64_t strideOut = streamOut.GetStride();
        if (pa == nullptr)
        {
            pa = &kSilence;
            strideA = 0;
        }
        if (pb == nullptr)
        {
            pb = &kSilence;
            strideB = 0;
        }

        g = startGain;
        for (int32_t i = 0; i < n; ++i)
        {
            // Both inputs are read before the output is written, so `out` may alias either.
            const float sa = pa[i * strideA];
            const float sb = pb[i * strideB];
            // The ramp still advances for an unwritable output, so the final gain ends where it
            // would have.
            if (po != nullptr)
                po[i * strideOut] = sa + (sb - sa) * g;
            // Example: gain 0, step 0.25, n 3 uses the gains 0, 0.25 and 0.5 on the samples; the
            // final gain is 0.75 and the call returns true. A negative step ramps back towards a
            // and stops at 0.
            g = g + step;
            if (g > 1.0f)
                g = 1.0f;
            if (g < 0.0f)
                g = 0.0f;
        }
    }
    gain = g;
    // With no channels, g is still the entry gain, so the result only reports whether that gain is
    // neither 0 nor 1.
    return gain != 0.0f && gain != 1.0f;
}

void ClearStreams(Containers::TIVector<IAudioStream>& streams)
{
    // Audio thread: no lock, no allocation, no throw.
    const int32_t count = streams.GetCount();
    for (int32_t c = 0; c < count; ++c)
    {
        IAudioStream& stream = streams.GetAt(c);
        float* data = stream.GetData();
        if (data == nullptr)
            continue;
        // The stride is int64 for the same overflow reason. A stride of 0 makes every iteration
        // zero the same float.
        const int64_t stride = stream.GetStride();
        const int32_t samples = stream.GetSampleCount();
        for (int32_t i = 0; i < samples; ++i)
            data[i * stride] = 0.0f;
    }
}

} // namespace Tavro::Audio::DSP
