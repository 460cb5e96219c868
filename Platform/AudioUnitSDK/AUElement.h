// Audio Unit base classes: one element of a scope and its parameter values.
//
// Parameters are either indexed (ids 0 .. n-1, fixed storage made by
// UseIndexedParameters) or kept by id (an entry is added by the first SetParameter of an
// id). Values are atomic, so any thread may read and write them without a lock; adding an
// id or re-indexing allocates and belongs to the main thread while nothing renders.
//
// Ramp slices: while the unit renders a scheduled ramp, the base sets each parameter's
// slice (start value, end value, per-frame increment); outside a ramp a slice is the
// current value with increment 0.
#pragma once

#include "Platform/AudioToolbox/AUComponent.h"
#include "Platform/CoreFoundation/CFData.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>

class AUBase;

class AUElement
{
public:
    // ---- Construction
    explicit AUElement(AUBase& audioUnit);
    virtual ~AUElement();
    AUElement(const AUElement&) = delete;
    AUElement& operator=(const AUElement&) = delete;

    AUBase& GetAudioUnit() const { return mAudioUnit; }

    // ---- Set-up. Main thread; allocates.
    // Replaces the parameters by numberOfParameters indexed ones, all 0.
    void UseIndexedParameters(UInt32 numberOfParameters);
    bool HasIndexedParameters() const { return mIndexed; }

    // ---- Parameters. Any thread, no lock.
    UInt32 GetNumberOfParameters() const;
    // Writes GetNumberOfParameters() ids, in ascending order.
    void GetParameterList(AudioUnitParameterID* outList) const;
    bool HasParameterID(AudioUnitParameterID paramID) const;
    // The value, or 0 when the element has no such parameter.
    AudioUnitParameterValue GetParameter(AudioUnitParameterID paramID) const;
    // kAudioUnitErr_InvalidParameter (outValue unchanged) when there is no such parameter.
    OSStatus GetParameter(AudioUnitParameterID paramID, AudioUnitParameterValue& outValue) const;
    // Indexed: kAudioUnitErr_InvalidParameter for an id beyond the count. By id: adds the
    // id when it is new (allocates: main thread).
    OSStatus SetParameter(AudioUnitParameterID paramID, AudioUnitParameterValue value);

    // ---- Ramp slices. Audio thread.
    // The slice of the block being processed. Without a ramp: start = end = the current
    // value, increment 0. Unknown ids give 0, 0, 0.
    void GetRampSliceStartEnd(AudioUnitParameterID paramID, AudioUnitParameterValue& outStartValue,
                              AudioUnitParameterValue& outEndValue,
                              AudioUnitParameterValue& outValuePerFrameDelta) const;
    // Set by the base for the slice being rendered; also sets the current value to start.
    void SetRampSlice(AudioUnitParameterID paramID, AudioUnitParameterValue startValue,
                      AudioUnitParameterValue endValue, AudioUnitParameterValue valuePerFrameDelta);
    // Ends the slice: the current value becomes the slice's end value.
    void EndRampSlice(AudioUnitParameterID paramID);

    // ---- Change count. Any thread, no lock.
    // Grows after every write of a value or a ramp slice and every re-indexing, so a reader
    // who finds the count it saw before a read has nothing new to read (a render need not
    // look at unchanged parameters). Acquire: the values written before the count grew are
    // visible.
    uint64_t GetChangeCount() const { return mChangeCount.load(std::memory_order_acquire); }

    // ---- State. Main thread.
    // Appends UInt32 count, then count pairs (UInt32 id, Float32 value), big-endian.
    void SaveState(CFMutableDataRef data) const;
    // Reads what SaveState wrote from [data, end); returns the position after it, or null
    // when the bytes end early (the pairs read before that are applied). Ids the element
    // does not index are skipped.
    const UInt8* RestoreState(const UInt8* data, const UInt8* end);

private:
    struct Parameter
    {
        std::atomic<AudioUnitParameterValue> value{0.0f};
        AudioUnitParameterValue rampStart = 0.0f;
        AudioUnitParameterValue rampEnd = 0.0f;
        AudioUnitParameterValue rampDelta = 0.0f;
        bool ramping = false;
    };

    Parameter* Find(AudioUnitParameterID paramID);
    const Parameter* Find(AudioUnitParameterID paramID) const;

    AUBase& mAudioUnit;
    bool mIndexed = false;
    UInt32 mIndexedCount = 0;
    std::unique_ptr<Parameter[]> mIndexedParameters;
    std::map<AudioUnitParameterID, Parameter> mParameterMap;
    std::atomic<uint64_t> mChangeCount{0};
};
