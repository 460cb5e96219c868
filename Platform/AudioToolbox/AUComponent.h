// Audio Unit stand-in: the unit as a component instance, its scopes, selectors, render
// flags, status codes, and the host-side calls that send each request to the unit.
#pragma once

#include "Platform/AudioToolbox/Components.h"
#include "Platform/AudioToolbox/CoreAudioTypes.h"

CF_EXTERN_C_BEGIN

typedef Component AudioComponent;
typedef ComponentInstance AudioComponentInstance;
typedef ComponentDescription AudioComponentDescription;
typedef AudioComponentInstance AudioUnit;

typedef UInt32 AudioUnitPropertyID;
typedef UInt32 AudioUnitScope;
typedef UInt32 AudioUnitElement;
typedef UInt32 AudioUnitParameterID;
typedef Float32 AudioUnitParameterValue;

// Component types.
enum
{
    kAudioUnitType_Output = AT_FOUR_CHAR_CODE('a', 'u', 'o', 'u'),
    kAudioUnitType_MusicDevice = AT_FOUR_CHAR_CODE('a', 'u', 'm', 'u'),
    kAudioUnitType_MusicEffect = AT_FOUR_CHAR_CODE('a', 'u', 'm', 'f'), // an effect with MIDI input
    kAudioUnitType_FormatConverter = AT_FOUR_CHAR_CODE('a', 'u', 'f', 'c'),
    kAudioUnitType_Effect = AT_FOUR_CHAR_CODE('a', 'u', 'f', 'x'),
    kAudioUnitType_Mixer = AT_FOUR_CHAR_CODE('a', 'u', 'm', 'x'),
    kAudioUnitType_Panner = AT_FOUR_CHAR_CODE('a', 'u', 'p', 'n'),
    kAudioUnitType_Generator = AT_FOUR_CHAR_CODE('a', 'u', 'g', 'n'),
    kAudioUnitType_OfflineEffect = AT_FOUR_CHAR_CODE('a', 'u', 'o', 'l')
};

enum
{
    kAudioUnitScope_Global = 0,
    kAudioUnitScope_Input = 1,
    kAudioUnitScope_Output = 2,
    kAudioUnitScope_Group = 3,
    kAudioUnitScope_Part = 4,
    kAudioUnitScope_Note = 5,
    kAudioUnitScope_Layer = 6,
    kAudioUnitScope_LayerItem = 7
};

typedef UInt32 AudioUnitRenderActionFlags;
enum
{
    kAudioUnitRenderAction_PreRender = 1u << 2,
    kAudioUnitRenderAction_PostRender = 1u << 3,
    kAudioUnitRenderAction_OutputIsSilence = 1u << 4,
    kAudioOfflineUnitRenderAction_Preflight = 1u << 5,
    kAudioOfflineUnitRenderAction_Render = 1u << 6,
    kAudioOfflineUnitRenderAction_Complete = 1u << 7,
    kAudioUnitRenderAction_PostRenderError = 1u << 8,
    kAudioUnitRenderAction_DoNotCheckRenderArgs = 1u << 9
};

static const OSStatus kAudioUnitErr_InvalidProperty = -10879;
static const OSStatus kAudioUnitErr_InvalidParameter = -10878;
static const OSStatus kAudioUnitErr_InvalidElement = -10877;
static const OSStatus kAudioUnitErr_NoConnection = -10876;
static const OSStatus kAudioUnitErr_FailedInitialization = -10875;
static const OSStatus kAudioUnitErr_TooManyFramesToProcess = -10874;
static const OSStatus kAudioUnitErr_InvalidFile = -10871;
static const OSStatus kAudioUnitErr_UnknownFileType = -10870;
static const OSStatus kAudioUnitErr_FileNotSpecified = -10869;
static const OSStatus kAudioUnitErr_FormatNotSupported = -10868;
static const OSStatus kAudioUnitErr_Uninitialized = -10867;
static const OSStatus kAudioUnitErr_InvalidScope = -10866;
static const OSStatus kAudioUnitErr_PropertyNotWritable = -10865;
static const OSStatus kAudioUnitErr_CannotDoInCurrentContext = -10863;
static const OSStatus kAudioUnitErr_InvalidPropertyValue = -10851;
static const OSStatus kAudioUnitErr_PropertyNotInUse = -10850;
static const OSStatus kAudioUnitErr_Initialized = -10849;
static const OSStatus kAudioUnitErr_InvalidOfflineRender = -10848;
static const OSStatus kAudioUnitErr_Unauthorized = -10847;
static const OSStatus kAudioUnitErr_MIDIOutputBufferFull = -66753;
static const OSStatus kAudioUnitErr_InvalidParameterValue = -66743;

// Request selectors. The slots of each request's parameter block (Components.h) follow the
// arguments of its host-side call below, in order.
enum
{
    kAudioUnitRange = 0x0000,
    kAudioUnitInitializeSelect = 0x0001,             // -
    kAudioUnitUninitializeSelect = 0x0002,           // -
    kAudioUnitGetPropertyInfoSelect = 0x0003,        // id, scope, element, UInt32* outDataSize, Boolean* outWritable
    kAudioUnitGetPropertySelect = 0x0004,            // id, scope, element, void* outData, UInt32* ioDataSize
    kAudioUnitSetPropertySelect = 0x0005,            // id, scope, element, const void* inData, UInt32 inDataSize
    kAudioUnitGetParameterSelect = 0x0006,           // id, scope, element, AudioUnitParameterValue* outValue
    kAudioUnitSetParameterSelect = 0x0007,           // id, scope, element, Float32 value, UInt32 bufferOffset
    kAudioUnitResetSelect = 0x0009,                  // scope, element
    kAudioUnitAddPropertyListenerSelect = 0x000A,    // id, AudioUnitPropertyListenerProc, void* userData
    kAudioUnitRemovePropertyListenerSelect = 0x000B, // id, AudioUnitPropertyListenerProc
    kAudioUnitRenderSelect = 0x000E,                 // flags*, const AudioTimeStamp*, bus, frames, AudioBufferList*
    kAudioUnitAddRenderNotifySelect = 0x000F,        // AURenderCallback, void* userData
    kAudioUnitRemoveRenderNotifySelect = 0x0010,     // AURenderCallback, void* userData
    kAudioUnitScheduleParametersSelect = 0x0011,     // const AudioUnitParameterEvent*, UInt32 count
    kAudioUnitRemovePropertyListenerWithUserDataSelect = 0x0012 // id, AudioUnitPropertyListenerProc, void* userData
};

typedef UInt32 AUParameterEventType;
enum
{
    kParameterEvent_Immediate = 1,
    kParameterEvent_Ramped = 2
};

// A parameter change scheduled inside the next render: a value at a frame offset, or a
// linear ramp from startValue to endValue over durationInFrames frames.
typedef struct AudioUnitParameterEvent
{
    AudioUnitScope scope;
    AudioUnitElement element;
    AudioUnitParameterID parameter;
    AUParameterEventType eventType;
    union
    {
        struct
        {
            SInt32 startBufferOffset;
            UInt32 durationInFrames;
            AudioUnitParameterValue startValue;
            AudioUnitParameterValue endValue;
        } ramp;
        struct
        {
            UInt32 bufferOffset;
            AudioUnitParameterValue value;
        } immediate;
    } eventValues;
} AudioUnitParameterEvent;

// Supplies input (set through kAudioUnitProperty_SetRenderCallback) or observes renders.
typedef OSStatus (*AURenderCallback)(void* inRefCon, AudioUnitRenderActionFlags* ioActionFlags,
                                     const AudioTimeStamp* inTimeStamp, UInt32 inBusNumber, UInt32 inNumberFrames,
                                     AudioBufferList* ioData);

typedef void (*AudioUnitPropertyListenerProc)(void* inRefCon, AudioUnit inUnit, AudioUnitPropertyID inID,
                                              AudioUnitScope inScope, AudioUnitElement inElement);

// The component behind an instance, and a component's description.
CF_EXPORT AudioComponent AudioComponentInstanceGetComponent(AudioComponentInstance inInstance);
CF_EXPORT OSStatus AudioComponentGetDescription(AudioComponent inComponent, AudioComponentDescription* outDesc);

// Host-side calls. Each builds the request's parameter block and sends it through
// CallComponentDispatch: a direct call into the unit on the calling thread, without a lock.
// They return badComponentInstance for a null instance or one whose storage is not set,
// kAudio_ParamError for a missing required pointer, otherwise the unit's status.
CF_EXPORT OSStatus AudioUnitInitialize(AudioUnit inUnit);
CF_EXPORT OSStatus AudioUnitUninitialize(AudioUnit inUnit);
// outDataSize and outWritable may each be null.
CF_EXPORT OSStatus AudioUnitGetPropertyInfo(AudioUnit inUnit, AudioUnitPropertyID inID, AudioUnitScope inScope,
                                            AudioUnitElement inElement, UInt32* outDataSize, Boolean* outWritable);
CF_EXPORT OSStatus AudioUnitGetProperty(AudioUnit inUnit, AudioUnitPropertyID inID, AudioUnitScope inScope,
                                        AudioUnitElement inElement, void* outData, UInt32* ioDataSize);
CF_EXPORT OSStatus AudioUnitSetProperty(AudioUnit inUnit, AudioUnitPropertyID inID, AudioUnitScope inScope,
                                        AudioUnitElement inElement, const void* inData, UInt32 inDataSize);
CF_EXPORT OSStatus AudioUnitAddPropertyListener(AudioUnit inUnit, AudioUnitPropertyID inID,
                                                AudioUnitPropertyListenerProc inProc, void* inProcUserData);
CF_EXPORT OSStatus AudioUnitRemovePropertyListenerWithUserData(AudioUnit inUnit, AudioUnitPropertyID inID,
                                                               AudioUnitPropertyListenerProc inProc,
                                                               void* inProcUserData);
CF_EXPORT OSStatus AudioUnitAddRenderNotify(AudioUnit inUnit, AURenderCallback inProc, void* inProcUserData);
CF_EXPORT OSStatus AudioUnitRemoveRenderNotify(AudioUnit inUnit, AURenderCallback inProc, void* inProcUserData);

// Any thread, lock-free. On failure *outValue is left as it was.
CF_EXPORT OSStatus AudioUnitGetParameter(AudioUnit inUnit, AudioUnitParameterID inID, AudioUnitScope inScope,
                                         AudioUnitElement inElement, AudioUnitParameterValue* outValue);
// Any thread, lock-free.
CF_EXPORT OSStatus AudioUnitSetParameter(AudioUnit inUnit, AudioUnitParameterID inID, AudioUnitScope inScope,
                                         AudioUnitElement inElement, AudioUnitParameterValue inValue,
                                         UInt32 inBufferOffsetInFrames);
CF_EXPORT OSStatus AudioUnitScheduleParameters(AudioUnit inUnit, const AudioUnitParameterEvent* inParameterEvent,
                                               UInt32 inNumParamEvents);

// Audio thread. ioActionFlags may be null.
CF_EXPORT OSStatus AudioUnitRender(AudioUnit inUnit, AudioUnitRenderActionFlags* ioActionFlags,
                                   const AudioTimeStamp* inTimeStamp, UInt32 inOutputBusNumber, UInt32 inNumberFrames,
                                   AudioBufferList* ioData);
CF_EXPORT OSStatus AudioUnitReset(AudioUnit inUnit, AudioUnitScope inScope, AudioUnitElement inElement);

CF_EXTERN_C_END
