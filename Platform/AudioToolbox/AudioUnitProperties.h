// Audio Unit stand-in: property identifiers and the records that properties carry.
#pragma once

#include "Platform/AudioToolbox/AUComponent.h"
#include "Platform/CoreFoundation/CFString.h"
#include "Platform/CoreFoundation/CFURL.h"
#include "Platform/CoreMIDI/MIDIServices.h"

// Wraps everything down to the closing CF_EXTERN_C_END, so C and C++ includers see the same
// declarations.
CF_EXTERN_C_BEGIN

enum
{
    // The ids are not dense: no name here takes 7, 9, 10, 15, 17, 28, 41 to 44, 52 or 53. A table
    // indexed by id therefore needs 55 slots for ids 0 to 54, twelve of them empty.
    kAudioUnitProperty_ClassInfo = 0, // CFPropertyListRef (a dictionary)
    kAudioUnitProperty_MakeConnection = 1,
    kAudioUnitProperty_SampleRate = 2,    // Float64
    kAudioUnitProperty_ParameterList = 3, // AudioUnitParameterID[]
    // In AudioUnitGetProperty, the element slot of the request (the third U32, after id and scope)
    // carries the parameter id instead of an element number.
    kAudioUnitProperty_ParameterInfo = 4, // AudioUnitParameterInfo; element = parameter id
    kAudioUnitProperty_FastDispatch = 5,
    kAudioUnitProperty_CPULoad = 6,
    kAudioUnitProperty_StreamFormat = 8,           // AudioStreamBasicDescription
    kAudioUnitProperty_ElementCount = 11,          // UInt32
    kAudioUnitProperty_Latency = 12,               // Float64 seconds
    kAudioUnitProperty_SupportedNumChannels = 13,  // AUChannelInfo[]
    kAudioUnitProperty_MaximumFramesPerSlice = 14, // UInt32
    kAudioUnitProperty_ParameterValueStrings = 16, // CFArrayRef
    kAudioUnitProperty_GetUIComponentList = 18,
    kAudioUnitProperty_AudioChannelLayout = 19,
    kAudioUnitProperty_TailTime = 20,          // Float64 seconds
    kAudioUnitProperty_BypassEffect = 21,      // UInt32
    kAudioUnitProperty_LastRenderError = 22,   // OSStatus
    // The value is the AURenderCallbackStruct at the end of this header, which pairs the callback
    // with its inputProcRefCon value.
    kAudioUnitProperty_SetRenderCallback = 23, // AURenderCallbackStruct
    // Each array element is a pointer to an AUPreset record, not the record itself.
    kAudioUnitProperty_FactoryPresets = 24,    // CFArrayRef of AUPreset*
    kAudioUnitProperty_ContextName = 25,       // CFStringRef
    kAudioUnitProperty_RenderQuality = 26,     // UInt32
    kAudioUnitProperty_HostCallbacks = 27,
    kAudioUnitProperty_InPlaceProcessing = 29, // UInt32
    kAudioUnitProperty_ElementName = 30,       // CFStringRef
    // The value has the fixed size of AudioUnitCocoaViewInfo, with room for exactly one view class
    // name.
    kAudioUnitProperty_CocoaUI = 31,           // AudioUnitCocoaViewInfo
    kAudioUnitProperty_SupportedChannelLayoutTags = 32,
    kAudioUnitProperty_ParameterStringFromValue = 33,
    kAudioUnitProperty_ParameterIDName = 34,
    kAudioUnitProperty_ParameterClumpName = 35,
    kAudioUnitProperty_PresentPreset = 36, // AUPreset
    kAudioUnitProperty_OfflineRender = 37, // UInt32
    kAudioUnitProperty_ParameterValueFromString = 38,
    kAudioUnitProperty_IconLocation = 39,
    kAudioUnitProperty_PresentationLatency = 40, // Float64 seconds
    kAudioUnitProperty_DependentParameters = 45,
    kAudioUnitProperty_AUHostIdentifier = 46,
    kAudioUnitProperty_MIDIOutputCallbackInfo = 47, // CFArrayRef of CFStringRef
    kAudioUnitProperty_MIDIOutputCallback = 48,     // AUMIDIOutputCallbackStruct
    kAudioUnitProperty_InputSamplesInOutput = 49,
    kAudioUnitProperty_ClassInfoFromDocument = 50,
    kAudioUnitProperty_ShouldAllocateBuffer = 51, // UInt32
    kAudioUnitProperty_NickName = 54              // CFStringRef
};

// Keys of the class-info dictionary (kAudioUnitProperty_ClassInfo).
#define kAUPresetVersionKey "version"
// Like the version key above, every key here is a plain C string literal, not a CFStringRef.
#define kAUPresetTypeKey "type"
#define kAUPresetSubtypeKey "subtype"
#define kAUPresetManufacturerKey "manufacturer"
#define kAUPresetDataKey "data"
#define kAUPresetNameKey "name"
#define kAUPresetRenderQualityKey "render-quality"
#define kAUPresetElementNameKey "element-name"
#define kAUPresetPartKey "part"

// The values run without gaps from 0 to 26; a parameter record's unit field holds one of them.
typedef UInt32 AudioUnitParameterUnit;
enum
{
    kAudioUnitParameterUnit_Generic = 0,
    kAudioUnitParameterUnit_Indexed = 1,
    kAudioUnitParameterUnit_Boolean = 2,
    kAudioUnitParameterUnit_Percent = 3,
    kAudioUnitParameterUnit_Seconds = 4,
    kAudioUnitParameterUnit_SampleFrames = 5,
    kAudioUnitParameterUnit_Phase = 6,
    kAudioUnitParameterUnit_Rate = 7,
    kAudioUnitParameterUnit_Hertz = 8,
    kAudioUnitParameterUnit_Cents = 9,
    kAudioUnitParameterUnit_RelativeSemiTones = 10,
    kAudioUnitParameterUnit_MIDINoteNumber = 11,
    kAudioUnitParameterUnit_MIDIController = 12,
    kAudioUnitParameterUnit_Decibels = 13,
    kAudioUnitParameterUnit_LinearGain = 14,
    kAudioUnitParameterUnit_Degrees = 15,
    kAudioUnitParameterUnit_EqualPowerCrossfade = 16,
    kAudioUnitParameterUnit_MixerFaderCurve1 = 17,
    kAudioUnitParameterUnit_Pan = 18,
    kAudioUnitParameterUnit_Meters = 19,
    kAudioUnitParameterUnit_AbsoluteCents = 20,
    kAudioUnitParameterUnit_Octaves = 21,
    kAudioUnitParameterUnit_BPM = 22,
    kAudioUnitParameterUnit_Beats = 23,
    kAudioUnitParameterUnit_Milliseconds = 24,
    kAudioUnitParameterUnit_Ratio = 25,
    kAudioUnitParameterUnit_CustomUnit = 26
};

typedef UInt32 AudioUnitParameterOptions;
enum
{
    kAudioUnitParameterFlag_CFNameRelease = 1u << 4, // the receiver releases cfNameString
    kAudioUnitParameterFlag_PlotHistory = 1u << 14,
    kAudioUnitParameterFlag_MeterReadOnly = 1u << 15,
    // Covers a three-bit display field at bits 16 to 18 plus the separate logarithmic bit 22:
    // 0x70000 | 0x400000 = 0x470000. The display constants below are values of that field, not
    // independent bits, so flags & kAudioUnitParameterFlag_DisplayMask must be compared with one
    // of them. For DisplayExponential, 5u << 16 = 0x50000, and a bit test against 0x50000 would
    // also succeed for DisplaySquareRoot (0x10000) and DisplayCubeRoot (0x40000).
    kAudioUnitParameterFlag_DisplayMask = (7u << 16) | (1u << 22),
    kAudioUnitParameterFlag_DisplaySquareRoot = 1u << 16,
    kAudioUnitParameterFlag_DisplaySquared = 2u << 16,
    kAudioUnitParameterFlag_DisplayCubed = 3u << 16,
    kAudioUnitParameterFlag_DisplayCubeRoot = 4u << 16,
    kAudioUnitParameterFlag_DisplayExponential = 5u << 16,
    kAudioUnitParameterFlag_HasClump = 1u << 20,
    kAudioUnitParameterFlag_ValuesHaveStrings = 1u << 21,
    // This bit sits outside the three-bit field but inside DisplayMask, so a masked compare with
    // 0x400000 finds it.
    kAudioUnitParameterFlag_DisplayLogarithmic = 1u << 22,
    kAudioUnitParameterFlag_IsHighResolution = 1u << 23,
    kAudioUnitParameterFlag_NonRealTime = 1u << 24,
    kAudioUnitParameterFlag_CanRamp = 1u << 25,
    kAudioUnitParameterFlag_ExpertMode = 1u << 26,
    kAudioUnitParameterFlag_HasCFNameString = 1u << 27,
    kAudioUnitParameterFlag_IsGlobalMeta = 1u << 28,
    kAudioUnitParameterFlag_IsElementMeta = 1u << 29,
    kAudioUnitParameterFlag_IsReadable = 1u << 30,
    // Writing 1u keeps the shift unsigned: IsWritable is 0x80000000, the top bit of the 32-bit
    // flags, and IsReadable is 0x40000000.
    kAudioUnitParameterFlag_IsWritable = 1u << 31
};

enum
{
    kAudioUnitClumpID_System = 0
};

// One parameter's description. name holds at most 51 bytes of UTF-8 and a zero; with
// kAudioUnitParameterFlag_HasCFNameString, cfNameString holds the complete name.
typedef struct AudioUnitParameterInfo
{
    char name[52];
    CFStringRef unitName;
    UInt32 clumpID;
    CFStringRef cfNameString;
    AudioUnitParameterUnit unit;
    // These have the same Float32 type that AudioUnitGetParameter and AudioUnitSetParameter carry,
    // so bounds and default compare with those values directly.
    AudioUnitParameterValue minValue;
    AudioUnitParameterValue maxValue;
    AudioUnitParameterValue defaultValue;
    // A bit set built from the AudioUnitParameterOptions constants above, display field included.
    AudioUnitParameterOptions flags;
} AudioUnitParameterInfo;

// One supported channel configuration; -1 and -2 are wildcards as on the platform.
typedef struct AUChannelInfo
{
    // Signed 16-bit, so the wildcards -1 and -2 fit alongside real channel counts up to 32767.
    SInt16 inChannels;
    SInt16 outChannels;
} AUChannelInfo;

typedef struct AUPreset
{
    // Signed 32 bits, so negative preset numbers can be held.
    SInt32 presetNumber;
    CFStringRef presetName;
} AUPreset;

// The view bundle and its factory class (16 bytes).
typedef struct AudioUnitCocoaViewInfo
{
    CFURLRef mCocoaAUViewBundleLocation;
    // A one-element array, so the record is one URL plus one class name: two pointers in all,
    // which gives the 16 bytes above when pointers are 8 bytes.
    CFStringRef mCocoaAUViewClass[1];
} AudioUnitCocoaViewInfo;

// Receives the unit's MIDI output, on the thread that renders.
typedef OSStatus (*AUMIDIOutputCallback)(void* userData, const AudioTimeStamp* timeStamp, UInt32 midiOutNum,
                                         const MIDIPacketList* pktlist);

// The MIDI output receiver (16 bytes).
typedef struct AUMIDIOutputCallbackStruct
{
    AUMIDIOutputCallback midiOutputCallback;
    void* userData;
} AUMIDIOutputCallbackStruct;

typedef struct AURenderCallbackStruct
{
    // The callback and its context pointer travel together as one
    // kAudioUnitProperty_SetRenderCallback value, two pointers in size.
    AURenderCallback inputProc;
    void* inputProcRefCon;
} AURenderCallbackStruct;

CF_EXTERN_C_END
