// Output publishing of the effect instance, end to end through the host library: a filter
// with one output parameter and one output curve, the host's event listener and MIDI output
// callback on one side, the GUI's curve factory on the other.
#include "OpenAUPlug.h"
#include "OutputsTestFilter.h"
#include "TestPluginDefinition.h"

#include "Platform/CoreFoundation/CFDictionary.h"
#include "Platform/CoreMIDI/MIDIServices.h"
#include "Tavro/Audio/Plugin/IAutomationSetting.h"
#include "Tavro/Audio/Plugin/IMIDICCSetting.h"
#include "Tavro/Core/ICommand.h"
#include "Tavro/Core/IEventProvider.h"
#include "Tavro/DataModel/Objects/IConstCaptureCurveFactory.h"
#include "Tavro/Math/IFunction.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using AUPluginTests::COutputsTestFilter;

// After "Bypass" and the flanger's nine parameters.
constexpr AudioUnitParameterID kLevel = 10;

// What reached the host and the GUI, in order, whichever thread published it.
class CPublicationLog
{
public:
    void Add(const std::string& entry)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.push_back(entry);
    }

    // The entries joined with ", ".
    std::string Joined() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::string text;
        for (const std::string& entry : m_entries)
            text += (text.empty() ? "" : ", ") + entry;
        return text;
    }

    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_entries;
};

void OnHostEvent(void* userData, void*, const AudioUnitEvent* event, UInt64, AudioUnitParameterValue value)
{
    if (event->mArgument.mParameter.mParameterID != kLevel)
        return;
    CPublicationLog& log = *static_cast<CPublicationLog*>(userData);
    switch (event->mEventType)
    {
    case kAudioUnitEvent_BeginParameterChangeGesture:
        log.Add("begin");
        break;
    case kAudioUnitEvent_ParameterValueChange: {
        char text[32];
        std::snprintf(text, sizeof text, "value %g", static_cast<double>(value));
        log.Add(text);
        break;
    }
    case kAudioUnitEvent_EndParameterChangeGesture:
        log.Add("end");
        break;
    default:
        break;
    }
}

// "midi out<number> t<sample time of the render>:" then every packet as "@<time stamp>" and
// its bytes in hexadecimal.
OSStatus OnMidiOutput(void* userData, const AudioTimeStamp* timeStamp, UInt32 outputNumber, const MIDIPacketList* list)
{
    char text[64];
    std::snprintf(text, sizeof text, "midi out%u t%g:", static_cast<unsigned>(outputNumber),
                  timeStamp != nullptr ? timeStamp->mSampleTime : -1.0);
    std::string entry = text;
    const MIDIPacket* packet = &list->packet[0];
    for (UInt32 p = 0; p < list->numPackets; ++p)
    {
        std::snprintf(text, sizeof text, " @%llu", static_cast<unsigned long long>(packet->timeStamp));
        entry += text;
        for (UInt16 b = 0; b < packet->length; ++b)
        {
            std::snprintf(text, sizeof text, " %02X", packet->data[b]);
            entry += text;
        }
        packet = MIDIPacketNext(packet);
    }
    static_cast<CPublicationLog*>(userData)->Add(entry);
    return noErr;
}

// Logs "curve" when the GUI's curve factory announces a new curve.
class CCurveListener : public Tavro::Core::ICommand
{
public:
    explicit CCurveListener(CPublicationLog& log) : m_log(log) {}
    void Execute() override { m_log.Add("curve"); }

private:
    CPublicationLog& m_log;
};

class OutputPublishing : public AUPluginTests::COpenAUPlugTest
{
protected:
    void SetUp() override
    {
        AUPluginTests::g_createOutputsFilter = true;
        COpenAUPlugTest::SetUp();
        AUPluginTests::g_createOutputsFilter = false;
        if (HasFatalFailure())
            return;
        m_filter = dynamic_cast<COutputsTestFilter*>(m_flanger);
        ASSERT_NE(nullptr, m_filter);

        // A first publication takes the parameter values pending since construction, so the
        // idle command publishes nothing until a test edits a parameter.
        ASSERT_NO_FATAL_FAILURE(RenderAndPublish());

        ASSERT_EQ(noErr, AudioUnitSetEventListener(m_unit, &OnHostEvent, &m_log, nullptr));
        const auto* curves = m_plug->GetInternals().GetConnections().GetOutputCurves();
        ASSERT_NE(nullptr, curves);
        ASSERT_EQ(1, curves->GetCount());
        m_factory = &curves->GetAt(0);
        m_factory->GetValueChangedEvent().AddListener(&m_curveListener);
        SetMidiOutput(true);
    }

    void TearDown() override
    {
        if (m_factory != nullptr)
            m_factory->GetValueChangedEvent().DetachListener(&m_curveListener);
        COpenAUPlugTest::TearDown();
    }

    void SetMidiOutput(bool on)
    {
        const AUMIDIOutputCallbackStruct callback = {on ? &OnMidiOutput : nullptr, on ? &m_log : nullptr};
        ASSERT_EQ(noErr, AudioUnitSetProperty(m_unit, kAudioUnitProperty_MIDIOutputCallback, kAudioUnitScope_Global, 0,
                                              &callback, sizeof callback));
    }

    // The output settings of the level: automation, and a control change on `channel` with
    // controller `number` over 0 .. 1 through the linear curve.
    void SetOutputSettings(bool automation, bool controlChange, int channel, int number)
    {
        auto& midi = m_plug->GetInternals().GetMIDIController();
        midi.GetAutomationSettings().GetAt(0).SetEnabled(automation);
        Tavro::Audio::Plugin::IMIDICCSetting& setting = midi.GetOutputCCSettings().GetAt(0);
        setting.SetEnabled(controlChange);
        setting.SetChannel(channel);
        setting.SetNumber(number);
        setting.SetCurve(6);
        setting.SetMin(0.0f);
        setting.SetMax(1.0f);
    }

    // One render after which the output data is due.
    void RenderAndPublish()
    {
        m_filter->SetSyncDue(true);
        Render();
        m_filter->SetSyncDue(false);
    }

    float HostValue(AudioUnitParameterID id)
    {
        AudioUnitParameterValue value = -1.0f;
        EXPECT_EQ(noErr, AudioUnitGetParameter(m_unit, id, kAudioUnitScope_Global, 0, &value));
        return value;
    }

    // The level of the curve the GUI builds from the factory now.
    float GuiCurve()
    {
        std::unique_ptr<Tavro::Math::IFunction> curve(m_factory->CreateCurve());
        return curve != nullptr ? curve->Evaluate(0.0f) : -1.0f;
    }

    COutputsTestFilter* m_filter = nullptr;
    const Tavro::DataModel::Objects::IConstCaptureCurveFactory* m_factory = nullptr;
    CPublicationLog m_log;
    CCurveListener m_curveListener{m_log};
};

// After a render: the level goes to its host parameter, inside a gesture when automation
// output is on, and out as a control change when the MIDI output is on and has a receiver;
// a dirty curve goes to the GUI's factory, which announces it, and its flag is cleared.
TEST_F(OutputPublishing, ARenderPublishesTheLevelMidiAndADirtyCurveInOrder)
{
    struct SCase
    {
        const char* what;
        bool automation;
        bool controlChange;
        bool receiver;
        int channel;
        int number;
        float level;
        const char* expected; // %g: the render's sample time
    };
    const SCase cases[] = {
        {"everything on", true, true, true, 1, 20, 0.5f, "begin, value 0.5, end, midi out0 t%g: @0 B0 14 40, curve"},
        {"channel 16, full level", true, true, true, 16, 7, 1.0f,
         "begin, value 1, end, midi out0 t%g: @0 BF 07 7F, curve"},
        {"no automation", false, true, true, 1, 20, 0.25f, "midi out0 t%g: @0 B0 14 20, curve"},
        {"no control change", true, false, true, 1, 20, 0.75f, "begin, value 0.75, end, curve"},
        {"no receiver", true, true, false, 1, 20, 0.5f, "begin, value 0.5, end, curve"},
        {"nothing on", false, false, false, 1, 20, 0.125f, "curve"},
    };
    float response = 0.0f;
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetOutputSettings(c.automation, c.controlChange, c.channel, c.number);
        SetMidiOutput(c.receiver);
        m_filter->SetLevel(c.level);
        response += 0.25f;
        m_filter->SetResponse(response);
        const int updates = m_filter->GetUpdateCount();
        const Float64 sampleTime = m_sampleTime;
        m_log.Clear();

        ASSERT_NO_FATAL_FAILURE(RenderAndPublish());
        char expected[128];
        std::snprintf(expected, sizeof expected, c.expected, sampleTime);
        EXPECT_EQ(expected, m_log.Joined());
        EXPECT_EQ(c.level, HostValue(kLevel));
        EXPECT_EQ(response, GuiCurve());
        EXPECT_FALSE(m_filter->IsResponseDirty());
        EXPECT_EQ(updates + 1, m_filter->GetUpdateCount());
    }
}

TEST_F(OutputPublishing, ACleanCurveIsNeitherCopiedNorAnnounced)
{
    SetOutputSettings(false, false, 1, 20);
    m_filter->SetResponse(0.5f);
    ASSERT_NO_FATAL_FAILURE(RenderAndPublish());
    ASSERT_EQ(0.5f, GuiCurve());

    m_filter->SetResponse(0.9f);
    m_filter->GetOutputCurveDirtyFlags().GetAt(0).ResetDirty();
    m_log.Clear();
    ASSERT_NO_FATAL_FAILURE(RenderAndPublish());
    EXPECT_EQ("", m_log.Joined());
    EXPECT_EQ(0.5f, GuiCurve());
}

// The idle command publishes too, when the host does not render: the values and curves, but
// neither gestures nor MIDI.
TEST_F(OutputPublishing, TheIdleCommandPublishesWithoutGesturesOrMidi)
{
    SetOutputSettings(true, true, 1, 20);
    m_filter->SetLevel(0.5f);
    m_filter->SetResponse(0.75f);
    m_log.Clear();

    // An edit while the host is stopped: the idle command hands it over within about 225 ms.
    ASSERT_EQ(noErr, AudioUnitSetParameter(m_unit, 5, kAudioUnitScope_Global, 0, 8.0f, 0));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (m_filter->IsResponseDirty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_FALSE(m_filter->IsResponseDirty()) << "no idle publication within 5 s";
    // The announcement follows the clearing of the flag on the idle thread.
    while (m_log.Joined().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));

    EXPECT_EQ("curve", m_log.Joined());
    EXPECT_EQ(0.5f, HostValue(kLevel));
    EXPECT_EQ(0.75f, GuiCurve());
}

// With output parameters the instance answers the MIDI output properties itself and lists
// the outputs after the inputs, their names prefixed "OUT:".
TEST_F(OutputPublishing, OutputParametersAndTheMidiOutputPropertiesAreOffered)
{
    AudioUnitParameterInfo info;
    UInt32 size = sizeof info;
    ASSERT_EQ(noErr, AudioUnitGetProperty(m_unit, kAudioUnitProperty_ParameterInfo, kAudioUnitScope_Global, kLevel,
                                          &info, &size));
    EXPECT_STREQ("OUT:Level", info.name);
    ASSERT_NE(nullptr, info.cfNameString);
    char name[64] = {};
    EXPECT_TRUE(CFStringGetCString(info.cfNameString, name, sizeof name, kCFStringEncodingUTF8));
    EXPECT_STREQ("OUT:Level", name);
    CFRelease(info.cfNameString);
    EXPECT_EQ(static_cast<UInt32>(kAudioUnitParameterFlag_IsReadable | kAudioUnitParameterFlag_IsWritable |
                                  kAudioUnitParameterFlag_CanRamp | kAudioUnitParameterFlag_HasCFNameString |
                                  kAudioUnitParameterFlag_CFNameRelease),
              info.flags);
    EXPECT_EQ(0.0f, info.minValue);
    EXPECT_EQ(1.0f, info.maxValue);
    EXPECT_EQ(0.0f, info.defaultValue);
    size = sizeof info;
    EXPECT_EQ(kAudioUnitErr_InvalidParameter, AudioUnitGetProperty(m_unit, kAudioUnitProperty_ParameterInfo,
                                                                   kAudioUnitScope_Global, kLevel + 1, &info, &size));

    Boolean writable = true;
    ASSERT_EQ(noErr, AudioUnitGetPropertyInfo(m_unit, kAudioUnitProperty_MIDIOutputCallbackInfo, kAudioUnitScope_Global,
                                              0, &size, &writable));
    EXPECT_EQ(sizeof(CFArrayRef), size);
    EXPECT_FALSE(writable);
    CFArrayRef names = nullptr;
    size = sizeof names;
    ASSERT_EQ(noErr, AudioUnitGetProperty(m_unit, kAudioUnitProperty_MIDIOutputCallbackInfo, kAudioUnitScope_Global, 0,
                                          &names, &size));
    ASSERT_NE(nullptr, names);
    ASSERT_EQ(1, CFArrayGetCount(names));
    EXPECT_TRUE(CFStringGetCString(static_cast<CFStringRef>(CFArrayGetValueAtIndex(names, 0)), name, sizeof name,
                                   kCFStringEncodingUTF8));
    EXPECT_STREQ("MIDI Out", name);
    CFRelease(names);

    ASSERT_EQ(noErr, AudioUnitGetPropertyInfo(m_unit, kAudioUnitProperty_MIDIOutputCallback, kAudioUnitScope_Global, 0,
                                              &size, &writable));
    EXPECT_EQ(sizeof(AUMIDIOutputCallbackStruct), size);
    EXPECT_TRUE(writable);
}

// ---- undo snapshots of the plug-in state

using UndoSnapshots = AUPluginTests::COpenAUPlugTest;

// Selecting a factory preset and restoring a state each record one undo snapshot; a refused
// preset and a state without the plug-in's chunk record none.
TEST_F(UndoSnapshots, APresetSelectionAndAStateRestoreRecordOneEach)
{
    auto& history = m_plug->GetInternals().GetHistory();
    CFPropertyListRef state = nullptr;
    UInt32 size = sizeof state;
    ASSERT_EQ(noErr,
              AudioUnitGetProperty(m_unit, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &state, &size));
    ASSERT_NE(nullptr, state);
    const int before = history.GetCount();

    AUPreset preset = {1, nullptr};
    ASSERT_EQ(noErr, AudioUnitSetProperty(m_unit, kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, 0, &preset,
                                          sizeof preset));
    EXPECT_EQ(before + 1, history.GetCount());
    preset.presetNumber = 10;
    EXPECT_EQ(kAudioUnitErr_InvalidProperty, AudioUnitSetProperty(m_unit, kAudioUnitProperty_PresentPreset,
                                                                  kAudioUnitScope_Global, 0, &preset, sizeof preset));
    EXPECT_EQ(before + 1, history.GetCount());

    // The state saved before the preset differs from it.
    ASSERT_EQ(noErr, AudioUnitSetProperty(m_unit, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &state,
                                          sizeof state));
    EXPECT_EQ(before + 2, history.GetCount());

    preset.presetNumber = 1;
    ASSERT_EQ(noErr, AudioUnitSetProperty(m_unit, kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, 0, &preset,
                                          sizeof preset));
    ASSERT_EQ(before + 3, history.GetCount());
    CFMutableDictionaryRef withoutChunk =
        CFDictionaryCreateMutableCopy(nullptr, 0, static_cast<CFDictionaryRef>(state));
    CFDictionaryRemoveValue(withoutChunk, CFSTR("FRW_PluginState"));
    CFPropertyListRef baseOnly = withoutChunk;
    ASSERT_EQ(noErr, AudioUnitSetProperty(m_unit, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &baseOnly,
                                          sizeof baseOnly));
    EXPECT_EQ(before + 3, history.GetCount());
    CFRelease(withoutChunk);
    CFRelease(state);
}

} // namespace
