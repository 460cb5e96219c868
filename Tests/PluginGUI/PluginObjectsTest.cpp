// The plug-in objects bridge: which names a model gets for a flanger instance, with which
// sub-objects, what writing them does to the plug-in, and which commands hear of changes.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PluginGUITestSupport.h"
#include "Support/RecordingListener.h"
#include "Tavro/Audio/Plugin/GUI/PluginObjects.h"
#include "Tavro/Audio/Plugin/IMIDICCSetting.h"
#include "Tavro/Core/IRefreshTime.h"
#include "Tavro/DataModel/Objects/IConstParamInfo.h"

namespace Tavro::Tests {
namespace {

using Audio::Plugin::SkinModel::CreatePluginObjects;
namespace Types = SkinEngine::SkinModelTypes;

// A model filled by the bridge for a flanger instance.
class PluginObjects : public ::testing::Test
{
protected:
    // Builds the bridge's names into the fixture's model from the flanger's connections. A null
    // filter publishes every name, as the unfiltered test shows. Tests that count notifications
    // pass their own recording commands for the state, notified and MIDI-input slots.
    void Create(const SkinEngine::ISkinModelExposure* filter, Core::ICommand* state = nullptr,
                Core::ICommand* notified = nullptr, Core::ICommand* midiInput = nullptr)
    {
        CreatePluginObjects(m_flanger.connections, m_model.model, filter, state, notified, midiInput, nullptr);
    }
    // Every expectation compared with this is sorted first, so the names must come back in sorted
    // order for the equality checks to hold.
    std::vector<std::string> Ids() const { return ObjectIds(m_model.model); }
    Types::IParamObject& Param(const char* id)
    {
        // A missing id records a failure naming the id, then falls back to the model's unknown
        // param so the test goes on without dereferencing null.
        Types::IParamObject* param = Face<Types::IParamObject>(m_model.model, id);
        EXPECT_NE(nullptr, param) << id;
        return param != nullptr ? *param : m_model.model.GetUnknownParam();
    }
    Audio::Plugin::IMIDICCSetting& Mapping(int i) { return m_flanger.midi.GetInputCCSettings().GetAt(i); }

    // Declared before m_model, so the model is destroyed first, while the plug-in its objects were
    // built from still exists. The local pair in the no-MIDI test keeps the same order.
    CFlangerConnections m_flanger;
    CTestModel m_model;
};

// Each base name with the sub-objects of flags 7: the name, ".info" and ".default".
std::vector<std::string> WithFlags7(const std::vector<std::string>& bases)
{
    // For two bases this yields six ids, each base followed by its ".info" and ".default". Callers
    // sort the result before comparing.
    std::vector<std::string> ids;
    for (const std::string& base : bases)
        for (const char* suffix : {"", ".info", ".default"})
            ids.push_back(base + suffix);
    return ids;
}

TEST_F(PluginObjects, WithoutAFilterATenInputInstanceWithMIDIPublishesExactlyTheseNames)
{
    Create(nullptr);

    // Ten inputs, each with a ".paused" companion, give 20 bases. Two last-message names and five
    // names for each of ten mappings bring the total to 72 bases. Expanded by three, that is 216
    // names, plus the bare "midi.last_message" for 217.
    std::vector<std::string> bases;
    for (int i = 0; i < 10; ++i)
    {
        const std::string input = "dsp.input" + std::to_string(i);
        bases.push_back(input);
        bases.push_back(input + ".paused");
    }
    bases.push_back("midi.last_message.channel");
    bases.push_back("midi.last_message.cc");
    for (int i = 0; i < 10; ++i)
        for (const char* ending : {".channel", ".cc", ".min", ".max", ".enabled"})
            bases.push_back("midi.input" + std::to_string(i) + ending);
    std::vector<std::string> expected = WithFlags7(bases);
    // The last message's own object is published without ".info" or ".default", so it is added
    // outside WithFlags7.
    expected.push_back("midi.last_message");
    std::sort(expected.begin(), expected.end());

    EXPECT_EQ(expected, Ids());
    // An empty log shows no name clashed and nothing was warned about while building.
    EXPECT_EQ(0, m_model.log.GetEntryCount());
    // The info takes its name from the flanger's parameter 0 rather than from the id.
    EXPECT_STREQ("Bypass", Param("dsp.input0").GetInfo().GetName());
}

struct SWeightCase
{
    const char* what;
    // Ids the filter is built from. "expected" lists the names that must be published besides
    // "midi.last_message".
    std::vector<std::string> referenced;
    std::vector<std::string> expected;
};

class PluginObjectWeights : public PluginObjects, public ::testing::WithParamInterface<SWeightCase>
{
};

// The filter's weight of an id is the flags of its registration: only the referenced
// sub-objects exist. A name nothing refers to is not built, except the last message's object.
TEST_P(PluginObjectWeights, TheFilterDecidesWhichObjectsAndSubObjectsExist)
{
    // The exposure is built from exactly the referenced ids, so every other name weighs nothing
    // and is skipped.
    const auto filter = Filter(GetParam().referenced);
    Create(filter.get());
    std::vector<std::string> expected = GetParam().expected;
    expected.push_back("midi.last_message");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, Ids());
}

// "nothing" refers only to a name the bridge never makes. "no_index_ten" asks for index 10, one
// past the ten inputs and mappings, and for outputs the flanger lacks, so none of it is built.
INSTANTIATE_TEST_SUITE_P(
    Cases, PluginObjectWeights,
    ::testing::Values(
        SWeightCase{"nothing", {"window.opacity"}, {}}, SWeightCase{"only_max", {"dsp.input1.max"}, {"dsp.input1.max"}},
        SWeightCase{"the_id", {"dsp.input1"}, {"dsp.input1"}},
        SWeightCase{"info_and_min", {"dsp.input3.info", "dsp.input3.min"}, {"dsp.input3.info", "dsp.input3.min"}},
        SWeightCase{"companion_only", {"dsp.input2.paused"}, {"dsp.input2.paused"}},
        SWeightCase{"last_message_cc", {"midi.last_message.cc"}, {"midi.last_message.cc"}},
        SWeightCase{"mapping",
                    {"midi.input9.enabled", "midi.input9.enabled.info"},
                    {"midi.input9.enabled", "midi.input9.enabled.info"}},
        SWeightCase{"no_index_ten", {"dsp.input10", "midi.input10.cc", "dsp.output0", "midi.output0.cc"}, {}}),
    [](const ::testing::TestParamInfo<SWeightCase>& info) { return std::string(info.param.what); });

TEST_F(PluginObjects, OnlyTheMaxOfAnInputIsItsMaximumValue)
{
    const auto filter = Filter({"dsp.input1.max"});
    Create(filter.get());
    // The ".max" sub-object is a read-only param whose value is the range maximum of plug-in
    // parameter 1.
    Types::IConstParamObject* max = Face<Types::IConstParamObject>(m_model.model, "dsp.input1.max");
    ASSERT_NE(nullptr, max);
    EXPECT_EQ(20.0f, max->GetValue()) << "Gain's maximum";
}

TEST_F(PluginObjects, WithoutAMIDIControllerNoMIDINameAndWithoutInputsNothing)
{
    // Connections built without a MIDI controller: the ten inputs and their paused companions
    // remain, 20 bases times three names.
    CFlangerConnections noMIDI(false);
    CTestModel model; // goes before the plug-in it publishes
    CreatePluginObjects(noMIDI.connections, model.model, nullptr, nullptr, nullptr, nullptr, nullptr);
    const std::vector<std::string> ids = ObjectIds(model.model);
    EXPECT_EQ(60u, ids.size()) << "ten inputs and their companions, three names each";
    EXPECT_TRUE(std::none_of(ids.begin(), ids.end(), [](const std::string& id) { return id.rfind("midi.", 0) == 0; }));

    CTestModel other;
    // Default connections with nothing set publish no names at all, not even "midi.last_message".
    Audio::Plugin::CGUIConnections unconnected;
    CreatePluginObjects(unconnected, other.model, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(ObjectIds(other.model).empty());
}

struct SWriteCase
{
    const char* id;
    float written;
    const char* infoName;
    // Reads back, from the plug-in itself, the value the write stored, so the check sees what
    // reached the plug-in and not the object's cache.
    std::function<float(CFlangerConnections&)> stored;
    float expected;
};

class PluginObjectWrites : public PluginObjects, public ::testing::WithParamInterface<SWriteCase>
{
};

// Integers truncate, any non-zero value is true, floats pass; the infos are named after the
// plug-in parameter.
TEST_P(PluginObjectWrites, AWriteReachesThePlugInConvertedAndTheInfoNamesTheParameter)
{
    const SWriteCase& c = GetParam();
    Create(nullptr);
    Types::IParamObject& object = Param(c.id);
    EXPECT_STREQ(c.infoName, object.GetInfo().GetName());
    object.SetValue(c.written);
    // For example, 3.7 written to a channel is read back as 3, and 0.5 written to "enabled" reads
    // back as enabled.
    EXPECT_EQ(c.expected, c.stored(m_flanger));
}

float Channel(CFlangerConnections& f, int i)
{
    // Converted to float so every case can compare through the same float "expected" field.
    return static_cast<float>(f.midi.GetInputCCSettings().GetAt(i).GetChannel());
}

// Cases are named by index, as several share an id. The two channel writes show truncation (3.7 to
// 3) and zero kept as zero. The cc write 7.9 stores 7, min and max pass floats unchanged, and
// "dsp.input1" writes the Gain parameter directly.
INSTANTIATE_TEST_SUITE_P(
    Cases, PluginObjectWrites,
    ::testing::Values(SWriteCase{"midi.input1.channel", 3.7f, "Gain Channel",
                                 [](CFlangerConnections& f) { return Channel(f, 1); }, 3.0f},
                      SWriteCase{"midi.input1.channel", 0.0f, "Gain Channel",
                                 [](CFlangerConnections& f) { return Channel(f, 1); }, 0.0f},
                      SWriteCase{"midi.input2.cc", 7.9f, "Dry CC",
                                 [](CFlangerConnections& f) {
                                     return static_cast<float>(f.midi.GetInputCCSettings().GetAt(2).GetNumber());
                                 },
                                 7.0f},
                      SWriteCase{"midi.input1.enabled", 0.5f, "Gain Enabled",
                                 [](CFlangerConnections& f) {
                                     return f.midi.GetInputCCSettings().GetAt(1).IsEnabled() ? 1.0f : 0.0f;
                                 },
                                 1.0f},
                      SWriteCase{"midi.input1.max", 12.5f, "Gain max",
                                 [](CFlangerConnections& f) { return f.midi.GetInputCCSettings().GetAt(1).GetMax(); },
                                 12.5f},
                      SWriteCase{"midi.input1.min", -3.25f, "Gain min",
                                 [](CFlangerConnections& f) { return f.midi.GetInputCCSettings().GetAt(1).GetMin(); },
                                 -3.25f},
                      SWriteCase{"dsp.input1", 6.0f, "Gain",
                                 [](CFlangerConnections& f) { return f.params.Param(1).GetValue(); }, 6.0f}),
    [](const ::testing::TestParamInfo<SWriteCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(PluginObjects, InfosOfTheMIDINamesCarryTheirRangesAndTheParametersOwnUnit)
{
    Create(nullptr);
    struct SRange
    {
        const char* id;
        int type;
        float minValue;
        float maxValue;
        float defaultValue;
    };
    // The types match the write cases: 1 on the names whose writes truncate, 0 on the on/off
    // names, 2 on max. The last message's channel runs 1..16, while a mapping's channel runs 0..16
    // with default 0. Mapping 1's cc defaults to 65.
    const SRange ranges[] = {
        {"midi.last_message.channel", 1, 1.0f, 16.0f, 1.0f}, {"midi.last_message.cc", 1, 0.0f, 127.0f, 0.0f},
        {"midi.input1.channel", 1, 0.0f, 16.0f, 0.0f},       {"midi.input1.cc", 1, 0.0f, 127.0f, 65.0f},
        {"midi.input1.enabled", 0, 0.0f, 1.0f, 0.0f},        {"midi.input1.max", 2, -20.0f, 20.0f, 0.0f},
        {"dsp.input1.paused", 0, 0.0f, 1.0f, 0.0f},
    };
    for (const SRange& r : ranges)
    {
        SCOPED_TRACE(r.id);
        Types::IConstParamObject* object = Face<Types::IConstParamObject>(m_model.model, r.id);
        ASSERT_NE(nullptr, object);
        const DataModel::Objects::IConstParamInfo& info = object->GetInfo();
        EXPECT_EQ(r.type, info.GetType());
        EXPECT_EQ(r.minValue, info.GetMinValue());
        EXPECT_EQ(r.maxValue, info.GetMaxValue());
        EXPECT_EQ(r.defaultValue, info.GetDefaultValue());
    }
    // A mapping's max shares its parameter's unit, so a skin can label both alike.
    EXPECT_STREQ(Param("dsp.input1").GetInfo().GetUnit(), Param("midi.input1.max").GetInfo().GetUnit());
    Runtime::IDynamicObject* lastMessage = m_model.model.GetObjects().Find("midi.last_message");
    ASSERT_NE(nullptr, lastMessage);
    // The refresh interface is fetched from the dynamic object by its GUID; the last message
    // reports a refresh time of 50.
    auto* refresh = static_cast<Core::IRefreshTime*>(lastMessage->GetObject(Core::IRefreshTime::GUID));
    ASSERT_NE(nullptr, refresh);
    EXPECT_EQ(50, refresh->GetRefreshTime());
}

// Only the companion is referenced: the proxy is not published, yet lives (in the model's
// destroy list) under its companion, which pauses it, and its commands still run.
TEST_F(PluginObjects, ACompanionOnlyReferenceBuildsTheCompanionOnALivingProxy)
{
    const auto filter = Filter({"dsp.input2.paused"});
    CRecordingListener state;
    Create(filter.get(), &state);
    Types::IParamObject& paused = Param("dsp.input2.paused");
    // Only the companion was referenced, so the proxy itself is absent from the published names.
    EXPECT_EQ(nullptr, m_model.model.GetObjects().Find("dsp.input2"));

    paused.SetValue(1.0f);
    EXPECT_EQ(1.0f, paused.GetValue());
    // A change made in the plug-in while the proxy is paused is held back: the tick that follows
    // tells the state command nothing.
    m_flanger.params.Param(2).SetValue(3.0f);
    m_model.timers.Tick();
    EXPECT_EQ(0, state.GetCount()) << "a paused proxy publishes nothing";

    // Unpausing and ticking delivers the held change exactly once.
    paused.SetValue(0.0f);
    m_model.timers.Tick();
    EXPECT_EQ(1, state.GetCount()) << "the latched change is published once the pause ends";
    // The recording listener is local to this test, so the objects that call it are cleared before
    // it is destroyed.
    m_model.model.Clear();
}

// A parameter of type 3 tells the state-changed command of its changes, not the notified one;
// the MIDI mappings tell all three of theirs.
TEST_F(PluginObjects, CommandsHearOfTheChangesTheyConcern)
{
    // Parameter 3 becomes type 3, so its writes reach only the state-changed command.
    m_flanger.params.Param(3).GetParamInfo().SetType(3);
    CRecordingListener state, notified, midiInput;
    Create(nullptr, &state, &notified, &midiInput);

    // An ordinary parameter write tells both the state and the notified commands once.
    Param("dsp.input1").SetValue(5.0f);
    EXPECT_EQ(1, state.GetCount());
    EXPECT_EQ(1, notified.GetCount());
    Param("dsp.input3").SetValue(Param("dsp.input3").GetInfo().GetMaxValue());
    EXPECT_EQ(2, state.GetCount());
    EXPECT_EQ(1, notified.GetCount());
    EXPECT_EQ(0, midiInput.GetCount());

    // A mapping write raises all three counts by one.
    Param("midi.input4.cc").SetValue(12.0f);
    EXPECT_EQ(3, state.GetCount());
    EXPECT_EQ(2, notified.GetCount());
    EXPECT_EQ(1, midiInput.GetCount());

    // A change made in the plug-in reaches the commands at the model's next tick (the
    // mapping's other names hear of its change at the first one).
    m_model.timers.Tick();
    const int before = state.GetCount();
    m_flanger.params.Param(1).SetValue(-4.0f);
    // The plug-in change is not pushed at once; it waits for the model's next tick.
    EXPECT_EQ(before, state.GetCount());
    m_model.timers.Tick();
    EXPECT_EQ(before + 1, state.GetCount());
    // After the tick the published object reads the plug-in's new value.
    EXPECT_EQ(-4.0f, Param("dsp.input1").GetValue());
}

// A name the model already holds keeps its first object; the bridge warns and goes on.
TEST_F(PluginObjects, ANameAlreadyTakenKeepsItsFirstObjectWithAWarning)
{
    auto* own = new DataModel::Objects::CCaptureParam();
    // The name is taken before the bridge runs, so the bridge's "dsp.input1" meets a clash.
    ASSERT_TRUE(m_model.model.AddParam("dsp.input1", own, 1, 1));
    Create(nullptr);
    EXPECT_EQ(own, Face<Types::IParamObject>(m_model.model, "dsp.input1"));
    EXPECT_EQ(0, m_model.log.CountKind(Core::IMessageLog::eError));
    // Exactly one warning and no error: the clash is reported as a warning only.
    ASSERT_EQ(1, m_model.log.CountKind(Core::IMessageLog::eWarning));
    EXPECT_STREQ("'dsp.input1' : this object identifier already exists, the first one is kept.",
                 m_model.log.GetEntry(0).text.GetString());
    EXPECT_NE(nullptr, Face<Types::IParamObject>(m_model.model, "dsp.input2")) << "the bridge went on";
}

// Read-only output parameters of a plug-in that has them (the flanger has none).
class COutputs : public Audio::Plugin::IPluginGUIConnections::COutputParams
{
public:
    COutputs()
    {
        m_param.GetParamInfo().CopyFrom(
            DataModel::Objects::CParamInfo(2, "Level", "dB", "", nullptr, true, -60.0f, 0.0f, -60.0f));
    }
    // A single output, so GetAt ignores its index and always returns the same parameter.
    int32_t GetCount() const override { return 1; }
    const Audio::Plugin::IPluginGUIConnections::COutputParam& GetAt(int32_t) const override { return m_param; }

private:
    // Holds the info set in the constructor, named "Level" with unit "dB".
    DataModel::Objects::CCaptureParam m_param;
};

// An output's paused companion has a name of its own, so a skin may name both.
TEST_F(PluginObjects, AnOutputAndItsPausedCompanionAreTwoNames)
{
    COutputs outputs;
    m_flanger.connections.SetOutputParams(&outputs);
    // Both the output and its companion are referenced, and the empty log below shows neither
    // clashed with the other.
    const auto filter = Filter({"dsp.output0", "dsp.output0.paused"});
    Create(filter.get());
    EXPECT_EQ(0, m_model.log.GetEntryCount());
    ASSERT_NE(nullptr, Face<Types::IConstParamObject>(m_model.model, "dsp.output0"));
    EXPECT_STREQ("Level", Face<Types::IConstParamObject>(m_model.model, "dsp.output0")->GetInfo().GetName());
    Types::IParamObject& paused = Param("dsp.output0.paused");
    // Unlike the output's info, which takes the parameter's name "Level", the companion's info is
    // named after its own id.
    EXPECT_STREQ("dsp.output0.paused", paused.GetInfo().GetName());
    paused.SetValue(1.0f);
    EXPECT_EQ(1.0f, paused.GetValue());
    m_model.model.Clear(); // before the outputs go
}

} // namespace
} // namespace Tavro::Tests
