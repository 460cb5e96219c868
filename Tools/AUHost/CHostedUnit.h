// One open instance of a loaded component, driven through the Audio Unit calls exactly as
// a host application drives a unit: properties, parameters, presets, state, MIDI and
// rendering. Every operation reports failure as false with a message naming the request
// and the unit's status.
#pragma once

#include "Platform/AudioToolbox/AudioUnitProperties.h"
#include "Platform/AudioToolbox/AudioUnitUtilities.h"

#include <string>
#include <vector>

namespace AUHost {

// A parameter of the global scope as the unit describes it.
struct SParameter
{
    AudioUnitParameterID id = 0;
    std::string name; // the complete name (the CF name when the unit gives one)
    AudioUnitParameterUnit unit = kAudioUnitParameterUnit_Generic;
    Float32 minValue = 0.0f;
    Float32 maxValue = 0.0f;
    Float32 defaultValue = 0.0f;
    AudioUnitParameterOptions flags = 0;
};

// A factory preset as the unit lists it.
struct SPreset
{
    SInt32 number = 0;
    std::string name;
};

class CHostedUnit
{
public:
    // ---- Construction. Main thread.
    CHostedUnit() = default;
    // Closes the instance.
    ~CHostedUnit();
    CHostedUnit(const CHostedUnit&) = delete;
    CHostedUnit& operator=(const CHostedUnit&) = delete;

    // Opens a new instance of the component; a failing open leaves no instance.
    bool Open(Component component, std::string& error);
    // Sends the close request; nothing when no instance is open.
    void Close();
    bool IsOpen() const { return m_unit != nullptr; }
    AudioUnit GetUnit() const { return m_unit; }

    // ---- Description. Main thread.
    // The component's version request.
    bool GetVersion(SInt32& version, std::string& error);
    // The global scope's parameters in the unit's order (ParameterList, then ParameterInfo
    // of each; the CF names are released here).
    bool GetParameters(std::vector<SParameter>& parameters, std::string& error);
    // The factory presets; a unit that offers none gives an empty list.
    bool GetFactoryPresets(std::vector<SPreset>& presets, std::string& error);
    // The supported channel configurations; a unit that declares none gives an empty list
    // (it then takes equal input and output channel counts).
    bool GetChannelConfigurations(std::vector<AUChannelInfo>& configurations, std::string& error);
    // The channel counts a host picks when it chooses: two in when a configuration takes
    // them (or takes any count), else the first configuration's; the output count of the
    // configuration that takes the input (negative: the input's).
    static void DefaultChannels(const std::vector<AUChannelInfo>& configurations, int& inputChannels,
                                int& outputChannels);
    // A Float64 property of the global scope, such as latency or tail time (seconds).
    bool GetSecondsProperty(AudioUnitPropertyID id, Float64& seconds, std::string& error);
    // The tail time the unit reports, at most limit seconds; 0 when it reports none.
    double GetReportedTailSeconds(double limit);
    // The texts of an indexed parameter's values (ParameterValueStrings); empty when the
    // unit names none.
    std::vector<std::string> GetValueStrings(AudioUnitParameterID id);
    // The current preset (PresentPreset); the name is copied and released here.
    bool GetPresentPreset(SPreset& preset, std::string& error);

    // ---- Set-up. Main thread, before Initialize.
    // Linear PCM, 32-bit float, non-interleaved, at sampleRate on input and output bus 0.
    bool SetStreamFormats(Float64 sampleRate, UInt32 inputChannels, UInt32 outputChannels, std::string& error);
    bool SetMaximumFramesPerSlice(UInt32 frames, std::string& error);
    // The callback that supplies input bus 0.
    bool SetRenderCallback(AURenderCallback callback, void* refCon, std::string& error);
    // Selects factory preset number through PresentPreset.
    bool SelectFactoryPreset(const SPreset& preset, std::string& error);
    // Through the BypassEffect property when the unit answers it, otherwise through the
    // global parameter named "Bypass" (1 or 0); false when the unit has neither.
    bool SetBypass(bool bypass, std::string& error);

    // ---- Lifecycle. Main thread.
    bool Initialize(std::string& error);
    // Reset of the global scope.
    bool Reset(std::string& error);

    // ---- Parameters and MIDI. Any thread the unit allows; no lock here.
    bool SetParameter(AudioUnitParameterID id, AudioUnitParameterValue value, std::string& error);
    bool GetParameter(AudioUnitParameterID id, AudioUnitParameterValue& value, std::string& error);
    // A linear ramp of a global parameter scheduled for the next render call, as the
    // platform delivers ramps: it starts at startOffset frames into that call's buffer
    // (negative once it started in an earlier call) and runs from from to to over
    // duration frames.
    bool ScheduleRamp(AudioUnitParameterID id, SInt32 startOffset, UInt32 duration, AudioUnitParameterValue from,
                      AudioUnitParameterValue to, std::string& error);
    // A control change: channel 1 to 16, controller and value 0 to 127.
    bool SendControlChange(int channel, int controller, int value, std::string& error);

    // ---- Rendering. Audio thread.
    // One block of frames of output bus 0 into ioData.
    OSStatus Render(Float64 sampleTime, UInt32 frames, AudioBufferList& ioData);

    // ---- State. Main thread.
    // The class-info dictionary in state (the caller releases it).
    bool SaveState(CFPropertyListRef& state, std::string& error);
    bool RestoreState(CFPropertyListRef state, std::string& error);

private:
    AudioUnit m_unit = nullptr;
};

} // namespace AUHost
