// Audio Unit stand-in: parameter and gesture notifications from a unit to its host.
//
// The host registers one listener on each instance (AudioUnitSetEventListener); a unit's
// AUEventListenerNotify calls it at once, on the notifying thread, without a lock. The
// listener must therefore be safe to call from any thread, the audio thread included.
#pragma once

#include "Platform/AudioToolbox/AUComponent.h"

CF_EXTERN_C_BEGIN

typedef struct OpaqueAUListener* AUParameterListenerRef;
typedef AUParameterListenerRef AUEventListenerRef;

typedef UInt32 AudioUnitEventType;
enum
{
    kAudioUnitEvent_ParameterValueChange = 0,
    kAudioUnitEvent_BeginParameterChangeGesture = 1,
    kAudioUnitEvent_EndParameterChangeGesture = 2,
    kAudioUnitEvent_PropertyChange = 3
};

enum
{
    kAUParameterListener_AnyParameter = 0xFFFFFFFFu
};

typedef struct AudioUnitParameter
{
    AudioUnit mAudioUnit;
    AudioUnitParameterID mParameterID;
    AudioUnitScope mScope;
    AudioUnitElement mElement;
} AudioUnitParameter;

typedef struct AudioUnitProperty
{
    AudioUnit mAudioUnit;
    AudioUnitPropertyID mPropertyID;
    AudioUnitScope mScope;
    AudioUnitElement mElement;
} AudioUnitProperty;

// mArgument.mParameter for the parameter events, mArgument.mProperty for property changes.
typedef struct AudioUnitEvent
{
    AudioUnitEventType mEventType;
    union
    {
        AudioUnitParameter mParameter;
        AudioUnitProperty mProperty;
    } mArgument;
} AudioUnitEvent;

// inObject: the sender's object; inEventHostTime: the monotonic clock in nanoseconds;
// inParameterValue: for a value change the parameter's value read back from the unit,
// otherwise 0.
typedef void (*AUEventListenerProc)(void* inUserData, void* inObject, const AudioUnitEvent* inEvent,
                                    UInt64 inEventHostTime, AudioUnitParameterValue inParameterValue);

// Host side. Sets the listener of inUnit (null inProc removes it) and returns its
// reference in *outListener (when given): a notification sent with that reference as its
// sending listener is not passed back to it. Replacing a listener is safe while
// notifications run; a replaced listener may still receive a notification that had
// already started. kAudio_ParamError for a null unit.
CF_EXPORT OSStatus AudioUnitSetEventListener(AudioUnit inUnit, AUEventListenerProc inProc, void* inUserData,
                                             AUEventListenerRef* outListener);

// Any thread, lock-free. Passes inEvent to the listener of the unit named in the event
// (unless that listener is inSendingListener). 0 also when the unit has no listener;
// kAudio_ParamError for a null event or a null unit in it.
CF_EXPORT OSStatus AUEventListenerNotify(AUEventListenerRef inSendingListener, void* inSendingObject,
                                         const AudioUnitEvent* inEvent);
// The same as a value-change event of inParameter.
CF_EXPORT OSStatus AUParameterListenerNotify(AUParameterListenerRef inSendingListener, void* inSendingObject,
                                             const AudioUnitParameter* inParameter);

CF_EXTERN_C_END
