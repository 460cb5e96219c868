// Parameter values from outside the plug-in (the host, a saved state, a preset file, MIDI) are
// always inside their declared ranges once stored, whatever arrives: NaN and infinities become
// the default, finite values are clamped. A scope without parameters stores nothing, and a
// filter that produces non-finite output never hands it to the host.
#include "OpenAUPlug.h"

#include "Platform/AudioToolbox/MusicDevice.h"
#include "Platform/CoreFoundation/CFData.h"
#include "Platform/CoreFoundation/CFDictionary.h"
#include "Platform/CoreFoundation/CFString.h"
#include "Tavro/Audio/DSP/CParamsValues.h"
#include "Tavro/Audio/Plugin/IMIDICCSetting.h"
#include "Tavro/Audio/Plugin/PresetFiles.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct SParam
{
    const char* name;
    AudioUnitParameterID id;
    float minimum;
    float maximum;
    float defaultValue;
};

const SParam kParams[] = {
    {"Bypass", 0, 0.0f, 1.0f, 0.0f},
    {"Gain", 1, -20.0f, 20.0f, 0.0f},
    {"Delay", 5, 0.0f, 10.0f, 5.0f},
};

// What arrives, and what must be stored, in terms of the parameter's range.
struct SValue
{
    const char* what;
    std::function<float(const SParam&)> sent;
    std::function<float(const SParam&)> stored;
};

const SValue kValues[] = {
    {"NaN", [](const SParam&) { return kNaN; }, [](const SParam& p) { return p.defaultValue; }},
    {"+inf", [](const SParam&) { return kInf; }, [](const SParam& p) { return p.defaultValue; }},
    {"-inf", [](const SParam&) { return -kInf; }, [](const SParam& p) { return p.defaultValue; }},
    {"+FLT_MAX", [](const SParam&) { return FLT_MAX; }, [](const SParam& p) { return p.maximum; }},
    {"-FLT_MAX", [](const SParam&) { return -FLT_MAX; }, [](const SParam& p) { return p.minimum; }},
    {"below min", [](const SParam& p) { return p.minimum - 1.0f; }, [](const SParam& p) { return p.minimum; }},
    {"above max", [](const SParam& p) { return p.maximum + 1.0f; }, [](const SParam& p) { return p.maximum; }},
    {"min", [](const SParam& p) { return p.minimum; }, [](const SParam& p) { return p.minimum; }},
    {"max", [](const SParam& p) { return p.maximum; }, [](const SParam& p) { return p.maximum; }},
    {"default", [](const SParam& p) { return p.defaultValue; }, [](const SParam& p) { return p.defaultValue; }},
};

std::string Text(float value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// The plug-in state record with one value: "bypass" for the bypass, inputParams otherwise.
std::string StateXml(const SParam& param, float value)
{
    std::string xml = "<?xml version=\"1.0\"?><Preset><version>2</version><progName>Gate</progName>";
    if (param.id == 0)
        xml += "<bypass>" + Text(value) + "</bypass>";
    else
    {
        const std::string tag = "param" + std::to_string(param.id - 1);
        xml += "<inputParams><paramCount>9</paramCount><" + tag + ">" + Text(value) + "</" + tag + "></inputParams>";
    }
    return xml + "</Preset>";
}

void AppendBigEndian(std::vector<UInt8>& bytes, UInt32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<UInt8>(value >> shift));
}

class ParameterGate : public AUPluginTests::COpenAUPlugTest
{
protected:
    float Stored(AudioUnitParameterID id)
    {
        AudioUnitParameterValue value = -12345.0f;
        EXPECT_EQ(noErr, AudioUnitGetParameter(m_unit, id, kAudioUnitScope_Global, 0, &value));
        return value;
    }

    // The unit's saved state with its "data" blob replaced by one (id, value) pair of the
    // global element, or with its plug-in state replaced by `xml`.
    void Restore(const SParam& param, float value, bool throughData)
    {
        CFPropertyListRef saved = nullptr;
        UInt32 size = sizeof saved;
        ASSERT_EQ(noErr,
                  AudioUnitGetProperty(m_unit, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &saved, &size));
        CFMutableDictionaryRef state = CFDictionaryCreateMutableCopy(nullptr, 0, static_cast<CFDictionaryRef>(saved));
        CFRelease(saved);
        CFDictionaryRemoveValue(state, CFSTR("FRW_PluginState"));
        CFDataRef data = nullptr;
        if (throughData)
        {
            std::vector<UInt8> blob;
            AppendBigEndian(blob, kAudioUnitScope_Global);
            AppendBigEndian(blob, 0);
            AppendBigEndian(blob, 1);
            AppendBigEndian(blob, param.id);
            UInt32 bits = 0;
            std::memcpy(&bits, &value, sizeof bits);
            AppendBigEndian(blob, bits);
            data = CFDataCreate(nullptr, blob.data(), static_cast<CFIndex>(blob.size()));
            CFDictionarySetValue(state, CFSTR(kAUPresetDataKey), data);
        }
        else
        {
            const std::string xml = StateXml(param, value);
            data = CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(xml.c_str()),
                                static_cast<CFIndex>(xml.size() + 1));
            CFDictionarySetValue(state, CFSTR("FRW_PluginState"), data);
        }
        CFRelease(data);
        EXPECT_EQ(noErr, AudioUnitSetProperty(m_unit, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &state,
                                              sizeof state));
        CFRelease(state);
    }

    void LoadPreset(const SParam& param, float value)
    {
        const std::string path = m_home + "/gate.preset";
        std::ofstream(path) << StateXml(param, value);
        EXPECT_TRUE(Tavro::Audio::Plugin::LoadPresetFile(m_plug->GetInternals(), path.c_str()));
    }

    // A controller whose mapping gives `value`: a range of that value alone, or for the
    // values a setting cannot hold, a range of +-FLT_MAX whose span overflows (NaN at
    // controller value 0, an infinity at 127).
    void SendMIDI(const SParam& param, float value)
    {
        Tavro::Audio::Plugin::IMIDICCSetting& setting =
            m_plug->GetInternals().GetMIDIController().GetInputCCSettings().GetAt(static_cast<int32_t>(param.id));
        setting.SetEnabled(true);
        setting.SetChannel(0);
        setting.SetNumber(70);
        setting.SetCurve(6);
        UInt32 controllerValue = 64;
        if (std::isnan(value) || value == kInf)
        {
            setting.SetMin(-FLT_MAX);
            setting.SetMax(FLT_MAX);
            controllerValue = std::isnan(value) ? 0 : 127;
        }
        else if (value == -kInf)
        {
            setting.SetMin(FLT_MAX);
            setting.SetMax(-FLT_MAX);
            controllerValue = 127;
        }
        else
        {
            setting.SetMin(value);
            setting.SetMax(value);
        }
        EXPECT_EQ(noErr, MusicDeviceMIDIEvent(m_unit, 0xB0u, 70u, controllerValue, 0));
        setting.SetEnabled(false);
    }
};

TEST_F(ParameterGate, EveryPathStoresValuesInsideTheRangeAndTheAudioStaysFinite)
{
    enum class EPath
    {
        kSetParameter,
        kStateData,
        kPluginState,
        kPresetFile,
        kMIDI
    };
    const struct
    {
        const char* name;
        EPath path;
    } paths[] = {{"AudioUnitSetParameter", EPath::kSetParameter},
                 {"state data blob", EPath::kStateData},
                 {"plug-in state", EPath::kPluginState},
                 {"preset file", EPath::kPresetFile},
                 {"MIDI", EPath::kMIDI}};
    for (const auto& path : paths)
    {
        for (const SParam& param : kParams)
        {
            for (const SValue& value : kValues)
            {
                SCOPED_TRACE(std::string(path.name) + ", " + param.name + ", " + value.what);
                // Something else in range first, so that a path that stores nothing shows.
                const float before = param.minimum + 0.25f * (param.maximum - param.minimum);
                ASSERT_EQ(noErr, AudioUnitSetParameter(m_unit, param.id, kAudioUnitScope_Global, 0, before, 0));
                const float sent = value.sent(param);
                switch (path.path)
                {
                case EPath::kSetParameter:
                    EXPECT_EQ(noErr, AudioUnitSetParameter(m_unit, param.id, kAudioUnitScope_Global, 0, sent, 0));
                    break;
                case EPath::kStateData:
                    Restore(param, sent, true);
                    break;
                case EPath::kPluginState:
                    Restore(param, sent, false);
                    break;
                case EPath::kPresetFile:
                    LoadPreset(param, sent);
                    break;
                case EPath::kMIDI:
                    SendMIDI(param, sent);
                    break;
                }
                EXPECT_EQ(value.stored(param), Stored(param.id));
            }
            // Every value of the table has passed this parameter: a second of audio.
            for (int block = 0; block < 44100 / static_cast<int>(AUPluginTests::kFrames) + 1; ++block)
            {
                for (float y : Render())
                    ASSERT_TRUE(std::isfinite(y)) << path.name << ", " << param.name << ", block " << block;
            }
        }
    }
    EXPECT_EQ(0u, m_plug->GetNonFiniteBlockCount()) << "the gate alone keeps the audio finite";
}

// A host ramp aimed outside the range glides inside it: the gated ends, no huge values.
TEST_F(ParameterGate, ScheduledRampsToHugeValuesStayInsideTheRange)
{
    const AudioUnitParameterEvent events[] = {
        {kAudioUnitScope_Global, 0, 5, kParameterEvent_Ramped, {}},
        {kAudioUnitScope_Global, 0, 1, kParameterEvent_Ramped, {}},
    };
    AudioUnitParameterEvent ramps[2] = {events[0], events[1]};
    ramps[0].eventValues.ramp = {0, static_cast<SInt32>(AUPluginTests::kFrames), 5.0f, FLT_MAX};
    ramps[1].eventValues.ramp = {0, static_cast<SInt32>(AUPluginTests::kFrames), -kInf, kNaN};
    for (int block = 0; block < 8; ++block)
    {
        ASSERT_EQ(noErr, AudioUnitScheduleParameters(m_unit, ramps, 2));
        for (float y : Render())
            ASSERT_TRUE(std::isfinite(y)) << block;
        EXPECT_LE(m_flanger->GetOrderValue(0, PluginsFilters::CFlanger::kDelay), 10.0f * 0.001f * 44100.0f * 1.001f);
        EXPECT_GE(m_flanger->GetOrderValue(0, PluginsFilters::CFlanger::kGain), -20.0f);
        EXPECT_LE(m_flanger->GetOrderValue(0, PluginsFilters::CFlanger::kGain), 20.0f);
    }
}

TEST_F(ParameterGate, ScopesWithoutParametersStoreNothing)
{
    for (AudioUnitScope scope : {kAudioUnitScope_Input, kAudioUnitScope_Output})
    {
        SCOPED_TRACE(scope);
        AudioUnitParameterValue value = 0.0f;
        const OSStatus getStatus = AudioUnitGetParameter(m_unit, 1, scope, 0, &value);
        EXPECT_NE(noErr, getStatus);
        EXPECT_EQ(getStatus, AudioUnitSetParameter(m_unit, 1, scope, 0, 0.5f, 0)) << "the set answers as the get";
        EXPECT_EQ(getStatus, AudioUnitGetParameter(m_unit, 1, scope, 0, &value)) << "nothing was created";
        UInt32 size = 1234;
        Boolean writable = false;
        ASSERT_EQ(noErr,
                  AudioUnitGetPropertyInfo(m_unit, kAudioUnitProperty_ParameterList, scope, 0, &size, &writable));
        EXPECT_EQ(0u, size) << "no parameter listed";
    }
}

// A filter fault: the flanger driven directly (past the gate) with a feed-forward gain that
// overflows.
// The host gets silence, the delay lines are cleared, the event is counted; once the filter
// behaves again so does the output.
TEST_F(ParameterGate, NonFiniteFilterOutputBecomesSilenceAndIsCounted)
{
    // 60 dB (the table's end) times 3e36: an infinite feed-forward gain.
    const float overflowing[9] = {60, 100, 3e38f, 0, 5, 70, 0.4f, 0, 0};
    m_flanger->SetParams(Tavro::Audio::DSP::CParamsValues(9, overflowing));
    for (int block = 0; block < 3; ++block)
    {
        for (float y : Render())
            ASSERT_EQ(0.0f, y) << block;
    }
    EXPECT_EQ(3u, m_plug->GetNonFiniteBlockCount());
    for (int32_t i = 0; i < m_flanger->GetFeedbackLine().m_size; ++i)
        ASSERT_EQ(0.0f, m_flanger->GetFeedbackLine().m_data[i]) << "the lines were cleared";

    const float sane[9] = {0, 100, 0, 0, 5, 70, 0.4f, 0, 0};
    m_flanger->SetParams(Tavro::Audio::DSP::CParamsValues(9, sane));
    float peak = 0.0f;
    for (float y : Render())
    {
        ASSERT_TRUE(std::isfinite(y));
        peak = std::max(peak, std::fabs(y));
    }
    EXPECT_GT(peak, 0.1f);
    EXPECT_EQ(3u, m_plug->GetNonFiniteBlockCount());
}

// Huge input (FLT_MAX, from a broken plug-in upstream) overflows the flanger's sums: the
// block is silenced and counted, the delay lines are cleared, and the oscillator moves on by
// exactly one block, as without the burst, so the sweep is not shifted afterwards.
TEST_F(ParameterGate, AHugeInputBurstIsCountedAndLeavesTheOscillatorAlone)
{
    float inputValue = 0.25f;
    const AURenderCallbackStruct constant = {[](void* value, AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32,
                                                UInt32 frames, AudioBufferList* ioData) -> OSStatus {
                                                 for (UInt32 b = 0; b < ioData->mNumberBuffers; ++b)
                                                     std::fill_n(static_cast<float*>(ioData->mBuffers[b].mData), frames,
                                                                 *static_cast<float*>(value));
                                                 return noErr;
                                             },
                                             &inputValue};
    ASSERT_EQ(noErr, AudioUnitSetProperty(m_unit, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 0,
                                          &constant, sizeof constant));
    // Deep Flange with a delay short enough for the feed-forward tap to reach the burst within
    // its first block.
    const float deepFlange[9] = {-3, 100, 70, 75, 0.5f, 100, 0.6f, 0, 0};
    m_flanger->SetParams(Tavro::Audio::DSP::CParamsValues(9, deepFlange));
    for (int block = 0; block < 4; ++block)
        Render();
    ASSERT_EQ(0u, m_plug->GetNonFiniteBlockCount());

    const double increment = m_flanger->GetCurrentOscillator().m_increment;
    ASSERT_GT(increment, 0.0);
    inputValue = FLT_MAX;
    const double before = m_flanger->GetCurrentOscillator().m_phase;
    for (float y : Render())
        ASSERT_EQ(0.0f, y);
    EXPECT_EQ(1u, m_plug->GetNonFiniteBlockCount());
    const double moved = std::fmod(m_flanger->GetCurrentOscillator().m_phase - before + 4096.0, 4096.0);
    EXPECT_NEAR(AUPluginTests::kFrames * increment, moved, 1e-6) << "the oscillator went on as without the burst";
    for (int32_t i = 0; i < m_flanger->GetFeedbackLine().m_size; ++i)
    {
        ASSERT_EQ(0.0f, m_flanger->GetFeedbackLine().m_data[i]) << "the lines were cleared";
        ASSERT_EQ(0.0f, m_flanger->GetInputLine().m_data[i]) << "the lines were cleared";
    }

    inputValue = 0.25f;
    for (float y : Render())
        ASSERT_TRUE(std::isfinite(y));
    EXPECT_EQ(1u, m_plug->GetNonFiniteBlockCount());
}

} // namespace
