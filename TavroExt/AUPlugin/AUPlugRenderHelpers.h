#pragma once

#include "Platform/AudioToolbox/CoreAudioTypes.h"

#include <cstdint>

class AUElement;

namespace Tavro::Audio::DSP {
class CAudioStream;
class CDynamicParamsVariations;
class CParamsValues;
} // namespace Tavro::Audio::DSP

namespace Tavro::Audio::Plugin {
class IMIDICCSetting;
}

struct MIDIPacketList;

// The block-level pieces of the effect instance's render and MIDI paths, kept apart from the
// instance so that each rule can be exercised on its own: parameter delivery per block,
// stream records over the host's buffers, the silence test, the pass-through of filters
// without outputs, and the conversions between controller values and parameter values.
//
// Every function here runs on the audio thread unless it says otherwise: no lock, no
// allocation, no throw.
namespace TavroExt::AUPlugin::AUPlugRender {

// The declared range of one parameter, as the gate below applies it.
struct SParamRange
{
    float minimum = 0.0f;
    float maximum = 0.0f;
    float defaultValue = 0.0f;
};

// The gate of every parameter value that comes from outside (a host, a state, a preset,
// MIDI): a NaN or infinite value becomes the default, a finite one is clamped to the range.
// A value inside the range passes unchanged, bit for bit.
inline float GateParameterValue(float value, const SParamRange& range)
{
    if (!(value - value == 0.0f)) // NaN or infinite
        return range.defaultValue;
    if (value < range.minimum)
        return range.minimum;
    return value > range.maximum ? range.maximum : value;
}

// Parameter delivery of one block. Audio Unit parameter k + 1 of `globals` is filter
// parameter k, for k below `paramCount`, declared range ranges[k]. `variations` must have
// been built with 2 orders of at least paramCount values, `lastValues` with paramCount values.
//
// Every value passes the gate: a host ramp whose start or end lies outside the range (or
// whose increment is not finite) is re-aimed between the gated ends.
//
// Without a host ramp a value that changed since the last block glides linearly from the
// last value over this block (order 0 = last, order 1 = (new - last) / frames); a block of 0
// frames keeps the change for the next block. A host-scheduled ramp is handed over as it is
// and its end value becomes the last value, so the block after the ramp continues from
// where the ramp arrived instead of gliding back from the value before it. Null orders are
// trimmed; a block without any ramp hands the filter no order at all, except the first one
// after a ramped block, which hands it order 0 alone (the exact values reached).
void BuildBlockVariations(const AUElement& globals, int32_t paramCount, const SParamRange* ranges, uint32_t frames,
                          Tavro::Audio::DSP::CDynamicParamsVariations& variations,
                          Tavro::Audio::DSP::CParamsValues& lastValues, bool& rampedLastBlock);

// Points `records[0 .. recordCount)` at the channels of `list` in order (buffers without
// channels are skipped; channel c of a buffer of n channels is {data, c, frames, n}).
// Records left over read or write `spare` at stride 0, so a channel the host did not deliver
// reads 0 for every sample (when spare holds 0) or swallows every write. A null list fills
// every record with the spare.
void FillStreamRecords(const AudioBufferList* list, uint32_t frames, Tavro::Audio::DSP::CAudioStream* records,
                       int32_t recordCount, float* spare);

// The largest magnitude a silent sample may have, compared in double precision: the float
// nearest to it is slightly larger and therefore not silent.
constexpr double kSilenceThreshold = 1e-10;

// True when every float of every buffer of `list` (frames x channels each) is at most
// kSilenceThreshold in magnitude; stops at the first louder sample. A list without buffers
// is silent.
bool IsSilent(const AudioBufferList& list, uint32_t frames);

// True when any float of any buffer of `list` (frames x channels each) is NaN or infinite.
bool HasNonFiniteSample(const AudioBufferList& list, uint32_t frames);
// The same for one buffer (false when it has no data).
bool HasNonFiniteSample(const AudioBuffer& buffer, uint32_t frames);

// Zeroes frames x channels floats of the buffer when it has data.
void ClearBuffer(AudioBuffer& buffer, uint32_t frames);

// For filters without outputs: output buffer i receives input buffer i (the last input
// buffer when there are fewer) when both have the same channel count; other output buffers
// are left alone. Nothing happens when either list has no buffer.
void PassThrough(const AudioBufferList& inputs, AudioBufferList& outputs, uint32_t frames);

// ---- MIDI control changes

// True when the enabled `setting` responds to a control change on MIDI channel index
// `channel` (0 to 15) for `controller`: its channel is 0 (any) or channel + 1.
bool MatchesControlChange(const Tavro::Audio::Plugin::IMIDICCSetting& setting, int channel, int controller);

// The parameter value that controller value `value` (0 to 127) stands for through the
// setting's response curve: min + (max - min) x direct(value / 127), unclamped.
float ParameterValueFromController(const Tavro::Audio::Plugin::IMIDICCSetting& setting, int value);

// The controller value (0 to 127) that sends parameter value `value` through the setting's
// response curve; values outside min .. max send the nearer end.
int ControllerValueFromParameter(const Tavro::Audio::Plugin::IMIDICCSetting& setting, float value);

// The status byte of a control change for the setting's channel 1 to 16. A setting left on
// channel 0 (any channel, the settings' default) or on a channel outside 1 .. 16 sends on
// channel 1, so that no other message kind is ever produced.
uint8_t ControlChangeStatus(int channel);

// The size of the packet-list buffer one control change is built in.
constexpr int32_t kControlChangeListSize = 268;

// Builds, in `list` of kControlChangeListSize bytes, a list of one packet at time stamp 0
// holding the three bytes of a control change. False when the bytes do not fit.
bool BuildControlChangeList(MIDIPacketList* list, uint8_t status, int controller, int value);

} // namespace TavroExt::AUPlugin::AUPlugRender
