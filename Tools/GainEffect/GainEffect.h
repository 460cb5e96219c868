// A minimal effect with MIDI input on the Audio Unit base classes: it multiplies every
// channel by a gain. It exists to exercise the base classes and the command-line host
// without the flanger: two parameters, three factory presets, channel configurations
// {1, 1} and {2, 2}, MIDI CC 7 on any channel sets the gain.
#pragma once

#include "Platform/AudioUnitSDK/AUMIDIEffectBase.h"

class GainEffect : public AUMIDIEffectBase
{
public:
    // Parameter ids, global scope, element 0.
    enum : AudioUnitParameterID
    {
        kGainParameter = 0,   // "Gain", linear factor 0 to 2, default 1; can ramp
        kInvertParameter = 1, // "Invert", 0 or 1: above 0.5 the output's sign flips
        kParameterCount = 2
    };
    static constexpr OSStatus kVersion = 0x00010000;
    static constexpr UInt8 kGainController = 7;
    static constexpr Float32 kMaxGain = 2.0f;
    static constexpr SInt32 kPresetCount = 3;

    // ---- Construction. Main thread.
    explicit GainEffect(AudioComponentInstance inInstance);
    ~GainEffect() override;

    // ---- Description
    OSStatus Version() override;
    OSStatus GetParameterInfo(AudioUnitScope inScope, AudioUnitParameterID inParameterID,
                              AudioUnitParameterInfo& outParameterInfo) override;
    UInt32 SupportedNumChannels(const AUChannelInfo** outInfo) override;
    bool SupportsTail() override;

    // ---- Presets. Main thread.
    // "Unity" (gain 1), "Half" (0.5), "Silence" (0); the array and its records are the
    // caller's to release (the records are static).
    OSStatus GetPresets(CFArrayRef* outData) override;
    OSStatus NewFactoryPresetSet(const AUPreset& inNewFactoryPreset) override;

    // ---- Processing. Audio thread: no lock, no allocation. In-place safe.
    OSStatus ProcessBufferLists(AudioUnitRenderActionFlags& ioActionFlags, const AudioBufferList& inBuffer,
                                AudioBufferList& outBuffer, UInt32 inFramesToProcess) override;

    // ---- MIDI. Audio thread.
    // CC 7 sets the gain to value / 127 x kMaxGain; other controllers are ignored.
    OSStatus HandleControlChange(UInt8 inChannel, UInt8 inController, UInt8 inValue, UInt32 inStartFrame) override;
    // The gain returns to 1.
    OSStatus HandleResetAllControllers(UInt8 inChannel) override;
};
