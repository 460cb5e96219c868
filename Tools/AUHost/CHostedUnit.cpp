/*
 * Wraps one Audio Unit instance opened from a Component, whose handle m_unit is shared by every
 * method: Open sets it, and Close and the destructor release it. Each query or setting is a single
 * AudioUnit property, parameter, render or MIDI call, mostly on global scope element 0, with
 * stream formats set on input and output scope. Failures come back as false with a message that
 * Check builds from a short description of the step and the status. The other methods use m_unit
 * as it stands, so they expect Open to have succeeded.
 */
#include "Tools/AUHost/CHostedUnit.h"

#include "Tools/AUHost/CCFObject.h"
#include "Tools/AUHost/StatusText.h"

#include "Platform/AudioToolbox/MusicDevice.h"
#include "Platform/CoreFoundation/CFArray.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace AUHost {

namespace {

// Only the direct UTF-8 pointer that CFStringGetCStringPtr may offer is used. When none is
// offered, the result is an empty string rather than a converted copy, and callers treat that as
// no name.
std::string StringText(CFStringRef string)
{
    const char* text = CFStringGetCStringPtr(string, kCFStringEncodingUTF8);
    return text ? std::string(text) : std::string();
}

// On noErr, error is left untouched. Otherwise DescribeFailure combines the step's description
// with the status.
bool Check(OSStatus status, const std::string& what, std::string& error)
{
    if (status == noErr)
        return true;
    error = DescribeFailure(what, status);
    return false;
}

} // namespace

CHostedUnit::~CHostedUnit()
{
    Close();
}

bool CHostedUnit::Open(Component component, std::string& error)
{
    // Closing first means a second Open releases the previous instance instead of leaking it.
    Close();
    AudioUnit unit = nullptr;
    if (!Check(OpenAComponent(component, &unit), "opening an instance", error))
        return false;
    // m_unit is assigned only after success, so a failed open leaves the object closed.
    m_unit = unit;
    return true;
}

void CHostedUnit::Close()
{
    if (m_unit)
    {
        CloseComponent(m_unit);
        // Clearing the handle lets Close run again, from Open or the destructor, without closing
        // twice.
        m_unit = nullptr;
    }
}

bool CHostedUnit::GetVersion(SInt32& version, std::string& error)
{
    // The call returns the version itself as its result. Only these two codes count as failure, so
    // any other value, even a negative one, is taken as the version.
    const ComponentResult result = GetComponentVersion(m_unit);
    if (result == badComponentInstance || result == badComponentSelector)
        return Check(result, "the version request", error);
    version = result;
    return true;
}

bool CHostedUnit::GetParameters(std::vector<SParameter>& parameters, std::string& error)
{
    parameters.clear();
    UInt32 size = 0;
    // This is a two-step read: the info call gives the list's size in bytes, and the vector holds
    // that many ids. For example, 12 bytes of 4-byte ids gives 3 entries.
    OSStatus status =
        AudioUnitGetPropertyInfo(m_unit, kAudioUnitProperty_ParameterList, kAudioUnitScope_Global, 0, &size, nullptr);
    if (!Check(status, "reading the parameter list", error))
        return false;
    std::vector<AudioUnitParameterID> ids(size / sizeof(AudioUnitParameterID));
    if (!ids.empty())
    {
        size = static_cast<UInt32>(ids.size() * sizeof(AudioUnitParameterID));
        status = AudioUnitGetProperty(m_unit, kAudioUnitProperty_ParameterList, kAudioUnitScope_Global, 0, ids.data(),
                                      &size);
        if (!Check(status, "reading the parameter list", error))
            return false;
        // Shrinks to the bytes actually written, in case the unit returns fewer ids than it
        // announced.
        ids.resize(size / sizeof(AudioUnitParameterID));
    }
    for (AudioUnitParameterID id : ids)
    {
        AudioUnitParameterInfo info;
        // Zeroing means fields the unit leaves unset, cfNameString among them, read as zero.
        std::memset(&info, 0, sizeof info);
        size = sizeof info;
        status =
            AudioUnitGetProperty(m_unit, kAudioUnitProperty_ParameterInfo, kAudioUnitScope_Global, id, &info, &size);
        // One unreadable parameter fails the whole call, but the entries pushed before it stay in
        // parameters.
        if (!Check(status, "reading the description of parameter " + std::to_string(id), error))
            return false;
        SParameter parameter;
        parameter.id = id;
        // The CF name is used only when its flag is set and its pointer is non-null. When it is
        // missing, or its text comes back empty, the fixed char array is used instead, bounded by
        // strnlen because that array need not end in a terminator.
        const bool hasCFName = (info.flags & kAudioUnitParameterFlag_HasCFNameString) != 0 && info.cfNameString;
        if (hasCFName)
            parameter.name = StringText(info.cfNameString);
        if (parameter.name.empty())
            parameter.name.assign(info.name, strnlen(info.name, sizeof info.name));
        // The name is released only when the unit passes ownership through the release flag, and
        // only after its text has been copied.
        if (hasCFName && (info.flags & kAudioUnitParameterFlag_CFNameRelease) != 0)
            CFRelease(info.cfNameString);
        parameter.unit = info.unit;
        parameter.minValue = info.minValue;
        parameter.maxValue = info.maxValue;
        parameter.defaultValue = info.defaultValue;
        parameter.flags = info.flags;
        parameters.push_back(parameter);
    }
    return true;
}

// Returns an empty list, with no message, when the parameter has no value strings or the call
// fails. As in GetFactoryPresets, owner holds the returned array.
std::vector<std::string> CHostedUnit::GetValueStrings(AudioUnitParameterID id)
{
    std::vector<std::string> texts;
    CFArrayRef array = nullptr;
    UInt32 size = sizeof array;
    if (AudioUnitGetProperty(m_unit, kAudioUnitProperty_ParameterValueStrings, kAudioUnitScope_Global, id, &array,
                             &size) != noErr ||
        !array)
        return texts;
    CCFObject owner(array);
    for (CFIndex i = 0; i < CFArrayGetCount(array); ++i)
        texts.push_back(StringText(static_cast<CFStringRef>(CFArrayGetValueAtIndex(array, i))));
    return texts;
}

// Starts from 2 in and 2 out. The first configuration that accepts stereo input, or has a negative
// input count, decides: input stays 2 and output is taken from it, or stays 2 when its output is
// zero or negative. For example, {1,1},{2,6} gives 2 in and 6 out. Otherwise the front
// configuration is used, so {1,0} alone gives 1 in and 1 out. An empty list keeps 2 and 2.
void CHostedUnit::DefaultChannels(const std::vector<AUChannelInfo>& configurations, int& inputChannels,
                                  int& outputChannels)
{
    inputChannels = 2;
    outputChannels = 2;
    for (const AUChannelInfo& configuration : configurations)
    {
        if (configuration.inChannels == 2 || configuration.inChannels < 0)
        {
            outputChannels = configuration.outChannels > 0 ? configuration.outChannels : 2;
            return;
        }
    }
    if (!configurations.empty())
    {
        inputChannels = configurations.front().inChannels > 0 ? configurations.front().inChannels : 1;
        outputChannels = configurations.front().outChannels > 0 ? configurations.front().outChannels : inputChannels;
    }
}

bool CHostedUnit::GetFactoryPresets(std::vector<SPreset>& presets, std::string& error)
{
    presets.clear();
    UInt32 size = 0;
    OSStatus status =
        AudioUnitGetPropertyInfo(m_unit, kAudioUnitProperty_FactoryPresets, kAudioUnitScope_Global, 0, &size, nullptr);
    // A unit without factory presets reports InvalidProperty here. That yields an empty list and
    // success, not an error.
    if (status == kAudioUnitErr_InvalidProperty)
        return true;
    if (!Check(status, "reading the factory presets", error))
        return false;
    CFArrayRef array = nullptr;
    size = sizeof array;
    status = AudioUnitGetProperty(m_unit, kAudioUnitProperty_FactoryPresets, kAudioUnitScope_Global, 0, &array, &size);
    if (!Check(status, "reading the factory presets", error))
        return false;
    // The array is ours; the records and their names stay the unit's.
    CCFObject owner(array);
    const CFIndex count = CFArrayGetCount(array);
    for (CFIndex i = 0; i < count; ++i)
    {
        // Null entries are skipped. A name that StringText cannot read becomes an empty string.
        const AUPreset* record = static_cast<const AUPreset*>(CFArrayGetValueAtIndex(array, i));
        if (!record)
            continue;
        SPreset preset;
        preset.number = record->presetNumber;
        preset.name = StringText(record->presetName);
        presets.push_back(preset);
    }
    return true;
}

bool CHostedUnit::GetChannelConfigurations(std::vector<AUChannelInfo>& configurations, std::string& error)
{
    configurations.clear();
    UInt32 size = 0;
    OSStatus status = AudioUnitGetPropertyInfo(m_unit, kAudioUnitProperty_SupportedNumChannels, kAudioUnitScope_Global,
                                               0, &size, nullptr);
    // As with presets, a unit that does not declare channel configurations yields an empty list
    // and success.
    if (status == kAudioUnitErr_InvalidProperty)
        return true;
    if (!Check(status, "reading the channel configurations", error))
        return false;
    // A size of zero gives no configurations and success, without the second call.
    configurations.resize(size / sizeof(AUChannelInfo));
    if (configurations.empty())
        return true;
    size = static_cast<UInt32>(configurations.size() * sizeof(AUChannelInfo));
    status = AudioUnitGetProperty(m_unit, kAudioUnitProperty_SupportedNumChannels, kAudioUnitScope_Global, 0,
                                  configurations.data(), &size);
    if (!Check(status, "reading the channel configurations", error))
    {
        // Cleared so that a failure never leaves zeroed records behind for the caller.
        configurations.clear();
        return false;
    }
    configurations.resize(size / sizeof(AUChannelInfo));
    return true;
}

// A failed read, a non-finite value or a negative value all give 0, and the failure message is
// discarded. Otherwise the result is capped, so a reported 12 s with a limit of 10 gives 10.
double CHostedUnit::GetReportedTailSeconds(double limit)
{
    Float64 seconds = 0.0;
    std::string ignored;
    if (!GetSecondsProperty(kAudioUnitProperty_TailTime, seconds, ignored) || !std::isfinite(seconds) || seconds < 0.0)
        return 0.0;
    return std::min(static_cast<double>(seconds), limit);
}

bool CHostedUnit::GetSecondsProperty(AudioUnitPropertyID id, Float64& seconds, std::string& error)
{
    Float64 value = 0.0;
    UInt32 size = sizeof value;
    const OSStatus status = AudioUnitGetProperty(m_unit, id, kAudioUnitScope_Global, 0, &value, &size);
    if (!Check(status, "reading property " + std::to_string(id), error))
        return false;
    seconds = value;
    return true;
}

bool CHostedUnit::GetPresentPreset(SPreset& preset, std::string& error)
{
    // Zeroed so that presetName is null if the unit fills no name.
    AUPreset record = {};
    UInt32 size = sizeof record;
    const OSStatus status =
        AudioUnitGetProperty(m_unit, kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, 0, &record, &size);
    if (!Check(status, "reading the present preset", error))
        return false;
    preset.number = record.presetNumber;
    preset.name = StringText(record.presetName);
    // The returned name is treated as the caller's: it is released once its text has been copied.
    if (record.presetName)
        CFRelease(record.presetName);
    return true;
}

bool CHostedUnit::SetStreamFormats(Float64 sampleRate, UInt32 inputChannels, UInt32 outputChannels, std::string& error)
{
    // Both sides get the same 32-bit native float, non-interleaved layout and differ only in
    // channel count. Because each buffer carries one channel, bytes per frame and per packet are
    // those of a single sample.
    AudioStreamBasicDescription format = {};
    format.mSampleRate = sampleRate;
    format.mFormatID = kAudioFormatLinearPCM;
    format.mFormatFlags = kAudioFormatFlagsNativeFloatPacked | kAudioFormatFlagIsNonInterleaved;
    format.mBytesPerPacket = sizeof(Float32);
    format.mFramesPerPacket = 1;
    format.mBytesPerFrame = sizeof(Float32);
    format.mBitsPerChannel = 32;
    format.mChannelsPerFrame = inputChannels;
    OSStatus status =
        AudioUnitSetProperty(m_unit, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, 0, &format, sizeof format);
    // If the input format is refused, the output format is not attempted. The rate in the message
    // is truncated, so 44100.0 reads "44100".
    if (!Check(status,
               "setting the input format (" + std::to_string(inputChannels) + " channels at " +
                   std::to_string(static_cast<long long>(sampleRate)) + " Hz)",
               error))
        return false;
    format.mChannelsPerFrame = outputChannels;
    status = AudioUnitSetProperty(m_unit, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0, &format,
                                  sizeof format);
    return Check(status,
                 "setting the output format (" + std::to_string(outputChannels) + " channels at " +
                     std::to_string(static_cast<long long>(sampleRate)) + " Hz)",
                 error);
}

bool CHostedUnit::SetMaximumFramesPerSlice(UInt32 frames, std::string& error)
{
    const OSStatus status = AudioUnitSetProperty(m_unit, kAudioUnitProperty_MaximumFramesPerSlice,
                                                 kAudioUnitScope_Global, 0, &frames, sizeof frames);
    return Check(status, "setting the block size " + std::to_string(frames), error);
}

bool CHostedUnit::SetRenderCallback(AURenderCallback callback, void* refCon, std::string& error)
{
    // The callback and refCon supply the audio for input bus 0.
    AURenderCallbackStruct input = {callback, refCon};
    const OSStatus status = AudioUnitSetProperty(m_unit, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 0,
                                                 &input, sizeof input);
    return Check(status, "connecting the input", error);
}

bool CHostedUnit::SelectFactoryPreset(const SPreset& preset, std::string& error)
{
    AUPreset record = {preset.number, nullptr};
    // The record only borrows the string held by name for the duration of the set call. The preset
    // number and the name are sent together.
    CCFObject name(CFStringCreateWithCString(nullptr, preset.name.c_str(), kCFStringEncodingUTF8));
    record.presetName = name.As<CFStringRef>();
    const OSStatus status = AudioUnitSetProperty(m_unit, kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, 0,
                                                 &record, sizeof record);
    return Check(status, "selecting factory preset " + std::to_string(preset.number), error);
}

bool CHostedUnit::SetBypass(bool bypass, std::string& error)
{
    UInt32 size = 0;
    // The bypass property is preferred whenever the unit answers the info request for it. Only if
    // it does not is a parameter named exactly "Bypass" (case-sensitive) set to 1 or 0.
    if (AudioUnitGetPropertyInfo(m_unit, kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0, &size, nullptr) ==
        noErr)
    {
        const UInt32 value = bypass ? 1 : 0;
        const OSStatus status = AudioUnitSetProperty(m_unit, kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0,
                                                     &value, sizeof value);
        return Check(status, "setting the bypass property", error);
    }
    std::vector<SParameter> parameters;
    // A failure to read the parameters is returned with GetParameters' message.
    if (!GetParameters(parameters, error))
        return false;
    for (const SParameter& parameter : parameters)
    {
        if (parameter.name == "Bypass")
            return SetParameter(parameter.id, bypass ? 1.0f : 0.0f, error);
    }
    error = "the unit offers no bypass (neither the bypass property nor a \"Bypass\" parameter)";
    return false;
}

bool CHostedUnit::Initialize(std::string& error)
{
    return Check(AudioUnitInitialize(m_unit), "Initialize", error);
}

bool CHostedUnit::Reset(std::string& error)
{
    return Check(AudioUnitReset(m_unit, kAudioUnitScope_Global, 0), "Reset", error);
}

bool CHostedUnit::SetParameter(AudioUnitParameterID id, AudioUnitParameterValue value, std::string& error)
{
    // The value is set on global scope, element 0, at buffer offset 0.
    return Check(AudioUnitSetParameter(m_unit, id, kAudioUnitScope_Global, 0, value, 0),
                 "setting parameter " + std::to_string(id), error);
}

bool CHostedUnit::GetParameter(AudioUnitParameterID id, AudioUnitParameterValue& value, std::string& error)
{
    return Check(AudioUnitGetParameter(m_unit, id, kAudioUnitScope_Global, 0, &value),
                 "reading parameter " + std::to_string(id), error);
}

bool CHostedUnit::ScheduleRamp(AudioUnitParameterID id, SInt32 startOffset, UInt32 duration,
                               AudioUnitParameterValue from, AudioUnitParameterValue to, std::string& error)
{
    AudioUnitParameterEvent event;
    // Zeroed so unused fields of the event union are clear. The ramp starts startOffset frames
    // into a buffer and runs for duration frames, from from to to.
    std::memset(&event, 0, sizeof event);
    event.scope = kAudioUnitScope_Global;
    event.element = 0;
    event.parameter = id;
    event.eventType = kParameterEvent_Ramped;
    event.eventValues.ramp.startBufferOffset = startOffset;
    event.eventValues.ramp.durationInFrames = duration;
    event.eventValues.ramp.startValue = from;
    event.eventValues.ramp.endValue = to;
    return Check(AudioUnitScheduleParameters(m_unit, &event, 1), "scheduling a ramp of parameter " + std::to_string(id),
                 error);
}

bool CHostedUnit::SendControlChange(int channel, int controller, int value, std::string& error)
{
    // Channels are taken as 1 to 16 and sent as 0 to 15 in the low nibble of the status byte, so
    // channel 3 gives 0xB2. Out-of-range input is refused before anything is sent.
    if (channel < 1 || channel > 16 || controller < 0 || controller > 127 || value < 0 || value > 127)
    {
        error = "bad control change: channel " + std::to_string(channel) + ", controller " +
                std::to_string(controller) + ", value " + std::to_string(value);
        return false;
    }
    const OSStatus status = MusicDeviceMIDIEvent(m_unit, 0xB0u | static_cast<UInt32>(channel - 1),
                                                 static_cast<UInt32>(controller), static_cast<UInt32>(value), 0);
    return Check(status,
                 "control change " + std::to_string(controller) + " = " + std::to_string(value) + " on channel " +
                     std::to_string(channel),
                 error);
}

OSStatus CHostedUnit::Render(Float64 sampleTime, UInt32 frames, AudioBufferList& ioData)
{
    // Only the sample time is marked valid, the action flags start at zero and bus 0 is rendered.
    // The raw status is returned with no message, unlike the other calls.
    AudioTimeStamp timeStamp;
    std::memset(&timeStamp, 0, sizeof timeStamp);
    timeStamp.mSampleTime = sampleTime;
    timeStamp.mFlags = kAudioTimeStampSampleTimeValid;
    AudioUnitRenderActionFlags flags = 0;
    return AudioUnitRender(m_unit, &flags, &timeStamp, 0, frames, &ioData);
}

bool CHostedUnit::SaveState(CFPropertyListRef& state, std::string& error)
{
    CFPropertyListRef value = nullptr;
    UInt32 size = sizeof value;
    const OSStatus status =
        AudioUnitGetProperty(m_unit, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &value, &size);
    if (!Check(status, "reading the class-info state", error))
        return false;
    // A successful call that still yields no property list is reported as a failure, so state is
    // set only when there is a value.
    if (!value)
    {
        error = "reading the class-info state failed: the unit returned no state";
        return false;
    }
    state = value;
    return true;
}

bool CHostedUnit::RestoreState(CFPropertyListRef state, std::string& error)
{
    // As with the get in SaveState, the property's data is the reference itself, so its address
    // and a pointer's size are passed.
    const OSStatus status =
        AudioUnitSetProperty(m_unit, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &state, sizeof state);
    return Check(status, "restoring the class-info state", error);
}

} // namespace AUHost
