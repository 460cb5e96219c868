// Audio Unit base classes: the unit. Scopes and elements, lifecycle, the standard
// properties, parameters with scheduled ramps, render, class-info state, presets and the
// Component Manager dispatch of the Audio Unit requests.
//
// Threads: construction, properties, state, presets, Initialize, Cleanup and Reset on the
// host's main thread; Render, ScheduleParameter and the MIDI requests on the audio thread;
// GetParameter and SetParameter on any thread, without a lock (element storage is atomic).
//
// Status codes are the public Audio Unit ones. Property requests check, in this order:
// the scope (kAudioUnitErr_InvalidScope), the element (kAudioUnitErr_InvalidElement), the
// property (kAudioUnitErr_InvalidProperty), then sizes and values. A set with the wrong
// size or an invalid value answers kAudioUnitErr_InvalidPropertyValue; a get into a buffer
// smaller than the property, or a missing pointer, answers kAudio_ParamError.
#pragma once

#include "Platform/AudioToolbox/AudioUnitProperties.h"
#include "Platform/AudioUnitSDK/AUInputElement.h"
#include "Platform/AudioUnitSDK/AUOutputElement.h"
#include "Platform/AudioUnitSDK/AUScope.h"
#include "Platform/AudioUnitSDK/ComponentBase.h"
#include "Platform/CoreFoundation/CFArray.h"

#include <memory>
#include <vector>

class AUBase : public ComponentBase
{
public:
    static constexpr UInt32 kDefaultMaxFramesPerSlice = 4096;
    // The largest kAudioUnitProperty_MaximumFramesPerSlice accepted.
    static constexpr UInt32 kMaxFramesPerSliceLimit = 1u << 20;
    // Parameter events one render can hold (kAudioUnitScheduleParametersSelect).
    static constexpr UInt32 kMaxScheduledParameterEvents = 256;

    // ---- Construction. Main thread.
    AUBase(AudioComponentInstance inInstance, UInt32 numInputElements, UInt32 numOutputElements);
    ~AUBase() override;

    // Creates the elements.
    void PostConstructor() override;
    // Creates the global element and the input and output buses when they do not exist
    // yet; a second call does nothing.
    void CreateElements();
    // A new element for a scope: AUElement (global), AUInputElement, AUOutputElement.
    virtual AUElement* CreateElement(AudioUnitScope scope, AudioUnitElement element);

    // ---- Scopes and elements
    AUScope& Inputs() { return mInputs; }
    AUScope& Outputs() { return mOutputs; }
    AUScope& GlobalScope() { return mGlobals; }
    // The global element 0, which holds the unit's parameters (null before CreateElements).
    AUElement* Globals() const { return mGlobals.GetElement(0); }
    // Null for an unknown scope.
    AUScope* FindScope(AudioUnitScope scope);
    // Null when the scope or the element does not exist.
    AUElement* GetElement(AudioUnitScope scope, AudioUnitElement element);
    // noErr, kAudioUnitErr_InvalidScope or kAudioUnitErr_InvalidElement.
    OSStatus CheckElement(AudioUnitScope scope, AudioUnitElement element);
    // These throw kAudioUnitErr_InvalidScope or kAudioUnitErr_InvalidElement (an OSStatus)
    // when the element does not exist, as the platform's base classes do.
    AUElement* SafeGetElement(AudioUnitScope scope, AudioUnitElement element);
    AUIOElement* GetIOElement(AudioUnitScope scope, AudioUnitElement element);
    AUInputElement* GetInput(AudioUnitElement element);
    AUOutputElement* GetOutput(AudioUnitElement element);
    bool HasInput(AudioUnitElement element) const { return mInputs.GetElement(element) != nullptr; }

    // ---- Lifecycle. Main thread.
    virtual OSStatus Initialize();
    virtual void Cleanup();
    virtual OSStatus Reset(AudioUnitScope scope, AudioUnitElement element);
    // The request handlers: Initialize once (allocating the buses' buffers on success),
    // Cleanup when initialised, Reset after checking the scope.
    OSStatus DoInitialize();
    void DoCleanup();
    OSStatus DoReset(AudioUnitScope scope, AudioUnitElement element);
    bool IsInitialized() const { return mInitialized; }

    // ---- Description
    // Seconds; 0 unless overridden.
    virtual Float64 GetLatency();
    virtual Float64 GetTailTime();
    // Whether kAudioUnitProperty_TailTime is answered.
    virtual bool SupportsTail();
    // The supported channel configurations; *outInfo (when given) receives the records.
    // 0: none declared (effects then need equal input and output channel counts).
    virtual UInt32 SupportedNumChannels(const AUChannelInfo** outInfo);
    virtual int GetNumCustomUIComponents();
    virtual void GetUIComponentDescs(ComponentDescription* inDescArray);

    // ---- Properties. Main thread.
    virtual OSStatus GetPropertyInfo(AudioUnitPropertyID inID, AudioUnitScope inScope, AudioUnitElement inElement,
                                     UInt32& outDataSize, Boolean& outWritable);
    // outData holds at least the size GetPropertyInfo answered.
    virtual OSStatus GetProperty(AudioUnitPropertyID inID, AudioUnitScope inScope, AudioUnitElement inElement,
                                 void* outData);
    virtual OSStatus SetProperty(AudioUnitPropertyID inID, AudioUnitScope inScope, AudioUnitElement inElement,
                                 const void* inData, UInt32 inDataSize);
    // The get request: the size from GetPropertyInfo, then GetProperty. A null outData
    // only reports the size in *ioDataSize.
    OSStatus DispatchGetProperty(AudioUnitPropertyID inID, AudioUnitScope inScope, AudioUnitElement inElement,
                                 void* outData, UInt32* ioDataSize);

    OSStatus AddPropertyListener(AudioUnitPropertyID inID, AudioUnitPropertyListenerProc inProc, void* inUserData);
    // Removes the listeners of inID with inProc (and inUserData when matchUserData).
    OSStatus RemovePropertyListener(AudioUnitPropertyID inID, AudioUnitPropertyListenerProc inProc, void* inUserData,
                                    bool matchUserData);
    // Calls the listeners of inID, on the calling thread.
    void PropertyChanged(AudioUnitPropertyID inID, AudioUnitScope inScope, AudioUnitElement inElement);

    // ---- Formats
    virtual bool ValidFormat(AudioUnitScope inScope, AudioUnitElement inElement,
                             const AudioStreamBasicDescription& inNewFormat);
    // Default: only while not initialised.
    virtual bool StreamFormatWritable(AudioUnitScope inScope, AudioUnitElement inElement);
    // Stores the new format (reallocating the bus's buffers when initialised).
    virtual OSStatus ChangeStreamFormat(AudioUnitScope inScope, AudioUnitElement inElement,
                                        const AudioStreamBasicDescription& inPrevFormat,
                                        const AudioStreamBasicDescription& inNewFormat);
    UInt32 GetMaxFramesPerSlice() const { return mMaxFramesPerSlice; }
    // Main thread; reallocates the buffers when initialised.
    void SetMaxFramesPerSlice(UInt32 frames);

    // ---- Parameters
    // Main thread. The ids of the scope's element 0 (count 0 when it has none); outList
    // may be null to count only.
    virtual OSStatus GetParameterList(AudioUnitScope inScope, AudioUnitParameterID* outList, UInt32& outNumParameters);
    // kAudioUnitErr_InvalidParameter unless overridden.
    virtual OSStatus GetParameterInfo(AudioUnitScope inScope, AudioUnitParameterID inParameterID,
                                      AudioUnitParameterInfo& outParameterInfo);
    // Any thread.
    virtual OSStatus GetParameter(AudioUnitParameterID inID, AudioUnitScope inScope, AudioUnitElement inElement,
                                  AudioUnitParameterValue& outValue);
    // Any thread. Stores the value in the element at once (the offset is not used).
    virtual OSStatus SetParameter(AudioUnitParameterID inID, AudioUnitScope inScope, AudioUnitElement inElement,
                                  AudioUnitParameterValue inValue, UInt32 inBufferOffsetInFrames);
    // Audio thread, before the render they belong to. Each event is checked (scope,
    // element, parameter, type) before any is kept; kAudioUnitErr_CannotDoInCurrentContext
    // when the render's events would pass kMaxScheduledParameterEvents.
    virtual OSStatus ScheduleParameter(const AudioUnitParameterEvent* inParameterEvent, UInt32 inNumEvents);
    bool HasScheduledParameters() const { return mScheduledCount > 0; }

    // ---- Rendering. Audio thread.
    // The render request: checks the arguments, points output bus's list at the host's
    // buffers (or its own when the host's are null), calls Render between the render
    // notifications and hands the result back in ioData. kAudio_ParamError for null
    // pointers or a list that does not hold one buffer of frames floats per channel of
    // the bus (all null or all set); kAudio_ParamError for 0 frames;
    // kAudioUnitErr_TooManyFramesToProcess above the maximum frames per slice;
    // kAudioUnitErr_Uninitialized before Initialize; kAudioUnitErr_InvalidElement for an
    // unknown bus.
    OSStatus DoRender(AudioUnitRenderActionFlags* ioActionFlags, const AudioTimeStamp* inTimeStamp, UInt32 inBusNumber,
                      UInt32 inNumberFrames, AudioBufferList* ioData);
    // noErr unless overridden.
    virtual OSStatus Render(AudioUnitRenderActionFlags& ioActionFlags, const AudioTimeStamp& inTimeStamp,
                            UInt32 inNumberFrames);
    // Splits the block at the scheduled events: for each slice it applies the immediate
    // events that start there (through SetParameter), sets the ramp slices of the ramps
    // that cover it, calls ProcessScheduledSlice and then ends the slices.
    OSStatus ProcessForScheduledParams(UInt32 inFramesToProcess, void* inUserData);
    virtual OSStatus ProcessScheduledSlice(void* inUserData, UInt32 inStartFrameInBuffer, UInt32 inSliceFramesToProcess,
                                           UInt32 inTotalBufferFrames);

    // Main thread, while the unit does not render. Null procs answer kAudio_ParamError.
    OSStatus AddRenderNotification(AURenderCallback inProc, void* inRefCon);
    OSStatus RemoveRenderNotification(AURenderCallback inProc, void* inRefCon);

    // ---- State and presets. Main thread.
    // A new class-info dictionary in *outData (the caller releases it): "version" 0,
    // "type", "subtype", "manufacturer" (the component's, as SInt32 numbers), "data" (the
    // parameter values of every element) and "name" (the current preset's name).
    virtual OSStatus SaveState(CFPropertyListRef* outData);
    // Checks and applies such a dictionary: kAudioUnitErr_InvalidPropertyValue for
    // anything else than a dictionary with version 0, this component's type, subtype and
    // manufacturer and a "data" blob; a damaged blob also answers it after applying the
    // values read before the damage. "name" becomes the current preset {-1, name}.
    virtual OSStatus RestoreState(CFPropertyListRef inData);
    // kAudioUnitErr_InvalidProperty unless overridden. With outData null: whether presets
    // are offered.
    virtual OSStatus GetPresets(CFArrayRef* outData);
    // kAudioUnitErr_InvalidProperty unless overridden.
    virtual OSStatus NewFactoryPresetSet(const AUPreset& inNewFactoryPreset);
    // Makes the preset current (its number and name).
    virtual OSStatus NewCustomPresetSet(const AUPreset& inNewCustomPreset);
    // Makes the preset current, keeping a reference to its name; false (nothing changed)
    // for a negative number.
    bool SetAFactoryPresetAsCurrent(const AUPreset& inPreset);
    // The current preset; the name is lent (initially {-1, "Untitled"}).
    AUPreset GetCurrentPreset() const { return mCurrentPreset; }

    // ---- Dispatch
    // The Audio Unit requests, then those of ComponentBase. Never throws.
    static OSStatus ComponentEntryDispatch(ComponentParameters* params, AUBase* This);
    bool CanDo(SInt16 selector) const override;

protected:
    // Allocates the buffers of every bus for the maximum frames per slice.
    void ReallocateBuffers();

private:
    struct PropertyListener
    {
        AudioUnitPropertyID propertyID;
        AudioUnitPropertyListenerProc proc;
        void* userData;
    };
    struct RenderNotification
    {
        AURenderCallback proc;
        void* refCon;
    };

    void SetCurrentPreset(SInt32 number, CFStringRef name);
    void CallRenderNotifications(AudioUnitRenderActionFlags flags, const AudioTimeStamp* inTimeStamp,
                                 UInt32 inBusNumber, UInt32 inNumberFrames, AudioBufferList* ioData);

    AUScope mGlobals;
    AUScope mInputs;
    AUScope mOutputs;
    const UInt32 mInitialInputs;
    const UInt32 mInitialOutputs;
    bool mElementsCreated = false;
    bool mInitialized = false;
    UInt32 mMaxFramesPerSlice = kDefaultMaxFramesPerSlice;
    AUPreset mCurrentPreset;
    std::vector<PropertyListener> mPropertyListeners;
    std::vector<RenderNotification> mRenderNotifications;
    std::unique_ptr<AudioUnitParameterEvent[]> mScheduledEvents;
    UInt32 mScheduledCount = 0;
    std::unique_ptr<UInt32[]> mSplitPoints;
};
