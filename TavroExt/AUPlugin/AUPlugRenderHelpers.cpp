/*
 * Turns each audio block's host state into what the filter and the host need, in plain functions.
 * BuildBlockVariations reads the host's ramp slices through GateParameterValue and writes orders 0
 * and 1 into the caller's variations. It carries the last delivered values and the ramp flag from
 * one block to the next, so every block must hand it the same lastValues and flag. The other
 * functions point stream records at host buffer channels, scan buffers for silence or NaN and
 * infinity, clear or copy buffers, and convert between controller and parameter values through a
 * setting's direct response curve.
 */
#include "TavroExt/AUPlugin/AUPlugRenderHelpers.h"

#include "Platform/AudioUnitSDK/AUElement.h"
#include "Platform/CoreMIDI/MIDIServices.h"
#include "Tavro/Audio/DSP/CAudioStream.h"
#include "Tavro/Audio/DSP/CDynamicParamsVariations.h"
#include "Tavro/Audio/DSP/CParamsValues.h"
#include "Tavro/Audio/Plugin/IMIDICCSetting.h"
#include "Tavro/DataModel/ResponseCurves.h"
#include "Tavro/Math/IFunction.h"

#include <cmath>
#include <cstring>

namespace TavroExt::AUPlugin::AUPlugRender {

using Tavro::Audio::DSP::CAudioStream;
using Tavro::Audio::DSP::CDynamicParamsVariations;
using Tavro::Audio::DSP::CParamsValues;
using Tavro::Audio::Plugin::IMIDICCSetting;

namespace {

// Asks the curve lookup for the direct function alone; the second output is not requested.
const Tavro::Math::IFunction& DirectCurve(const IMIDICCSetting& setting)
{
    const Tavro::Math::IFunction* direct = nullptr;
    Tavro::DataModel::GetResponseCurveFunctions(setting.GetCurve(), &direct, nullptr);
    return *direct;
}

// True when `found` (samples, count) is true for a buffer of `list` that has data, each
// frames x channels floats long; stops at the first such buffer.
template <class Found>
bool AnyBuffer(const AudioBufferList& list, uint32_t frames, Found found)
{
    for (UInt32 b = 0; b < list.mNumberBuffers; ++b)
    {
        const AudioBuffer& buffer = list.mBuffers[b];
        const float* samples = static_cast<const float*>(buffer.mData);
        if (samples != nullptr && found(samples, static_cast<size_t>(frames) * buffer.mNumberChannels))
            return true;
    }
    return false;
}

// Exponent bits all ones: infinite or NaN. An integer OR over the samples, one test at the
// end: free of branches and of a chain of float additions, so it vectorises.
bool HasNonFinite(const float* samples, size_t count)
{
    uint32_t found = 0;
    for (size_t i = 0; i < count; ++i)
    {
        uint32_t bits;
        std::memcpy(&bits, samples + i, sizeof bits);
        // 1.0f is 0x3F800000, whose masked exponent 0x3F800000 differs from 0x7F800000, so it adds
        // 0; every NaN and both infinities match.
        found |= (bits & 0x7F800000u) == 0x7F800000u ? 1u : 0u;
    }
    return found != 0;
}

} // namespace

void BuildBlockVariations(const AUElement& globals, int32_t paramCount, const SParamRange* ranges, uint32_t frames,
                          CDynamicParamsVariations& variations, CParamsValues& lastValues, bool& rampedLastBlock)
{
    CDynamicParamsVariations::CVector& orders = variations.GetVector();
    // After a ramped block this quick test is skipped, so the full pass below runs again and can
    // hand over the values the ramp reached.
    if (!rampedLastBlock)
    {
        // The usual block: nothing moved since the last one, so the filter gets no order at
        // all; the records are left as they are rather than rebuilt and trimmed again.
        bool moved = false;
        for (int32_t k = 0; k < paramCount && !moved; ++k)
        {
            AudioUnitParameterValue start = 0.0f;
            AudioUnitParameterValue end = 0.0f;
            AudioUnitParameterValue increment = 0.0f;
            globals.GetRampSliceStartEnd(static_cast<AudioUnitParameterID>(k + 1), start, end, increment);
            // The loop stops at the first parameter that is ramping or whose gated value differs
            // from the one last delivered.
            moved = increment != 0.0f || GateParameterValue(start, ranges[k]) != lastValues.GetValue(k);
        }
        if (!moved)
        {
            orders.SetCount(0, false);
            return;
        }
    }
    // Order 0 holds the values at the block's first sample, order 1 the per-sample increments.
    orders.SetCount(2, false);
    float* order0 = orders.GetAt(0).GetVector().GetData();
    float* order1 = orders.GetAt(1).GetVector().GetData();
    for (int32_t k = 0; k < paramCount; ++k)
    {
        AudioUnitParameterValue start = 0.0f;
        AudioUnitParameterValue end = 0.0f;
        AudioUnitParameterValue increment = 0.0f;
        globals.GetRampSliceStartEnd(static_cast<AudioUnitParameterID>(k + 1), start, end, increment);
        const AudioUnitParameterValue gatedStart = GateParameterValue(start, ranges[k]);
        if (increment != 0.0f)
        {
            const AudioUnitParameterValue gatedEnd = GateParameterValue(end, ranges[k]);
            // Subtracting a value from itself gives 0 only when it is finite. Example: range
            // 0..100 and a host ramp from 90 to 110 over 100 frames (increment 0.2) become a ramp
            // from 90 to 100 with increment 0.1.
            if (gatedStart != start || gatedEnd != end || !(increment - increment == 0.0f))
            {
                // A block of 0 frames gets no increment rather than a division by zero.
                increment = frames != 0
                                ? static_cast<float>((static_cast<double>(gatedEnd) - static_cast<double>(gatedStart)) /
                                                     static_cast<double>(frames))
                                : 0.0f;
                end = gatedEnd;
            }
        }
        start = gatedStart;
        order0[k] = start;
        order1[k] = increment;
        // Example: last value 0.5, new value 1.0, 256 frames: order 0 is 0.5 and order 1 is
        // 0.001953125. The new value is stored as last, so the next block does not glide again.
        // With 0 frames nothing is stored and the change waits. A re-aimed ramp whose increment
        // came out 0 also lands here.
        if (increment == 0.0f)
        {
            const float old = lastValues.GetValue(k);
            if (start != old && frames != 0)
            {
                order0[k] = old;
                lastValues.SetValue(k, start);
                order1[k] = static_cast<float>((static_cast<double>(start) - static_cast<double>(old)) /
                                               static_cast<double>(frames));
            }
        }
        else
        {
            // The block after the ramp must start where the ramp arrived; keeping the value
            // from before the ramp would glide the parameter back and forth again.
            lastValues.SetValue(k, end);
        }
    }
    variations.TrimNullVariations();
    // Fewer than two orders left means no parameter moves during this block.
    if (orders.GetCount() < 2)
    {
        // Order 0 alone after a ramp delivers the exact reached values once. Otherwise the filter
        // gets no order.
        orders.SetCount(rampedLastBlock ? 1 : 0, false);
        rampedLastBlock = false;
    }
    else
    {
        // Keeps the next block on the full pass.
        rampedLastBlock = true;
    }
}

void FillStreamRecords(const AudioBufferList* list, uint32_t frames, CAudioStream* records, int32_t recordCount,
                       float* spare)
{
    const int32_t count = static_cast<int32_t>(frames);
    int32_t filled = 0;
    if (list != nullptr)
    {
        // Both limits end the walk. A buffer of 0 channels fills no record.
        for (UInt32 b = 0; b < list->mNumberBuffers && filled < recordCount; ++b)
        {
            const AudioBuffer& buffer = list->mBuffers[b];
            const int32_t channels = static_cast<int32_t>(buffer.mNumberChannels);
            for (int32_t c = 0; c < channels && filled < recordCount; ++c)
                records[filled++].Set(static_cast<float*>(buffer.mData), c, count, channels);
        }
    }
    // A stride of 0 keeps every read and write of a leftover record on the one spare float.
    while (filled < recordCount)
        records[filled++].Set(spare, 0, count, 0);
}

bool IsSilent(const AudioBufferList& list, uint32_t frames)
{
    return !AnyBuffer(list, frames, [](const float* samples, size_t count) {
        for (size_t i = 0; i < count; ++i)
        {
            // The lambda answers true for a loud sample, so AnyBuffer stops there; the negation
            // turns that into not silent.
            if (std::fabs(static_cast<double>(samples[i])) > kSilenceThreshold)
                return true;
        }
        return false;
    });
}

bool HasNonFiniteSample(const AudioBufferList& list, uint32_t frames)
{
    // The helper serves directly as the per-buffer test.
    return AnyBuffer(list, frames, HasNonFinite);
}

bool HasNonFiniteSample(const AudioBuffer& buffer, uint32_t frames)
{
    const float* samples = static_cast<const float*>(buffer.mData);
    return samples != nullptr && HasNonFinite(samples, static_cast<size_t>(frames) * buffer.mNumberChannels);
}

void ClearBuffer(AudioBuffer& buffer, uint32_t frames)
{
    if (buffer.mData != nullptr)
        std::memset(buffer.mData, 0, static_cast<size_t>(frames) * buffer.mNumberChannels * sizeof(float));
}

void PassThrough(const AudioBufferList& inputs, AudioBufferList& outputs, uint32_t frames)
{
    if (inputs.mNumberBuffers == 0 || outputs.mNumberBuffers == 0)
        return;
    for (UInt32 i = 0; i < outputs.mNumberBuffers; ++i)
    {
        // Example: 1 input buffer and 2 output buffers, so both outputs copy input buffer 0.
        const AudioBuffer& source = inputs.mBuffers[i < inputs.mNumberBuffers ? i : inputs.mNumberBuffers - 1];
        AudioBuffer& target = outputs.mBuffers[i];
        // A buffer processed in place already holds its input, so no copy is made.
        if (source.mNumberChannels != target.mNumberChannels || source.mData == target.mData ||
            source.mData == nullptr || target.mData == nullptr)
            continue;
        std::memcpy(target.mData, source.mData, static_cast<size_t>(frames) * target.mNumberChannels * sizeof(float));
    }
}

bool MatchesControlChange(const IMIDICCSetting& setting, int channel, int controller)
{
    if (!setting.IsEnabled())
        return false;
    const int wanted = setting.GetChannel();
    // Example: a setting on channel 3 answers to channel index 2.
    return (wanted == 0 || wanted == channel + 1) && setting.GetNumber() == controller;
}

float ParameterValueFromController(const IMIDICCSetting& setting, int value)
{
    // 1/127 in single precision: 127 of it is exactly 1.
    const float y = DirectCurve(setting).Evaluate(static_cast<float>(value) * 0.007874016f);
    // The curve output scales the range without a clamp.
    const float minValue = setting.GetMin();
    return minValue + (setting.GetMax() - minValue) * y;
}

int ControllerValueFromParameter(const IMIDICCSetting& setting, float value)
{
    const float minValue = setting.GetMin();
    const float maxValue = setting.GetMax();
    // When min equals max, x stays value - min; the clamps below then send 127 for a larger value
    // and 0 for a smaller one.
    float x = value - minValue;
    if (minValue != maxValue)
        x = x / (maxValue - minValue);
    if (x > 1.0f)
        x = 1.0f;
    if (x < 0.0f)
        x = 0.0f;
    // The added 0.5 makes the truncation below round to nearest: a curve result of 0.25 gives
    // 32.25, which is sent as 32.
    const float y = DirectCurve(setting).Evaluate(x) * 127.0f + 0.5f;
    if (y >= 127.0f)
        return 127;
    // A curve that returns NaN must not become an undefined conversion.
    if (!(y >= 0.0f))
        return 0;
    return static_cast<int>(y);
}

uint8_t ControlChangeStatus(int channel)
{
    // 0xB0 is a control change on channel 1; channel 10 gives 0xB9.
    if (channel < 1 || channel > 16)
        return 0xB0;
    return static_cast<uint8_t>(0xB0 + channel - 1);
}

bool BuildControlChangeList(MIDIPacketList* list, uint8_t status, int controller, int value)
{
    // Only the low 7 bits of each data byte are kept, so controller 130 is sent as 2.
    const Byte bytes[3] = {status, static_cast<Byte>(controller & 0x7F), static_cast<Byte>(value & 0x7F)};
    MIDIPacket* packet = MIDIPacketListInit(list);
    // MIDIPacketListAdd returns null when the packet does not fit in the given size.
    return MIDIPacketListAdd(list, kControlChangeListSize, packet, 0, sizeof(bytes), bytes) != nullptr;
}

} // namespace TavroExt::AUPlugin::AUPlugRender
