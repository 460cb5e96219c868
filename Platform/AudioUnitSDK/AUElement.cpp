/*
 * Stores one element's parameter values, either in a fixed array addressed by id (after
 * UseIndexedParameters) or in an id-sorted map that grows on the first write of an id. Every
 * lookup goes through Find, which picks the storage by mIndexed. Each value write, ramp-slice
 * change and re-indexing bumps mChangeCount with release ordering, which pairs with the acquire
 * load in GetChangeCount. SaveState and RestoreState share a big-endian byte format built from the
 * helpers in the anonymous namespace.
 */
#include "Platform/AudioUnitSDK/AUElement.h"

#include <cstring>

namespace {

// Writes the most significant byte first: 0x01020304 is appended as 01 02 03 04.
void AppendBigEndian(CFMutableDataRef data, UInt32 value)
{
    const UInt8 bytes[4] = {static_cast<UInt8>(value >> 24), static_cast<UInt8>(value >> 16),
                            static_cast<UInt8>(value >> 8), static_cast<UInt8>(value)};
    CFDataAppendBytes(data, bytes, 4);
}

UInt32 ReadBigEndian(const UInt8* bytes)
{
    return (static_cast<UInt32>(bytes[0]) << 24) | (static_cast<UInt32>(bytes[1]) << 16) |
           (static_cast<UInt32>(bytes[2]) << 8) | static_cast<UInt32>(bytes[3]);
}

// Values are saved as their raw bit pattern, so a value restores bit for bit, with no text or
// rounding step.
UInt32 FloatBits(Float32 value)
{
    UInt32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

Float32 BitsFloat(UInt32 bits)
{
    Float32 value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

AUElement::AUElement(AUBase& audioUnit) : mAudioUnit(audioUnit)
{
}

AUElement::~AUElement() = default;

void AUElement::UseIndexedParameters(UInt32 numberOfParameters)
{
    // Array new runs each Parameter's member initialisers, so every value starts at 0 and no ramp
    // is active. A count of 0 leaves no storage, and Find then rejects every id.
    std::unique_ptr<Parameter[]> parameters(numberOfParameters > 0 ? new Parameter[numberOfParameters] : nullptr);
    mIndexedParameters = std::move(parameters);
    mIndexedCount = numberOfParameters;
    // Map entries are dropped so the two storages never both hold parameters.
    mParameterMap.clear();
    mIndexed = true;
    mChangeCount.fetch_add(1, std::memory_order_release);
}

AUElement::Parameter* AUElement::Find(AudioUnitParameterID paramID)
{
    // Indexed ids are positions: with 3 parameters, ids 0 to 2 are found and id 3 gives null.
    if (mIndexed)
        return paramID < mIndexedCount ? &mIndexedParameters[paramID] : nullptr;
    const auto found = mParameterMap.find(paramID);
    return found != mParameterMap.end() ? &found->second : nullptr;
}

const AUElement::Parameter* AUElement::Find(AudioUnitParameterID paramID) const
{
    // Find changes nothing, so the const version reuses the other overload.
    return const_cast<AUElement*>(this)->Find(paramID);
}

UInt32 AUElement::GetNumberOfParameters() const
{
    return mIndexed ? mIndexedCount : static_cast<UInt32>(mParameterMap.size());
}

void AUElement::GetParameterList(AudioUnitParameterID* outList) const
{
    if (!outList)
        return;
    if (mIndexed)
    {
        for (UInt32 i = 0; i < mIndexedCount; ++i)
            outList[i] = i;
        return;
    }
    // std::map iterates in key order, so the ids come out ascending.
    for (const auto& entry : mParameterMap)
        *outList++ = entry.first;
}

bool AUElement::HasParameterID(AudioUnitParameterID paramID) const
{
    return Find(paramID) != nullptr;
}

AudioUnitParameterValue AUElement::GetParameter(AudioUnitParameterID paramID) const
{
    const Parameter* parameter = Find(paramID);
    return parameter ? parameter->value.load(std::memory_order_relaxed) : 0.0f;
}

OSStatus AUElement::GetParameter(AudioUnitParameterID paramID, AudioUnitParameterValue& outValue) const
{
    const Parameter* parameter = Find(paramID);
    if (!parameter)
        return kAudioUnitErr_InvalidParameter;
    outValue = parameter->value.load(std::memory_order_relaxed);
    return noErr;
}

OSStatus AUElement::SetParameter(AudioUnitParameterID paramID, AudioUnitParameterValue value)
{
    Parameter* parameter = Find(paramID);
    if (!parameter)
    {
        if (mIndexed)
            return kAudioUnitErr_InvalidParameter;
        // operator[] creates an entry with value 0 and no ramp before the store below; this is the
        // only place the map grows.
        parameter = &mParameterMap[paramID];
    }
    parameter->value.store(value, std::memory_order_relaxed);
    // Bumped after the store, so a reader that acquires the new count also sees the value.
    mChangeCount.fetch_add(1, std::memory_order_release);
    return noErr;
}

void AUElement::GetRampSliceStartEnd(AudioUnitParameterID paramID, AudioUnitParameterValue& outStartValue,
                                     AudioUnitParameterValue& outEndValue,
                                     AudioUnitParameterValue& outValuePerFrameDelta) const
{
    const Parameter* parameter = Find(paramID);
    if (!parameter)
    {
        outStartValue = outEndValue = outValuePerFrameDelta = 0.0f;
        return;
    }
    if (parameter->ramping)
    {
        outStartValue = parameter->rampStart;
        outEndValue = parameter->rampEnd;
        outValuePerFrameDelta = parameter->rampDelta;
        return;
    }
    outStartValue = outEndValue = parameter->value.load(std::memory_order_relaxed);
    outValuePerFrameDelta = 0.0f;
}

void AUElement::SetRampSlice(AudioUnitParameterID paramID, AudioUnitParameterValue startValue,
                             AudioUnitParameterValue endValue, AudioUnitParameterValue valuePerFrameDelta)
{
    Parameter* parameter = Find(paramID);
    // Unknown ids are ignored rather than added, so this audio-thread call never allocates.
    if (!parameter)
        return;
    parameter->rampStart = startValue;
    parameter->rampEnd = endValue;
    parameter->rampDelta = valuePerFrameDelta;
    parameter->ramping = true;
    parameter->value.store(startValue, std::memory_order_relaxed);
    mChangeCount.fetch_add(1, std::memory_order_release);
}

void AUElement::EndRampSlice(AudioUnitParameterID paramID)
{
    Parameter* parameter = Find(paramID);
    // Without an active slice the value is left alone and the change count does not grow.
    if (!parameter || !parameter->ramping)
        return;
    parameter->ramping = false;
    parameter->value.store(parameter->rampEnd, std::memory_order_relaxed);
    mChangeCount.fetch_add(1, std::memory_order_release);
}

void AUElement::SaveState(CFMutableDataRef data) const
{
    // Indexed elements write every id from 0 upward; map elements write in ascending id order.
    // Example: one parameter 7 with value 1.0 appends 00000001, 00000007, 3F800000.
    AppendBigEndian(data, GetNumberOfParameters());
    if (mIndexed)
    {
        for (UInt32 i = 0; i < mIndexedCount; ++i)
        {
            AppendBigEndian(data, i);
            AppendBigEndian(data, FloatBits(mIndexedParameters[i].value.load(std::memory_order_relaxed)));
        }
        return;
    }
    for (const auto& entry : mParameterMap)
    {
        AppendBigEndian(data, entry.first);
        AppendBigEndian(data, FloatBits(entry.second.value.load(std::memory_order_relaxed)));
    }
}

const UInt8* AUElement::RestoreState(const UInt8* data, const UInt8* end)
{
    if (!data || end - data < 4)
        return nullptr;
    const UInt32 count = ReadBigEndian(data);
    data += 4;
    // Each pair is checked for 8 remaining bytes before it is read, so a large stored count stops
    // at the end of the data.
    for (UInt32 i = 0; i < count; ++i)
    {
        if (end - data < 8)
            return nullptr;
        const AudioUnitParameterID paramID = ReadBigEndian(data);
        const Float32 value = BitsFloat(ReadBigEndian(data + 4));
        data += 8;
        // The status is ignored: in indexed mode an id at or beyond the count is skipped, while in
        // map mode an unknown id is added.
        SetParameter(paramID, value);
    }
    return data;
}
