/*
 * Delivers parameter, gesture and property events from a unit to the one listener record its host
 * published on the instance. AudioUnitSetEventListener swaps a new record into the instance's
 * atomic under the instance mutex and pushes the old one onto the retired chain.
 * AUEventListenerNotify reads the current record with an acquire load and calls it with no lock,
 * so every record it can read must stay alive until the instance is freed.
 * AUParameterListenerNotify wraps a parameter in a value-change event and forwards it.
 */
#include "Platform/AudioToolbox/AudioUnitUtilities.h"

#include "Platform/AudioToolbox/ComponentInstanceRecord.h"

#include <time.h>

#include <new>

namespace {

// Used as the event's host time, so only differences between values carry meaning; for example
// tv_sec 2 and tv_nsec 500 give 2000000500.
UInt64 MonotonicNanoseconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<UInt64>(now.tv_sec) * 1000000000ull + static_cast<UInt64>(now.tv_nsec);
}

} // namespace

extern "C" {

OSStatus AudioUnitSetEventListener(AudioUnit inUnit, AUEventListenerProc inProc, void* inUserData,
                                   AUEventListenerRef* outListener)
{
    // Cleared first so a caller sees null on every error return.
    if (outListener)
        *outListener = nullptr;
    if (!inUnit)
        return kAudio_ParamError;
    OpaqueAUListener* listener = nullptr;
    // A null proc publishes null, which removes the listener without allocating anything.
    if (inProc)
    {
        listener = new (std::nothrow) OpaqueAUListener{inProc, inUserData, nullptr};
        if (!listener)
            return kAudio_MemFullError;
    }
    // The mutex only orders hosts against each other, so pushes onto the retired chain never race;
    // notifications never take it.
    std::lock_guard<std::mutex> lock(inUnit->listenerMutex);
    // A notification may still be using the old record: keep it until the instance closes.
    OpaqueAUListener* old = inUnit->listener.exchange(listener, std::memory_order_acq_rel);
    if (old)
    {
        // Retired records are chained through nextRetired and deleted together by FreeListeners in
        // ComponentManager.cpp.
        old->nextRetired = inUnit->retiredListeners;
        inUnit->retiredListeners = old;
    }
    if (outListener)
        *outListener = listener;
    return noErr;
}

OSStatus AUEventListenerNotify(AUEventListenerRef inSendingListener, void* inSendingObject,
                               const AudioUnitEvent* inEvent)
{
    if (!inEvent)
        return kAudio_ParamError;
    // The unit is read from the union member that matches the event type; both gesture events use
    // the parameter member, as value changes do.
    AudioUnit unit = inEvent->mEventType == kAudioUnitEvent_PropertyChange ? inEvent->mArgument.mProperty.mAudioUnit
                                                                           : inEvent->mArgument.mParameter.mAudioUnit;
    if (!unit)
        return kAudio_ParamError;
    const OpaqueAUListener* listener = unit->listener.load(std::memory_order_acquire);
    // A sender that passes its own listener reference does not hear its own change, and a unit
    // with no listener is not an error.
    if (!listener || listener == inSendingListener)
        return noErr;
    AudioUnitParameterValue value = 0.0f;
    if (inEvent->mEventType == kAudioUnitEvent_ParameterValueChange)
    {
        const AudioUnitParameter& p = inEvent->mArgument.mParameter;
        // The read's status is not checked; value starts at 0, which is also what the other event
        // types pass.
        AudioUnitGetParameter(unit, p.mParameterID, p.mScope, p.mElement, &value);
    }
    listener->proc(listener->userData, inSendingObject, inEvent, MonotonicNanoseconds(), value);
    return noErr;
}

OSStatus AUParameterListenerNotify(AUParameterListenerRef inSendingListener, void* inSendingObject,
                                   const AudioUnitParameter* inParameter)
{
    if (!inParameter)
        return kAudio_ParamError;
    // Zeroing first leaves no stray bytes in the rest of the union.
    AudioUnitEvent event = {};
    event.mEventType = kAudioUnitEvent_ParameterValueChange;
    event.mArgument.mParameter = *inParameter;
    return AUEventListenerNotify(inSendingListener, inSendingObject, &event);
}

} // extern "C"
