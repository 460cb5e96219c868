// The parameter adapters: values go to and come from the unit's parameter storage, clamped
// to each description, and a user's gesture reaches the host's listener as begin gesture,
// one value change per edit, end gesture.
#include "TavroExt/AUPlugin/CAUParamsAdapter.h"
#include "TavroExt/AUPlugin/CConstAUParamsAdapter.h"

#include "Platform/AudioToolbox/AudioToolbox.h"
#include "Tavro/CoreUtilities/TDynamicCollection.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tests/Support/RecordingListener.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace {

using Tavro::DataModel::Objects::CParamInfo;
using Tavro::DataModel::Objects::IConstParamInfo;
using Tavro::Tests::CRecordingListener;
using TavroExt::AUPlugin::CAUParamAdapter;
using TavroExt::AUPlugin::CAUParamsAdapter;
using TavroExt::AUPlugin::CConstAUParamsAdapter;
using CParamInfos = Tavro::CoreUtilities::TDynamicCollection<CParamInfo, IConstParamInfo>;

// The unit behind the adapters: a parameter store that, like the effect's own SetParameter,
// fires the matching adapter's value-changed event whenever the host value is set.
struct FakeUnit
{
    // Atomic because the adapters may be used from several threads at once.
    std::atomic<float> values[32] = {};
    // Set by the fixture after Bind. While it is null, SetParameter only stores values and fires
    // no adapter event.
    CAUParamsAdapter* inputs = nullptr;
    // Counts every SetParameter accepted for ids below 32. The unbound-adapter test expects it to
    // stay 0.
    std::atomic<int> setCount{0};
};

// The fake unit's component entry. Open stores a new FakeUnit as the instance storage, and close
// deletes it. Get and set serve ids 0 to 31 from values. Every other selector returns noErr
// without doing anything.
OSStatus FakeUnitEntry(ComponentParameters* params, void* storage)
{
    switch (params->what)
    {
    case kComponentOpenSelect:
        SetComponentInstanceStorage(static_cast<ComponentInstance>(ComponentParameterPointer(params, 0)), new FakeUnit);
        return noErr;
    case kComponentCloseSelect:
        delete static_cast<FakeUnit*>(storage);
        return noErr;
    case kAudioUnitGetParameterSelect:
    case kAudioUnitSetParameterSelect: {
        FakeUnit* unit = static_cast<FakeUnit*>(storage);
        const UInt32 id = ComponentParameterUInt32(params, 0);
        // Ids 32 and above are refused. The test that binds from id 40 relies on this to get a
        // failed read.
        if (id >= 32)
            return kAudioUnitErr_InvalidParameter;
        if (params->what == kAudioUnitGetParameterSelect)
        {
            *static_cast<AudioUnitParameterValue*>(ComponentParameterPointer(params, 3)) = unit->values[id];
            return noErr;
        }
        unit->values[id] = ComponentParameterFloat32(params, 3);
        ++unit->setCount;
        // Only ids covered by the bound input adapters notify. For example, id 5 fires adapter 5's
        // value-changed event, while the output ids 10 and 11 are stored silently because GetCount
        // is 10.
        if (unit->inputs != nullptr && static_cast<int32_t>(id) < unit->inputs->GetCount())
            unit->inputs->GetAdapter(static_cast<int32_t>(id)).NotifyValueChanged();
        return noErr;
    }
    default:
        return noErr;
    }
}

// One notification as the host-side listener saw it. Equality compares all three fields, so tests
// can compare whole event sequences.
struct HostEvent
{
    AudioUnitEventType type;
    AudioUnitParameterID id;
    float value;
    bool operator==(const HostEvent& other) const
    {
        return type == other.type && id == other.id && value == other.value;
    }
};

// Appends each event to the vector passed as userData, in arrival order. The vector has no
// locking, so the threaded test installs CountHostEvent instead.
void RecordHostEvent(void* userData, void*, const AudioUnitEvent* event, UInt64, AudioUnitParameterValue value)
{
    static_cast<std::vector<HostEvent>*>(userData)->push_back(
        {event->mEventType, event->mArgument.mParameter.mParameterID, value});
}

struct HostEventCounts
{
    std::atomic<int> begin{0};
    std::atomic<int> change{0};
    std::atomic<int> end{0};
};

// Tallies begin, change and end events in atomic counters and ignores every other event type, so
// events from two threads can be counted at once.
void CountHostEvent(void* userData, void*, const AudioUnitEvent* event, UInt64, AudioUnitParameterValue)
{
    HostEventCounts& counts = *static_cast<HostEventCounts*>(userData);
    switch (event->mEventType)
    {
    case kAudioUnitEvent_BeginParameterChangeGesture:
        ++counts.begin;
        break;
    case kAudioUnitEvent_ParameterValueChange:
        ++counts.change;
        break;
    case kAudioUnitEvent_EndParameterChangeGesture:
        ++counts.end;
        break;
    default:
        break;
    }
}

constexpr AudioUnitEventType kBegin = kAudioUnitEvent_BeginParameterChangeGesture;
constexpr AudioUnitEventType kChange = kAudioUnitEvent_ParameterValueChange;
constexpr AudioUnitEventType kEnd = kAudioUnitEvent_EndParameterChangeGesture;

class AUParamAdapter : public testing::Test
{
protected:
    void SetUp() override
    {
        const ComponentDescription description = {kAudioUnitType_MusicEffect, 0x54657374, 0x46727277, 0, 0};
        // Registers FakeUnitEntry and opens one instance. The listener installed next records
        // every host event into m_events.
        m_component = RegisterComponent(&description, &FakeUnitEntry);
        ASSERT_EQ(OpenAComponent(m_component, &m_unit), noErr);
        ASSERT_EQ(AudioUnitSetEventListener(m_unit, &RecordHostEvent, &m_events, nullptr), noErr);

        // Ten inputs, like the flanger's bypass plus nine; description i has the range
        // 0 .. 1 + i and the default i / 2.
        m_inputInfos.GetVector().SetCount(10);
        for (int i = 0; i < 10; ++i)
        {
            CParamInfo& info = m_inputInfos.GetVector().GetAt(i);
            info.SetMaxValue(1.0f + static_cast<float>(i));
            info.SetDefaultValue(0.5f * static_cast<float>(i));
        }
        m_outputInfos.GetVector().SetCount(2);
        // Inputs are numbered from id 0 and outputs from id 10, right after the ten inputs. The
        // numbering test checks this.
        m_inputs.Bind(m_unit, kAudioUnitScope_Global, 0, m_inputInfos, 0);
        m_outputs.Bind(m_unit, kAudioUnitScope_Global, 0, m_outputInfos, 10);
        // Set after Bind, so that FakeUnitEntry's notification finds adapters that are already
        // bound.
        Unit().inputs = &m_inputs;
    }

    void TearDown() override
    {
        // Closing runs the close selector, which deletes the FakeUnit.
        CloseComponent(m_unit);
        UnregisterComponent(m_component);
    }

    FakeUnit& Unit() { return *static_cast<FakeUnit*>(GetComponentInstanceStorage(m_unit)); }

    Component m_component = nullptr;
    AudioUnit m_unit = nullptr;
    std::vector<HostEvent> m_events;
    CParamInfos m_inputInfos;
    CParamInfos m_outputInfos;
    CAUParamsAdapter m_inputs;
    CConstAUParamsAdapter m_outputs;
};

} // namespace

TEST_F(AUParamAdapter, BindingNumbersInputsFromZeroAndOutputsAfterTheInputs)
{
    ASSERT_EQ(m_inputs.GetCount(), 10);
    ASSERT_EQ(m_outputs.GetCount(), 2);
    for (int32_t i = 0; i < 10; ++i)
    {
        EXPECT_EQ(m_inputs.GetAdapter(i).GetParameterID(), static_cast<AudioUnitParameterID>(i));
        EXPECT_EQ(&m_inputs.GetAt(i).GetInfo(), &m_inputInfos.GetAt(i));
        EXPECT_EQ(&m_inputs.GetAt(i).GetObjectInfo(),
                  static_cast<const Tavro::DataModel::IConstObjectInfo*>(&m_inputInfos.GetAt(i)));
    }
    EXPECT_EQ(m_outputs.GetAdapter(0).GetParameterID(), 10u);
    EXPECT_EQ(m_outputs.GetAdapter(1).GetParameterID(), 11u);
    EXPECT_EQ(&m_outputs.GetAt(1).GetInfo(), &m_outputInfos.GetAt(1));

    // Reads come from the unit's storage, for outputs as for inputs.
    Unit().values[3] = 2.5f;
    Unit().values[11] = -4.0f;
    EXPECT_EQ(m_inputs.GetAt(3).GetValue(), 2.5f);
    EXPECT_EQ(m_outputs.GetAt(1).GetValue(), -4.0f);
}

TEST_F(AUParamAdapter, SetValueClampsToTheDescriptionAndReplacesNonFiniteValues)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case
    {
        int32_t index; // range 0 .. 1 + index, default index / 2
        float value;
        float expected;
    };
    // Traced cases: index 4 has range 0 to 5, so 5.5 clamps to 5. NaN and both infinities give the
    // default instead, 1.0 for index 2 and 4.5 for index 9.
    const Case cases[] = {
        {0, 2.0f, 1.0f}, {0, -1.0f, 0.0f}, {0, 0.25f, 0.25f}, {4, 5.0f, 5.0f},  {4, 5.5f, 5.0f},
        {2, kNaN, 1.0f}, {2, kInf, 1.0f},  {2, -kInf, 1.0f},  {9, -kNaN, 4.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "parameter " << c.index << " value " << c.value);
        CRecordingListener changed;
        m_inputs.GetAt(c.index).GetValueChangedEvent().AddListener(&changed);
        // Pre-set to -99 so that a SetValue which wrote nothing to the unit would show up as a
        // mismatch.
        Unit().values[c.index] = -99.0f;
        m_inputs.GetAt(c.index).SetValue(c.value);
        EXPECT_EQ(Unit().values[c.index].load(), c.expected);
        EXPECT_EQ(m_inputs.GetAt(c.index).GetValue(), c.expected);
        // Once, from the unit's SetParameter: SetValue itself fires nothing.
        EXPECT_EQ(changed.GetCount(), 1);
        // Detached before `changed` leaves scope at the end of the iteration.
        m_inputs.GetAt(c.index).GetValueChangedEvent().DetachListener(&changed);
    }
    // Not captured: the host's listener heard nothing.
    EXPECT_TRUE(m_events.empty());
}

TEST_F(AUParamAdapter, AGestureReachesTheHostAsBeginValuesEnd)
{
    auto& param = m_inputs.GetAt(5);
    CRecordingListener begun;
    CRecordingListener ended;
    param.GetCaptureBeginEvent().AddListener(&begun);
    param.GetCaptureEndEvent().AddListener(&ended);

    param.SetValue(1.0f); // outside a gesture: only sets
    param.EndCapture();   // without a capture: nothing
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(ended.GetCount(), 0);

    // The second BeginCapture adds nothing: one begin event reaches the host, and the
    // capture-begin listener is called once. The second EndCapture likewise adds nothing.
    param.BeginCapture();
    param.BeginCapture();
    EXPECT_TRUE(param.IsCaptured());
    param.SetValue(2.0f);
    param.SetValue(9.0f); // clamped to 6 before the host hears it
    param.EndCapture();
    param.EndCapture();
    EXPECT_FALSE(param.IsCaptured());

    // Begin and end arrive with value 0. Each change carries the clamped value: index 5's maximum
    // is 6, so 9 arrives as 6.
    const std::vector<HostEvent> expected = {
        {kBegin, 5, 0.0f}, {kChange, 5, 2.0f}, {kChange, 5, 6.0f}, {kEnd, 5, 0.0f}};
    EXPECT_EQ(m_events, expected);
    EXPECT_EQ(begun.GetCount(), 1);
    EXPECT_EQ(ended.GetCount(), 1);
    param.GetCaptureBeginEvent().DetachListener(&begun);
    param.GetCaptureEndEvent().DetachListener(&ended);
}

TEST_F(AUParamAdapter, WithoutHostNotificationGesturesStillReachTheHost)
{
    CAUParamAdapter& adapter = m_inputs.GetAdapter(1);
    // With host notification off, the value change is not announced, but the gesture's begin and
    // end still are.
    adapter.SetNotifyHost(false);
    adapter.BeginCapture();
    adapter.SetValue(0.5f);
    adapter.EndCapture();
    EXPECT_EQ(Unit().values[1].load(), 0.5f);
    const std::vector<HostEvent> expected = {{kBegin, 1, 0.0f}, {kEnd, 1, 0.0f}};
    EXPECT_EQ(m_events, expected);

    adapter.SetNotifyHost(true);
    adapter.BeginCapture();
    adapter.SetValue(0.75f);
    adapter.EndCapture();
    // The two events from the first gesture plus begin, change and end make 5. The change is at
    // index 3.
    ASSERT_EQ(m_events.size(), 5u);
    EXPECT_EQ(m_events[3], (HostEvent{kChange, 1, 0.75f}));
}

TEST_F(AUParamAdapter, AUnitThatCannotAnswerReadsAsTheDefault)
{
    // The host refuses parameter 40 (out of the unit's store): the read falls back.
    CParamInfos infos;
    infos.GetVector().SetCount(1);
    infos.GetVector().GetAt(0).SetMaxValue(10.0f);
    infos.GetVector().GetAt(0).SetDefaultValue(3.0f);
    CAUParamsAdapter refused;
    // Bound from id 40, which the fake unit refuses, so GetValue falls back to the description's
    // default of 3.
    refused.Bind(m_unit, kAudioUnitScope_Global, 0, infos, 40);
    EXPECT_EQ(refused.GetAt(0).GetValue(), 3.0f);

    // An unbound adapter has a blank description and no unit: nothing happens, nothing breaks.
    CAUParamAdapter unbound;
    EXPECT_EQ(unbound.GetInfo().GetMaxValue(), 0.0f);
    EXPECT_EQ(unbound.GetValue(), 0.0f);
    unbound.BeginCapture();
    unbound.SetValue(1.0f);
    unbound.EndCapture();
    EXPECT_TRUE(m_events.empty());
    // Neither the reads nor the unbound adapter's calls made the unit accept a SetParameter.
    EXPECT_EQ(Unit().setCount.load(), 0);
}

TEST_F(AUParamAdapter, AGestureAndControllerValuesFromAnotherThreadStayInRange)
{
    // The GUI drags parameter 2 (range 0 .. 3) while MIDI input on the audio thread sets it
    // out of range and reads it back.
    HostEventCounts counts;
    // Two threads fire events here, so this listener only counts, with atomic counters.
    ASSERT_EQ(AudioUnitSetEventListener(m_unit, &CountHostEvent, &counts, nullptr), noErr);
    CAUParamAdapter& adapter = m_inputs.GetAdapter(2);
    constexpr int kRounds = 2000;
    std::atomic<int> outOfRange{0};
    std::thread gui([&] {
        for (int i = 0; i < kRounds; ++i)
        {
            adapter.BeginCapture();
            // i % 5 runs from 0 to 4, and 4 clamps to the maximum of 3.
            adapter.SetValue(static_cast<float>(i % 5));
            adapter.EndCapture();
        }
    });
    std::thread audio([&] {
        for (int i = 0; i < kRounds; ++i)
        {
            // -5 and 10 clamp to 0 and 3. Every value read back must stay within 0 to 3 even while
            // the GUI thread is writing.
            adapter.SetValue(i % 2 == 0 ? -5.0f : 10.0f);
            const float value = adapter.GetValue();
            if (value < 0.0f || value > 3.0f)
                ++outOfRange;
        }
    });
    gui.join();
    audio.join();
    EXPECT_EQ(outOfRange.load(), 0);
    EXPECT_EQ(counts.begin.load(), kRounds);
    EXPECT_EQ(counts.end.load(), kRounds);
    // Every edit of the gesture is announced; the controller's only when it lands inside one.
    EXPECT_GE(counts.change.load(), kRounds);
    // At most one announced change per gesture edit plus one per controller set, and each thread
    // makes kRounds of each.
    EXPECT_LE(counts.change.load(), 2 * kRounds);
    EXPECT_FALSE(adapter.IsCaptured());
}
