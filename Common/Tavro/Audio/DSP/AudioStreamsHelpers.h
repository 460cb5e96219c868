#pragma once

#include "Tavro/Audio/DSP/IAudioStream.h"
#include "Tavro/Containers/TIVector.h"

#include <cstdint>

namespace Tavro::Audio::DSP {

// Whole-block operations on streams and stream vectors. Each stream is walked at its own
// stride. Audio thread: no lock, no allocation, no throw.

// Copies n samples of `source` to `destination`. Nothing is copied when the destination
// cannot be written, or when both are the same samples (same pointer and stride); a source
// without data reads as silence, so the destination is zeroed. Both must span n samples.
void CopyStream(const IAudioStream& source, IAudioStream& destination, int32_t n);

// CopyStream of channel i of `source` to channel i of `destination` over n samples, for each
// channel below the smaller of the two counts.
void CopyStreams(const Containers::TIConstVector<IAudioStream>& source, Containers::TIVector<IAudioStream>& destination,
                 int32_t n);

// Linear crossfade from `a` (gain 0) to `b` (gain 1) into `out` over n samples, for each
// channel below the smallest of the three counts: out[i] = a[i] + (b[i] - a[i]) * g, then
// g += step, kept within 0 .. 1. Every channel starts at the gain on entry and runs the same
// ramp; `gain` receives the final g (unchanged without channels). `out` may be `a` or `b`
// (in place). Returns true while the fade is under way, i.e. the final gain is neither 0
// nor 1. An output channel that cannot be written is skipped; a source without data reads
// as silence.
bool CrossfadeStreams(const Containers::TIConstVector<IAudioStream>& a,
                      const Containers::TIConstVector<IAudioStream>& b, Containers::TIVector<IAudioStream>& out,
                      int32_t n, float& gain, float step);

// Zeroes every stream of `streams` over its whole GetSampleCount(), at its stride; a stream
// that cannot be written is skipped.
void ClearStreams(Containers::TIVector<IAudioStream>& streams);

} // namespace Tavro::Audio::DSP
