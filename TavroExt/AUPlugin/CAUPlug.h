#pragma once

#include "TavroExt/AUPlugin/AUPlugRenderHelpers.h"
#include "TavroExt/AUPlugin/CAUParamsAdapter.h"
#include "TavroExt/AUPlugin/CConstAUParamsAdapter.h"

#include "Platform/AudioToolbox/AudioUnitProperties.h"
#include "Platform/AudioUnitSDK/AUMIDIEffectBase.h"

#include "Tavro/Audio/DSP/CAudioStream.h"
#include "Tavro/Audio/DSP/CDynamicParamsVariations.h"
#include "Tavro/Audio/DSP/CParamsValues.h"
#include "Tavro/Audio/Plugin/CAudioPluginInternals.h"
#include "Tavro/Audio/Plugin/CConstMTCaptureCurveFactories.h"
#include "Tavro/Core/CStepGrowthStrategy.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/Core/TDynamicVector.h"
#include "Tavro/Core/TEqualOperatorCopier.h"
#include "Tavro/System/CLockableBool.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

namespace Tavro::Audio::DSP {
class IFilter;
}
namespace Tavro::Audio::Plugin {
class IPluginGUI;
}
namespace Tavro::System {
class ITimerProvider;
}

namespace TavroExt::AUPlugin {

// One open instance of the effect as the host sees it: an Audio Unit effect with MIDI input
// that maps the Audio Unit world onto the host-independent plug-in internals.
//
// Audio Unit parameters (global scope, element 0): 0 is "Bypass", 1 to n are the filter's n
// parameters, n + 1 to n + m its m output parameters (none for the flanger). Properties of
// its own, all in the global scope: 31 the Cocoa view (bundle URL and factory class; -43
// when the bundle is missing), 47 and 48 the MIDI output (answered only for filters with
// output parameters, although 48 can always be set), 64000 the instance's plug-in GUI
// object, lent to the view. The state dictionary carries the plug-in state as XML under
// "FRW_PluginState".
//
// Threads: the host's main thread runs construction, destruction, Initialize, Reset,
// properties, presets and state; the audio thread runs Render, ProcessBufferLists and
// usually the MIDI handlers; SetParameter comes from any thread; the idle command runs on the
// process's message-loop thread. The render lock guards the busy flags and the idle command's
// work; it is always taken before the internals' lock.
class CAUPlug : public AUMIDIEffectBase
{
public:
    // The private property through which the Cocoa view obtains the plug-in GUI object.
    static constexpr AudioUnitPropertyID kPluginGUIProperty = 64000;
    // The key of the plug-in state in the class-info dictionary.
    static constexpr const char* kStateKey = "FRW_PluginState";

    // ---- Construction. Main thread, under the entry's open lock.

    // Builds the internals from the plug-in definition, shapes the buses after the filter's
    // channel counts, sets every parameter to its default and starts the idle command.
    // Throws kAudioUnitErr_InvalidElement (an OSStatus) when a bus is missing; out of memory
    // as std::bad_alloc.
    explicit CAUPlug(AudioComponentInstance instance);
    ~CAUPlug() override;

    // ---- Description
    OSStatus Version() override;
    // Seconds: the filter's latency and tail in samples over the output sample rate; 0 while
    // that rate is not above 0. Throw kAudioUnitErr_InvalidElement without an output bus.
    // Between renders of an initialised unit the tail is that of the host's current values.
    Float64 GetLatency() override;
    Float64 GetTailTime() override;
    bool SupportsTail() override;
    // The filter's {inputs, outputs}, plus {1, 1} when the definition accepts mono and the
    // filter is not mono already. *outInfo (when given) points at the instance's records.
    UInt32 SupportedNumChannels(const AUChannelInfo** outInfo) override;
    int GetNumCustomUIComponents() override;
    void GetUIComponentDescs(ComponentDescription* inDescArray) override;

    // ---- Lifecycle. Main thread.
    // Initialize and Reset rewrite the audio state (the internals at the output sample rate,
    // the filter at the host's parameter values). While no render runs they do it at once,
    // under the render lock (a render that starts meanwhile waits for them at its first
    // step). Asked for on another thread while a render runs, that part is left to the audio
    // thread, which applies it at the start of its next render, before any sample: the same
    // result, sample for sample, without touching state the render is using.
    OSStatus Initialize() override;
    void Cleanup() override;
    OSStatus Reset(AudioUnitScope inScope, AudioUnitElement inElement) override;

    // ---- Properties. Main thread.
    OSStatus GetPropertyInfo(AudioUnitPropertyID inID, AudioUnitScope inScope, AudioUnitElement inElement,
                             UInt32& outDataSize, Boolean& outWritable) override;
    OSStatus GetProperty(AudioUnitPropertyID inID, AudioUnitScope inScope, AudioUnitElement inElement,
                         void* outData) override;
    OSStatus SetProperty(AudioUnitPropertyID inID, AudioUnitScope inScope, AudioUnitElement inElement,
                         const void* inData, UInt32 inDataSize) override;

    // ---- Parameters
    // Main thread. Clears the record, then fills it from the parameter's description: the
    // complete name as a CF string that the host releases, and as C text cut to 51 bytes at
    // a character boundary. kAudioUnitErr_InvalidParameter for another scope than global or
    // an identifier beyond the list.
    OSStatus GetParameterInfo(AudioUnitScope inScope, AudioUnitParameterID inParameterID,
                              AudioUnitParameterInfo& outParameterInfo) override;
    // Fills `info` (cleared by the caller) from description `index` of `descriptions`, the
    // name preceded by `prefix`: range, default, unit generic, the CF name (flagged for the
    // host to release) and the C name cut to the field at a character boundary.
    // kAudioUnitErr_InvalidParameter when index is outside the list. Main thread.
    static OSStatus
    FillParameterInfo(const Tavro::Containers::TIConstVector<Tavro::DataModel::Objects::IConstParamInfo>& descriptions,
                      int32_t index, const char* prefix, AudioUnitParameterInfo& info);
    // Any thread. Stores the value, then tells the parameter's adapter and marks the
    // parameters pending for the idle command. An input parameter's value passes the gate
    // first (NaN or infinite: the default; otherwise clamped to the declared range). A scope
    // without parameters (input, output) answers what a get there answers and stores nothing.
    OSStatus SetParameter(AudioUnitParameterID inID, AudioUnitScope inScope, AudioUnitElement inElement,
                          AudioUnitParameterValue inValue, UInt32 inBufferOffsetInFrames) override;

    // ---- Real-time processing. Audio thread.
    OSStatus Render(AudioUnitRenderActionFlags& ioActionFlags, const AudioTimeStamp& inTimeStamp,
                    UInt32 inNumberFrames) override;
    // No lock, no allocation: parameter ramps of the block, bypass, the host's buffers as
    // streams, the silent-input path.
    OSStatus ProcessBufferLists(AudioUnitRenderActionFlags& ioActionFlags, const AudioBufferList& inBuffer,
                                AudioBufferList& outBuffer, UInt32 inFramesToProcess) override;
    OSStatus HandleControlChange(UInt8 inChannel, UInt8 inController, UInt8 inValue, UInt32 inStartFrame) override;

    // ---- State and presets. Main thread.
    // The base's dictionary plus "FRW_PluginState": the plug-in state as XML text followed
    // by one zero byte. Left out (still noErr) when the state cannot be written.
    OSStatus SaveState(CFPropertyListRef* outData) override;
    // The base's restore, then the plug-in state when the dictionary holds one that parses;
    // a missing, damaged or unreadable one is not reported. Records one undo snapshot after a
    // successful read.
    OSStatus RestoreState(CFPropertyListRef inData) override;
    // An array of the instance's preset records {j, name j}, valid until the next call.
    OSStatus GetPresets(CFArrayRef* outData) override;
    // kAudioUnitErr_InvalidProperty for a number outside the preset list.
    OSStatus NewFactoryPresetSet(const AUPreset& inNewFactoryPreset) override;

    // ---- Idle processing. Message-loop thread.
    // The idle command's body: applies pending parameter values while the host does not
    // render, and clears the rendered-recently flag every eighth tick.
    void OnTimer();

    // ---- For the view, the MIDI output and tests
    Tavro::Audio::Plugin::CAudioPluginInternals& GetInternals() { return m_internals; }
    // Blocks whose output held a NaN or an infinite sample (a filter fault): each was handed
    // to the host as silence and the filter's delay lines were cleared. Any thread.
    uint32_t GetNonFiniteBlockCount() const { return m_nonFiniteBlocks.load(); }
    // The view bundle URL of the Cocoa view property: noErr and a new URL, or -43 when the
    // bundle folder does not exist (url untouched).
    static OSStatus CopyCocoaViewBundleURL(CFURLRef& url);

private:
    struct SPluginParts;
    CAUPlug(AudioComponentInstance instance, SPluginParts&& parts);

    void ApplyPendingGUIChanges();
    // Input parameter `id`'s stored value through the gate. Any thread.
    float GatedValue(AudioUnitParameterID id) const;
    // Under the render lock: true when a render runs on another thread than the caller's,
    // in which case the reset of the audio state is left pending for it; false when the
    // caller may apply it at once (the lock's busy flag is then set; the caller clears it
    // when done).
    bool DeferResetToRender();
    // The audio-state part of Initialize and Reset: the internals at the output sample rate,
    // the filter at the host's values. Allocates nothing at an unchanged rate.
    void ResetAudioState();
    // The host's values of the filter's parameters, gated, into the last parameter values,
    // then SetParams of the filter with them: the filter starts from the host's values, and
    // the next block has nothing to glide. While busy is set.
    void ApplyHostValuesToFilter();
    // The host's values as the filter's order 0, between renders (the idle command, and a
    // tail time asked for): the filter's outputs and tail follow them; the last parameter
    // values stay as the last render left them. Under the render lock, while no render runs.
    void ApplyHostValuesBetweenRenders();
    // Replaces every stored input parameter value by its gated value (after a restore that
    // wrote the element directly). Main thread.
    void GateStoredValues();
    // Hands the filter's output data on: output parameters to their Audio Unit parameters
    // (with automation gestures and MIDI control changes only when sendMidi is set) and dirty
    // output curves to the curve factories under the internals' lock. sendMidi is set after a
    // render, clear from the idle command.
    void PublishOutputs(bool sendMidi);
    // Sizes the bypass manager's scratch for the largest slice the host may render, so that
    // no render allocates. Main thread, while busy is set.
    void ReserveBypassScratch();
    // The bus's format with the channel count changed, the sample word size and the
    // interleaving kept. Throws kAudioUnitErr_InvalidElement when the bus is missing.
    void SetBusChannelCount(AudioUnitScope scope, int32_t channels);
    Float64 GetOutputSampleRate();
    void ReleasePresetNames();
    int32_t GetFilterParamCount() const { return m_filterParamCount; }

    using CPresetRecords = Tavro::Core::TDynamicVector<AUPreset, Tavro::Core::CStepGrowthStrategy,
                                                       Tavro::Core::TEqualOperatorCopier<AUPreset>>;

    Tavro::Audio::Plugin::CAudioPluginInternals m_internals;
    AUChannelInfo m_channelInfos[2];
    CAUParamsAdapter m_paramAdapters;
    CConstAUParamsAdapter m_outputParamAdapters;
    Tavro::Audio::Plugin::CConstMTCaptureCurveFactories m_outputCurveFactories;
    Tavro::Audio::DSP::CDynamicParamsVariations m_variations;
    float m_silentSample = 0.0f;
    float m_scratchSample = 0.0f;
    CPresetRecords m_presetRecords;
    Tavro::System::CLockableBool m_renderLock;
    // Written by SetParameter on any thread and cleared by the render and the idle command.
    std::atomic<bool> m_paramsPending{true};
    std::unique_ptr<Tavro::Audio::DSP::CAudioStream[]> m_inputStreams;
    std::unique_ptr<Tavro::Audio::DSP::CAudioStream[]> m_outputStreams;
    int32_t m_inputStreamCount = 0;
    int32_t m_outputStreamCount = 0;
    Tavro::Audio::DSP::CParamsValues m_lastParamValues;
    bool m_rampedLastBlock = false;
    // Written where m_lastParamValues is: the last block that read the parameters left none
    // ramping or gliding, the global element's change count then, and the bypass value read.
    bool m_paramsSettled = false;
    uint64_t m_settledChangeCount = 0;
    bool m_bypassRequested = false;
    Tavro::Core::TCommand<CAUPlug> m_idleCommand;
    // Set by every render, cleared by every eighth idle tick (which owns m_idleTicks).
    std::atomic<bool> m_renderedRecently{false};
    int32_t m_idleTicks = 0;
    AUMIDIOutputCallbackStruct m_midiOutput{};
    AudioTimeStamp m_lastRenderTimeStamp{};

    const int32_t m_filterParamCount;
    // The declared ranges of the input parameters, bypass first; built once.
    std::unique_ptr<AUPlugRender::SParamRange[]> m_paramRanges;
    std::atomic<uint32_t> m_nonFiniteBlocks{0};
    // Busy is two flags: the render lock's own, set by Initialize and Reset while they work
    // under the lock, and this one, set by a render under the lock (together with
    // m_renderThread, the thread of that render) and cleared at the render's end without it
    // (release; see Render). Read under the render lock only.
    std::atomic<bool> m_renderInProgress{false};
    std::thread::id m_renderThread;
    // A reset of the audio state for the next render to apply (set under the render lock,
    // taken by the render with one exchange).
    std::atomic<bool> m_resetPending{false};
    Tavro::System::ITimerProvider* m_timerProvider = nullptr;
};

} // namespace TavroExt::AUPlugin
