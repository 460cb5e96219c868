/*
 * Implements GainEffect on the MIDI effect base. The constructor registers the indexed global
 * parameters and sets them to the defaults from a static table, and GetParameterInfo describes
 * them from that same table. Factory presets, MIDI CC 7 and reset-all-controllers all change only
 * the gain, through SetParameter. Each render reads the gain's ramp slice and the Invert value,
 * then multiplies every sample of the shared channels.
 */
#include "Tools/GainEffect/GainEffect.h"

#include "Platform/CoreFoundation/CFString.h"

#include <cstring>

namespace {

struct ParameterDescription
{
    const char* name;
    Float32 minimum;
    Float32 maximum;
    Float32 defaultValue;
};

// Indexed by parameter id, so the row order must follow the enum: Gain at 0, Invert at 1.
const ParameterDescription kParameters[GainEffect::kParameterCount] = {
    {"Gain", 0.0f, GainEffect::kMaxGain, 1.0f},
    {"Invert", 0.0f, 1.0f, 0.0f},
};

// The names and gains are parallel arrays indexed by preset number.
const char* const kPresetNames[GainEffect::kPresetCount] = {"Unity", "Half", "Silence"};
const Float32 kPresetGains[GainEffect::kPresetCount] = {1.0f, 0.5f, 0.0f};

// Input and output channel counts. SupportedNumChannels reports 2, which must stay equal to the
// length of this array.
const AUChannelInfo kChannelConfigurations[2] = {{1, 1}, {2, 2}};

} // namespace

GainEffect::GainEffect(AudioComponentInstance inInstance) : AUMIDIEffectBase(inInstance, true)
{
    CreateElements();
    // Registering and setting the defaults here means a freshly opened instance reports the table
    // defaults before any host writes.
    Globals()->UseIndexedParameters(kParameterCount);
    for (AudioUnitParameterID id = 0; id < kParameterCount; ++id)
        Globals()->SetParameter(id, kParameters[id].defaultValue);
}

GainEffect::~GainEffect() = default;

OSStatus GainEffect::Version()
{
    return kVersion;
}

OSStatus GainEffect::GetParameterInfo(AudioUnitScope inScope, AudioUnitParameterID inParameterID,
                                      AudioUnitParameterInfo& outParameterInfo)
{
    // The record is zeroed first, so a refused id returns an all-zero record. Because strncpy
    // copies at most size minus 1 bytes, the name stays terminated.
    std::memset(&outParameterInfo, 0, sizeof outParameterInfo);
    if (inScope != kAudioUnitScope_Global || inParameterID >= kParameterCount)
        return kAudioUnitErr_InvalidParameter;
    const ParameterDescription& description = kParameters[inParameterID];
    std::strncpy(outParameterInfo.name, description.name, sizeof outParameterInfo.name - 1);
    // With the CFNameRelease flag set below, the receiver is the one that releases this string.
    outParameterInfo.cfNameString = CFStringCreateWithCString(nullptr, description.name, kCFStringEncodingUTF8);
    outParameterInfo.unit =
        inParameterID == kGainParameter ? kAudioUnitParameterUnit_LinearGain : kAudioUnitParameterUnit_Boolean;
    outParameterInfo.minValue = description.minimum;
    outParameterInfo.maxValue = description.maximum;
    outParameterInfo.defaultValue = description.defaultValue;
    outParameterInfo.flags = kAudioUnitParameterFlag_IsReadable | kAudioUnitParameterFlag_IsWritable |
                             kAudioUnitParameterFlag_HasCFNameString | kAudioUnitParameterFlag_CFNameRelease;
    // Only the gain can ramp. It is also the only parameter read through the ramp slice while
    // rendering.
    if (inParameterID == kGainParameter)
        outParameterInfo.flags |= kAudioUnitParameterFlag_CanRamp;
    return noErr;
}

UInt32 GainEffect::SupportedNumChannels(const AUChannelInfo** outInfo)
{
    if (outInfo)
        *outInfo = kChannelConfigurations;
    return 2;
}

bool GainEffect::SupportsTail()
{
    return true;
}

OSStatus GainEffect::GetPresets(CFArrayRef* outData)
{
    // A null pointer is answered with success and no array.
    if (!outData)
        return noErr;
    static AUPreset presets[kPresetCount];
    // Static initialization runs this lambda once, so the preset records are filled on the first
    // call only.
    static const bool filled = [] {
        for (SInt32 i = 0; i < kPresetCount; ++i)
        {
            presets[i].presetNumber = i;
            presets[i].presetName = CFStringMakeConstantString(kPresetNames[i]);
        }
        return true;
    }();
    (void)filled;
    // The array is created without callbacks, so it holds raw pointers to the static records and
    // retains nothing.
    CFMutableArrayRef array = CFArrayCreateMutable(nullptr, kPresetCount, nullptr);
    for (SInt32 i = 0; i < kPresetCount; ++i)
        CFArrayAppendValue(array, &presets[i]);
    *outData = array;
    return noErr;
}

OSStatus GainEffect::NewFactoryPresetSet(const AUPreset& inNewFactoryPreset)
{
    const SInt32 number = inNewFactoryPreset.presetNumber;
    // Only numbers 0 to 2 are accepted. Anything else is refused with
    // kAudioUnitErr_InvalidProperty.
    if (number < 0 || number >= kPresetCount)
        return kAudioUnitErr_InvalidProperty;
    SetParameter(kGainParameter, kAudioUnitScope_Global, 0, kPresetGains[number], 0);
    AUPreset preset = {number, CFStringMakeConstantString(kPresetNames[number])};
    SetAFactoryPresetAsCurrent(preset);
    return noErr;
}

OSStatus GainEffect::ProcessBufferLists(AudioUnitRenderActionFlags& /*ioActionFlags*/, const AudioBufferList& inBuffer,
                                        AudioBufferList& outBuffer, UInt32 inFramesToProcess)
{
    AudioUnitParameterValue start = 0.0f;
    AudioUnitParameterValue end = 0.0f;
    AudioUnitParameterValue delta = 0.0f;
    // At frame f the gain is start + delta times f. For example, with start 1 and delta -0.001,
    // frame 100 gets a gain of 0.9.
    Globals()->GetRampSliceStartEnd(kGainParameter, start, end, delta);
    // Because of the 0.5 threshold, an Invert value of 1 gives a sign of -1 and 0 gives +1.
    const Float32 sign = Globals()->GetParameter(kInvertParameter) > 0.5f ? -1.0f : 1.0f;
    // Only the channels present in both lists are written. Each sample is read before it is
    // written at the same index, which lets input and output share buffers.
    const UInt32 count =
        inBuffer.mNumberBuffers < outBuffer.mNumberBuffers ? inBuffer.mNumberBuffers : outBuffer.mNumberBuffers;
    for (UInt32 channel = 0; channel < count; ++channel)
    {
        const Float32* in = static_cast<const Float32*>(inBuffer.mBuffers[channel].mData);
        Float32* out = static_cast<Float32*>(outBuffer.mBuffers[channel].mData);
        for (UInt32 frame = 0; frame < inFramesToProcess; ++frame)
            out[frame] = in[frame] * (start + delta * static_cast<Float32>(frame)) * sign;
    }
    return noErr;
}

OSStatus GainEffect::HandleControlChange(UInt8 /*inChannel*/, UInt8 inController, UInt8 inValue,
                                         UInt32 /*inStartFrame*/)
{
    if (inController != kGainController)
        return noErr;
    // A value of 127 gives 2.0, 64 gives about 1.008, and 0 gives silence.
    const Float32 gain = static_cast<Float32>(inValue) / 127.0f * kMaxGain;
    return SetParameter(kGainParameter, kAudioUnitScope_Global, 0, gain, 0);
}

OSStatus GainEffect::HandleResetAllControllers(UInt8 /*inChannel*/)
{
    // Returns the gain to the default from the table, 1.
    return SetParameter(kGainParameter, kAudioUnitScope_Global, 0, kParameters[kGainParameter].defaultValue, 0);
}
