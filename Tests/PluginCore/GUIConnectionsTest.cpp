// The connections record: fifteen null pointers when new; Assign copies every getter of any
// implementation, each into its own slot; Clear empties it again.

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "Tavro/Audio/Plugin/CGUIConnections.h"

namespace Tavro::Tests {
namespace {

using Audio::Plugin::CGUIConnections;
using Audio::Plugin::IPluginGUIConnections;

// Distinct addresses that stand for the objects of an instance; never dereferenced.
alignas(16) char g_objects[15][16];

// Each index picks one 16-byte row of g_objects, so indices 0 to 14 give fifteen distinct
// addresses; the cast pointer is only compared, never read through.
template <class T>
T* Slot(int index)
{
    return reinterpret_cast<T*>(&g_objects[index][0]);
}

// Every getter's pointer, as addresses in getter order.
std::vector<const void*> Getters(const IPluginGUIConnections& c)
{
    // The order here matches the order of the setters in the test, so element i of the vector
    // belongs to slot i; each pointer converts to const void* so that pointers of different types
    // can sit in one vector.
    return {c.GetProductInfo(),
            c.GetProcessInfo(),
            c.GetInputParams(),
            c.GetOutputParams(),
            c.GetOutputCurves(),
            c.GetPluginModel(),
            c.GetPluginState(),
            c.GetHistory(),
            c.GetMIDIController(),
            c.GetGlobalSettings(),
            c.GetMIDIInputUseDefaults(),
            c.GetMIDIOutputUseDefaults(),
            c.GetAutomationOutputUseDefaults(),
            c.GetPresets(),
            c.GetDataPath()};
}

TEST(GUIConnectionsTest, AssignCopiesEveryGetterAndClearEmptiesTheRecord)
{
    CGUIConnections source;
    // A record that has just been built returns null from every getter.
    for (const void* pointer : Getters(source))
        EXPECT_EQ(nullptr, pointer);

    // Setter k receives slot k, so a record that stores a pointer under the wrong getter shows up
    // as a mismatch at that position.
    source.SetProductInfo(Slot<const DataModel::Objects::IConstProductInfo>(0));
    source.SetProcessInfo(Slot<const Audio::DSP::IProcessInfo>(1));
    source.SetInputParams(Slot<IPluginGUIConnections::CInputParams>(2));
    source.SetOutputParams(Slot<const IPluginGUIConnections::COutputParams>(3));
    source.SetOutputCurves(Slot<const IPluginGUIConnections::COutputCurves>(4));
    source.SetPluginModel(Slot<Audio::Plugin::IAudioPluginModel>(5));
    source.SetPluginState(Slot<Serialization::ISerializable>(6));
    source.SetHistory(Slot<Serialization::IHistoryManager>(7));
    source.SetMIDIController(Slot<Audio::Plugin::IMIDIController>(8));
    source.SetGlobalSettings(Slot<Audio::Plugin::IAudioPluginDefaultSettings>(9));
    source.SetMIDIInputUseDefaults(Slot<DataModel::CBool>(10));
    source.SetMIDIOutputUseDefaults(Slot<DataModel::CBool>(11));
    source.SetAutomationOutputUseDefaults(Slot<DataModel::CBool>(12));
    source.SetPresets(Slot<IPluginGUIConnections::CPresets>(13));
    source.SetDataPath(Slot<const Audio::Plugin::IAudioPluginDataPath>(14));

    const std::vector<const void*> expected = Getters(source);
    // The message is one-based: a wrong pointer from GetProcessInfo reports "getter 2".
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(&g_objects[i][0], expected[i]) << "getter " << i + 1;

    CGUIConnections assigned;
    // The source holds fifteen distinct pointers, none null, so comparing whole vectors catches a
    // slot that was dropped, swapped with another or left null by Assign.
    assigned.Assign(source);
    EXPECT_EQ(expected, Getters(assigned));
    const CGUIConnections copied(assigned);
    EXPECT_EQ(expected, Getters(copied));

    // Clearing the assigned record must leave the copy unchanged. This shows the copy constructor
    // gave it slots of its own rather than a reference to the record it was copied from.
    assigned.Clear();
    for (const void* pointer : Getters(assigned))
        EXPECT_EQ(nullptr, pointer);
    EXPECT_EQ(expected, Getters(copied)) << "copies are independent";
}

} // namespace
} // namespace Tavro::Tests
