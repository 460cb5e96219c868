// The host-side Audio Unit and music-device calls: each packs its arguments into a
// parameter block, in argument order, and sends it through CallComponentDispatch.
#include "Platform/AudioToolbox/AUComponent.h"

#include "Platform/AudioToolbox/MusicDevice.h"

namespace {

// Builds one request's parameter block: the constructor sets the selector, and each chained add
// appends the next slot. The order of U32, F32 and Pointer calls must therefore match the slot
// order listed for that selector in AUComponent.h. For example, AudioUnitGetPropertyInfo makes
// five slots: id, scope, element, outDataSize, outWritable.
struct Request
{
    explicit Request(SInt16 what) { ComponentParametersInit(&params, what); }

    Request& Pointer(const void* value)
    {
        ComponentParametersAddPointer(&params, value);
        return *this;
    }
    Request& U32(UInt32 value)
    {
        ComponentParametersAddUInt32(&params, value);
        return *this;
    }
    Request& F32(Float32 value)
    {
        ComponentParametersAddFloat32(&params, value);
        return *this;
    }
    // Each Request is a temporary that lives until the end of its full expression, so params stays
    // valid for the whole dispatch; the unit's status comes back unchanged.
    OSStatus SendTo(AudioUnit unit) { return CallComponentDispatch(unit, &params); }

    ComponentParameters params;
};

} // namespace

extern "C" {

OSStatus AudioUnitInitialize(AudioUnit inUnit)
{
    return Request(kAudioUnitInitializeSelect).SendTo(inUnit);
}

OSStatus AudioUnitUninitialize(AudioUnit inUnit)
{
    return Request(kAudioUnitUninitializeSelect).SendTo(inUnit);
}

// Both out pointers go into the block as given, null included, and the unit decides which of them
// to fill.
OSStatus AudioUnitGetPropertyInfo(AudioUnit inUnit, AudioUnitPropertyID inID, AudioUnitScope inScope,
                                  AudioUnitElement inElement, UInt32* outDataSize, Boolean* outWritable)
{
    return Request(kAudioUnitGetPropertyInfoSelect)
        .U32(inID)
        .U32(inScope)
        .U32(inElement)
        .Pointer(outDataSize)
        .Pointer(outWritable)
        .SendTo(inUnit);
}

OSStatus AudioUnitGetProperty(AudioUnit inUnit, AudioUnitPropertyID inID, AudioUnitScope inScope,
                              AudioUnitElement inElement, void* outData, UInt32* ioDataSize)
{
    // Argument checks run before dispatch, so a null unit with a null ioDataSize gets
    // kAudio_ParamError, not badComponentInstance; outData is not checked and may reach the unit
    // as null.
    if (!ioDataSize)
        return kAudio_ParamError;
    return Request(kAudioUnitGetPropertySelect)
        .U32(inID)
        .U32(inScope)
        .U32(inElement)
        .Pointer(outData)
        .Pointer(ioDataSize)
        .SendTo(inUnit);
}

// Neither inData nor inDataSize is checked here; a null inData reaches the unit with whatever size
// was passed.
OSStatus AudioUnitSetProperty(AudioUnit inUnit, AudioUnitPropertyID inID, AudioUnitScope inScope,
                              AudioUnitElement inElement, const void* inData, UInt32 inDataSize)
{
    return Request(kAudioUnitSetPropertySelect)
        .U32(inID)
        .U32(inScope)
        .U32(inElement)
        .Pointer(inData)
        .U32(inDataSize)
        .SendTo(inUnit);
}

OSStatus AudioUnitAddPropertyListener(AudioUnit inUnit, AudioUnitPropertyID inID, AudioUnitPropertyListenerProc inProc,
                                      void* inProcUserData)
{
    // The listener is required and its user data is not; the function pointer travels in a pointer
    // slot through reinterpret_cast.
    if (!inProc)
        return kAudio_ParamError;
    return Request(kAudioUnitAddPropertyListenerSelect)
        .U32(inID)
        .Pointer(reinterpret_cast<const void*>(inProc))
        .Pointer(inProcUserData)
        .SendTo(inUnit);
}

OSStatus AudioUnitRemovePropertyListenerWithUserData(AudioUnit inUnit, AudioUnitPropertyID inID,
                                                     AudioUnitPropertyListenerProc inProc, void* inProcUserData)
{
    if (!inProc)
        return kAudio_ParamError;
    // Packs the same three slots, in the same order, as the add call, so the unit receives id,
    // proc and user data in the same positions for both.
    return Request(kAudioUnitRemovePropertyListenerWithUserDataSelect)
        .U32(inID)
        .Pointer(reinterpret_cast<const void*>(inProc))
        .Pointer(inProcUserData)
        .SendTo(inUnit);
}

OSStatus AudioUnitAddRenderNotify(AudioUnit inUnit, AURenderCallback inProc, void* inProcUserData)
{
    if (!inProc)
        return kAudio_ParamError;
    // There is no property id here: add and remove both pack the same two slots, the callback and
    // its user data.
    return Request(kAudioUnitAddRenderNotifySelect)
        .Pointer(reinterpret_cast<const void*>(inProc))
        .Pointer(inProcUserData)
        .SendTo(inUnit);
}

OSStatus AudioUnitRemoveRenderNotify(AudioUnit inUnit, AURenderCallback inProc, void* inProcUserData)
{
    if (!inProc)
        return kAudio_ParamError;
    return Request(kAudioUnitRemoveRenderNotifySelect)
        .Pointer(reinterpret_cast<const void*>(inProc))
        .Pointer(inProcUserData)
        .SendTo(inUnit);
}

OSStatus AudioUnitGetParameter(AudioUnit inUnit, AudioUnitParameterID inID, AudioUnitScope inScope,
                               AudioUnitElement inElement, AudioUnitParameterValue* outValue)
{
    if (!outValue)
        return kAudio_ParamError;
    // The unit writes into a local: a failing unit must not leave a half-written value.
    AudioUnitParameterValue value = *outValue;
    // value starts as the caller's own value, so a unit that returns noErr without writing leaves
    // *outValue unchanged, and any other status never touches it.
    const OSStatus status =
        Request(kAudioUnitGetParameterSelect).U32(inID).U32(inScope).U32(inElement).Pointer(&value).SendTo(inUnit);
    if (status == noErr)
        *outValue = value;
    return status;
}

OSStatus AudioUnitSetParameter(AudioUnit inUnit, AudioUnitParameterID inID, AudioUnitScope inScope,
                               AudioUnitElement inElement, AudioUnitParameterValue inValue,
                               UInt32 inBufferOffsetInFrames)
{
    return Request(kAudioUnitSetParameterSelect)
        .U32(inID)
        .U32(inScope)
        .U32(inElement)
        .F32(inValue)
        .U32(inBufferOffsetInFrames)
        .SendTo(inUnit);
}

OSStatus AudioUnitScheduleParameters(AudioUnit inUnit, const AudioUnitParameterEvent* inParameterEvent,
                                     UInt32 inNumParamEvents)
{
    // A null event array passes only with a count of zero: (nullptr, 0) is dispatched, while
    // (nullptr, 3) returns kAudio_ParamError without reaching the unit.
    if (!inParameterEvent && inNumParamEvents > 0)
        return kAudio_ParamError;
    return Request(kAudioUnitScheduleParametersSelect).Pointer(inParameterEvent).U32(inNumParamEvents).SendTo(inUnit);
}

OSStatus AudioUnitRender(AudioUnit inUnit, AudioUnitRenderActionFlags* ioActionFlags, const AudioTimeStamp* inTimeStamp,
                         UInt32 inOutputBusNumber, UInt32 inNumberFrames, AudioBufferList* ioData)
{
    if (!inTimeStamp || !ioData)
        return kAudio_ParamError;
    // The unit may always write the flags: a host passing none gets a local.
    AudioUnitRenderActionFlags localFlags = 0;
    // localFlags lives in this frame until the synchronous dispatch returns, so the pointer handed
    // to the unit stays valid while it writes; anything written there is then discarded.
    return Request(kAudioUnitRenderSelect)
        .Pointer(ioActionFlags ? ioActionFlags : &localFlags)
        .Pointer(inTimeStamp)
        .U32(inOutputBusNumber)
        .U32(inNumberFrames)
        .Pointer(ioData)
        .SendTo(inUnit);
}

OSStatus AudioUnitReset(AudioUnit inUnit, AudioUnitScope inScope, AudioUnitElement inElement)
{
    // Reset packs just two slots, scope and element, with no id.
    return Request(kAudioUnitResetSelect).U32(inScope).U32(inElement).SendTo(inUnit);
}

OSStatus MusicDeviceMIDIEvent(MusicDeviceComponent inUnit, UInt32 inStatus, UInt32 inData1, UInt32 inData2,
                              UInt32 inOffsetSampleFrame)
{
    // No argument checks: the status, the two data values and the frame offset each reach the unit
    // as a UInt32, as given.
    return Request(kMusicDeviceMIDIEventSelect)
        .U32(inStatus)
        .U32(inData1)
        .U32(inData2)
        .U32(inOffsetSampleFrame)
        .SendTo(inUnit);
}

OSStatus MusicDeviceSysEx(MusicDeviceComponent inUnit, const UInt8* inData, UInt32 inLength)
{
    // Same rule as AudioUnitScheduleParameters: null data is refused only when inLength is above
    // zero.
    if (!inData && inLength > 0)
        return kAudio_ParamError;
    return Request(kMusicDeviceSysExSelect).Pointer(inData).U32(inLength).SendTo(inUnit);
}

} // extern "C"
