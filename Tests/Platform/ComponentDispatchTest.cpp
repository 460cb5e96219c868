// The Component Manager stand-in: opening and closing instances, the parameter blocks of
// every request, and parameter access before and after an instance's storage is set.
#include "Platform/AudioToolbox/AudioToolbox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

namespace {

// A unit with four global parameters whose constructor, like the plug-in's, reads and writes
// its own parameters through the Audio Unit calls before its storage is set.
class FakeUnit
{
public:
    // Units constructed minus units destroyed; TearDown requires 0, so every open, including a
    // failed one, must end with the unit deleted.
    static std::atomic<int> liveCount;
    // failOpenWith and storeBeforeFailing choose how the open request fails: before any unit is
    // made, or after it is made and stored.
    static OSStatus failOpenWith;                        // returned by the open request when not 0
    static bool storeBeforeFailing;                      // sets the storage before failing the open request
    // Each thread keeps its own copy: the request checks read it on the thread that made the call,
    // and the threads in InstancesOpenAndCallFromSeveralThreads never write to one shared copy.
    static thread_local ComponentParameters lastRequest; // of the calling thread

    // Entry stores the unit only after this constructor returns, so these calls reach the instance
    // while its storage is still unset; the results are kept for
    // ParameterCallsBeforeTheStorageIsSetFailCleanly.
    explicit FakeUnit(ComponentInstance instance) : m_instance(instance)
    {
        ++liveCount;
        // Every parameter starts at 0.25, the value the tests expect to read before any successful
        // set.
        for (auto& value : m_values)
            value.store(0.25f);
        // -1 is a marker that shows whether the failed get wrote anything.
        AudioUnitParameterValue value = -1.0f;
        getDuringConstruction = AudioUnitGetParameter(instance, 0, kAudioUnitScope_Global, 0, &value);
        valueReadDuringConstruction = value;
        // 0.9 would show up later if this early set had reached the unit.
        setDuringConstruction = AudioUnitSetParameter(instance, 0, kAudioUnitScope_Global, 0, 0.9f, 0);
    }
    // Records how a parameter call fares while the instance is being closed.
    ~FakeUnit()
    {
        AudioUnitParameterValue value = -1.0f;
        // The result goes into a static member because the object no longer exists when the test
        // reads it.
        getDuringDestruction = AudioUnitGetParameter(m_instance, 0, kAudioUnitScope_Global, 0, &value);
        --liveCount;
    }

    // The single entry point for every request; storage is what the instance has stored, which is
    // null during the open request.
    static OSStatus Entry(ComponentParameters* params, void* storage)
    {
        // The request is copied first, so even requests that fall to the default case can be
        // checked.
        lastRequest = *params;
        FakeUnit* unit = static_cast<FakeUnit*>(storage);
        switch (params->what)
        {
        case kComponentOpenSelect: {
            // The open request carries the new instance in slot 0.
            ComponentInstance instance = static_cast<ComponentInstance>(ComponentParameterPointer(params, 0));
            // The first failure path returns before any unit exists.
            if (failOpenWith != noErr && !storeBeforeFailing)
                return failOpenWith;
            // Otherwise the unit is made and stored, and failOpenWith is returned; when that is an
            // error, a stored unit exists that only a close request can delete.
            FakeUnit* made = new FakeUnit(instance);
            SetComponentInstanceStorage(instance, made);
            return failOpenWith;
        }
        case kComponentCloseSelect:
            // Deletes the unit, and the destructor runs its parameter call.
            delete unit;
            return noErr;
        case kComponentVersionSelect:
            // The version is returned as the status value, and GetComponentVersion hands it back.
            return 0x00010000;
        case kComponentCanDoSelect:
            // Slot 0 holds the selector being asked about; only the get-parameter selector is
            // reported as implemented.
            return ComponentParameterSInt32(params, 0) == kAudioUnitGetParameterSelect ? 1 : 0;
        case kAudioUnitGetParameterSelect:
            // The parameter slots are 0 id, 1 scope, 2 element and 3 the output pointer; the
            // element is not used.
            return unit->Get(ComponentParameterUInt32(params, 0), ComponentParameterUInt32(params, 1),
                             static_cast<AudioUnitParameterValue*>(ComponentParameterPointer(params, 3)));
        case kAudioUnitSetParameterSelect:
            // Slot 3 carries the new value as a float.
            return unit->Set(ComponentParameterUInt32(params, 0), ComponentParameterUInt32(params, 1),
                             ComponentParameterFloat32(params, 3));
        default:
            return noErr; // every other request: recorded in lastRequest only
        }
    }

    OSStatus Get(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitParameterValue* out) const
    {
        // The scope is checked before the id, so a bad scope reports InvalidScope whatever the id
        // is.
        if (scope != kAudioUnitScope_Global)
            return kAudioUnitErr_InvalidScope;
        if (id >= 4)
        {
            *out = 123.0f; // a unit scribbling before it fails must not reach the caller
            // ParametersRoundTripThroughTheUnit expects the caller's variable to keep 5.0 despite
            // the write above.
            return kAudioUnitErr_InvalidParameter;
        }
        *out = m_values[id].load();
        // The atomic load lets the concurrent set in InstancesOpenAndCallFromSeveralThreads run
        // without a lock.
        return noErr;
    }

    // The same checks as Get, so ids outside 0..3 are never stored.
    OSStatus Set(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitParameterValue value)
    {
        if (scope != kAudioUnitScope_Global)
            return kAudioUnitErr_InvalidScope;
        if (id >= 4)
            return kAudioUnitErr_InvalidParameter;
        m_values[id].store(value);
        return noErr;
    }

    // Per-unit results read by the test after the open has returned.
    OSStatus getDuringConstruction = noErr;
    OSStatus setDuringConstruction = noErr;
    AudioUnitParameterValue valueReadDuringConstruction = 0.0f;
    // Static, because the destructor's result has to outlive the object.
    static OSStatus getDuringDestruction;

private:
    // Kept so the destructor can call back through the instance.
    ComponentInstance m_instance;
    // The four global parameters, indexed by parameter id.
    std::atomic<AudioUnitParameterValue> m_values[4];
};

std::atomic<int> FakeUnit::liveCount{0};
OSStatus FakeUnit::failOpenWith = noErr;
bool FakeUnit::storeBeforeFailing = false;
thread_local ComponentParameters FakeUnit::lastRequest;
OSStatus FakeUnit::getDuringDestruction = noErr;

// Registers FakeUnit::Entry before each test and checks after each test that it unregisters with
// no unit left alive.
class ComponentDispatch : public testing::Test
{
protected:
    // Both failure switches are static, so they are reset here in case an earlier test left them
    // set.
    void SetUp() override
    {
        FakeUnit::failOpenWith = noErr;
        FakeUnit::storeBeforeFailing = false;
        // The fields are type, subtype, manufacturer, flags and mask.
        const ComponentDescription description = {kAudioUnitType_MusicEffect, AT_FOUR_CHAR_CODE('F', 'l', 'n', 'g'),
                                                  AT_FOUR_CHAR_CODE('F', 'r', 'r', 'w'), 0, 0};
        // Requests to instances of this component go to Entry.
        m_component = RegisterComponent(&description, &FakeUnit::Entry);
        ASSERT_NE(m_component, nullptr);
    }
    void TearDown() override
    {
        // Unregistering succeeds only when no instance is still open, as the validInstancesExist
        // check shows.
        EXPECT_EQ(UnregisterComponent(m_component), noErr);
        EXPECT_EQ(FakeUnit::liveCount.load(), 0);
    }

    Component m_component = nullptr;
};

} // namespace

TEST_F(ComponentDispatch, ParameterCallsBeforeTheStorageIsSetFailCleanly)
{
    ComponentInstance instance = nullptr;
    ASSERT_EQ(OpenAComponent(m_component, &instance), noErr);
    // After the open returns, the storage holds the unit that Entry made.
    FakeUnit* unit = static_cast<FakeUnit*>(GetComponentInstanceStorage(instance));
    ASSERT_NE(unit, nullptr);

    // The constructor's get and set were refused with badComponentInstance because the storage was
    // not yet set, and the value kept the -1 marker.
    EXPECT_EQ(unit->getDuringConstruction, badComponentInstance);
    EXPECT_EQ(unit->valueReadDuringConstruction, -1.0f); // left as it was
    EXPECT_EQ(unit->setDuringConstruction, badComponentInstance);

    // Once stored, the same calls reach the unit; the early set changed nothing.
    AudioUnitParameterValue value = -1.0f;
    EXPECT_EQ(AudioUnitGetParameter(instance, 0, kAudioUnitScope_Global, 0, &value), noErr);
    // 0.25 rather than 0.9, so the early set never reached the unit.
    EXPECT_EQ(value, 0.25f);

    EXPECT_EQ(CloseComponent(instance), noErr);
    // The get made from the destructor was refused too, because the instance no longer answers
    // once its close has started.
    EXPECT_EQ(FakeUnit::getDuringDestruction, badComponentInstance);
}

TEST_F(ComponentDispatch, ParametersRoundTripThroughTheUnit)
{
    ComponentInstance instance = nullptr;
    ASSERT_EQ(OpenAComponent(m_component, &instance), noErr);

    // Includes -0, a tiny value and the float maximum; memcmp is used because == treats -0.0f and
    // 0.0f as equal.
    const AudioUnitParameterValue values[] = {
        0.0f, -0.0f, 1.0f, 0.1f, -20.0f, 1e-30f, std::numeric_limits<float>::max()};
    for (AudioUnitParameterValue v : values)
    {
        // Parameter 2 is a global one, so every set should succeed.
        EXPECT_EQ(AudioUnitSetParameter(instance, 2, kAudioUnitScope_Global, 0, v, 0), noErr);
        AudioUnitParameterValue back = 7.0f;
        EXPECT_EQ(AudioUnitGetParameter(instance, 2, kAudioUnitScope_Global, 0, &back), noErr);
        EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << v; // bit for bit, -0 included
    }

    // The unit's failures reach the caller, and the value stays untouched.
    AudioUnitParameterValue untouched = 5.0f;
    // Id 9 is past the unit's four parameters; the unit wrote 123 before failing, yet the caller's
    // value stays 5.0.
    EXPECT_EQ(AudioUnitGetParameter(instance, 9, kAudioUnitScope_Global, 0, &untouched),
              kAudioUnitErr_InvalidParameter);
    EXPECT_EQ(untouched, 5.0f);
    EXPECT_EQ(AudioUnitGetParameter(instance, 0, kAudioUnitScope_Input, 0, &untouched), kAudioUnitErr_InvalidScope);
    EXPECT_EQ(AudioUnitSetParameter(instance, 9, kAudioUnitScope_Global, 0, 1.0f, 0), kAudioUnitErr_InvalidParameter);
    // A null output pointer is refused with kAudio_ParamError.
    EXPECT_EQ(AudioUnitGetParameter(instance, 0, kAudioUnitScope_Global, 0, nullptr), kAudio_ParamError);

    EXPECT_EQ(GetComponentVersion(instance), 0x00010000);
    EXPECT_EQ(ComponentFunctionImplemented(instance, kAudioUnitGetParameterSelect), 1);
    // Render is not among the selectors Entry reports as implemented.
    EXPECT_EQ(ComponentFunctionImplemented(instance, kAudioUnitRenderSelect), 0);

    AudioComponentDescription description = {};
    EXPECT_EQ(AudioComponentGetDescription(AudioComponentInstanceGetComponent(instance), &description), noErr);
    // The description reported back matches the one registered, with kAudioUnitType_MusicEffect
    // shown here as its four-character code in hex.
    EXPECT_EQ(description.componentType, 0x61756D66u); // 'aumf'
    EXPECT_EQ(description.componentManufacturer, AT_FOUR_CHAR_CODE('F', 'r', 'r', 'w'));

    // Unregistering while an instance is open is refused and the registration stays, so TearDown's
    // unregister after the close still succeeds.
    EXPECT_EQ(UnregisterComponent(m_component), validInstancesExist);
    EXPECT_EQ(CloseComponent(instance), noErr);
}

TEST_F(ComponentDispatch, EveryRequestCarriesItsArgumentsInOrder)
{
    ComponentInstance instance = nullptr;
    ASSERT_EQ(OpenAComponent(m_component, &instance), noErr);
    // Locals whose addresses should appear unchanged as slot values.
    UInt32 size = 0;
    Boolean writable = 0;
    int data = 0;
    AudioTimeStamp stamp = {};
    AudioBufferList buffers = {};
    AudioUnitRenderActionFlags flags = 0;
    AudioUnitParameterEvent event = {};
    const UInt8 sysex[] = {0xF0, 0xF7};
    // Unary + turns each lambda that captures nothing into a plain function pointer, which is then
    // cast to the callback type.
    auto listener = reinterpret_cast<AudioUnitPropertyListenerProc>(
        +[](void*, AudioUnit, AudioUnitPropertyID, AudioUnitScope, AudioUnitElement) {});
    auto notify = reinterpret_cast<AURenderCallback>(+[](void*, AudioUnitRenderActionFlags*, const AudioTimeStamp*,
                                                         UInt32, UInt32, AudioBufferList*) -> OSStatus { return 0; });
    // A float travels as its bit pattern in the slot, not as a converted integer.
    const long flt = 0x3F000000; // 0.5f
    // Turns a pointer into the long form the slots hold, so a slot can be compared directly.
    auto P = [](const void* p) { return static_cast<long>(reinterpret_cast<uintptr_t>(p)); };

    // Each case gives the call, the selector it should send, and the slot values in order.
    struct Case
    {
        const char* name;
        std::function<OSStatus()> call;
        SInt16 what;
        std::vector<long> slots;
    };
    // For example, GetProperty sends id 64000, scope 0, element 0, the data pointer and the size
    // pointer, while SetProperty sends its size of 16 by value; MIDIEvent sends status, data1,
    // data2 and the frame offset.
    const Case cases[] = {
        {"Initialize", [&] { return AudioUnitInitialize(instance); }, kAudioUnitInitializeSelect, {}},
        {"Uninitialize", [&] { return AudioUnitUninitialize(instance); }, kAudioUnitUninitializeSelect, {}},
        {"GetPropertyInfo",
         [&] { return AudioUnitGetPropertyInfo(instance, 31, 0, 0, &size, &writable); },
         kAudioUnitGetPropertyInfoSelect,
         {31, 0, 0, P(&size), P(&writable)}},
        {"GetProperty",
         [&] { return AudioUnitGetProperty(instance, 64000, 0, 0, &data, &size); },
         kAudioUnitGetPropertySelect,
         {64000, 0, 0, P(&data), P(&size)}},
        {"SetProperty",
         [&] { return AudioUnitSetProperty(instance, 48, 0, 0, &data, 16); },
         kAudioUnitSetPropertySelect,
         {48, 0, 0, P(&data), 16}},
        {"SetParameter",
         [&] { return AudioUnitSetParameter(instance, 3, 0, 0, 0.5f, 64); },
         kAudioUnitSetParameterSelect,
         {3, 0, 0, flt, 64}},
        {"Reset", [&] { return AudioUnitReset(instance, 1, 2); }, kAudioUnitResetSelect, {1, 2}},
        {"Render",
         [&] { return AudioUnitRender(instance, &flags, &stamp, 0, 256, &buffers); },
         kAudioUnitRenderSelect,
         {P(&flags), P(&stamp), 0, 256, P(&buffers)}},
        {"ScheduleParameters",
         [&] { return AudioUnitScheduleParameters(instance, &event, 1); },
         kAudioUnitScheduleParametersSelect,
         {P(&event), 1}},
        {"AddPropertyListener",
         [&] { return AudioUnitAddPropertyListener(instance, 36, listener, &data); },
         kAudioUnitAddPropertyListenerSelect,
         {36, P(reinterpret_cast<const void*>(listener)), P(&data)}},
        {"RemovePropertyListenerWithUserData",
         [&] { return AudioUnitRemovePropertyListenerWithUserData(instance, 36, listener, &data); },
         kAudioUnitRemovePropertyListenerWithUserDataSelect,
         {36, P(reinterpret_cast<const void*>(listener)), P(&data)}},
        {"AddRenderNotify",
         [&] { return AudioUnitAddRenderNotify(instance, notify, &data); },
         kAudioUnitAddRenderNotifySelect,
         {P(reinterpret_cast<const void*>(notify)), P(&data)}},
        {"RemoveRenderNotify",
         [&] { return AudioUnitRemoveRenderNotify(instance, notify, &data); },
         kAudioUnitRemoveRenderNotifySelect,
         {P(reinterpret_cast<const void*>(notify)), P(&data)}},
        {"MIDIEvent",
         [&] { return MusicDeviceMIDIEvent(instance, 0xB5, 7, 127, 12); },
         kMusicDeviceMIDIEventSelect,
         {0xB5, 7, 127, 12}},
        {"SysEx", [&] { return MusicDeviceSysEx(instance, sysex, 2); }, kMusicDeviceSysExSelect, {P(sysex), 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every call returns noErr: Entry's default case, or the unit's Set for the SetParameter
        // case.
        EXPECT_EQ(c.call(), noErr);
        const ComponentParameters& request = FakeUnit::lastRequest;
        EXPECT_EQ(request.what, c.what);
        // ASSERT rather than EXPECT, so the loop below never indexes past the slots that were
        // sent.
        ASSERT_EQ(ComponentParametersCount(&request), static_cast<int>(c.slots.size()));
        for (size_t i = 0; i < c.slots.size(); ++i)
            EXPECT_EQ(request.params[i], c.slots[i]) << "slot " << i;
    }

    // A render without flags still hands the unit somewhere to write them.
    EXPECT_EQ(AudioUnitRender(instance, nullptr, &stamp, 0, 1, &buffers), noErr);
    EXPECT_NE(ComponentParameterPointer(&FakeUnit::lastRequest, 0), nullptr);
    // A null time stamp or a null buffer list is refused with kAudio_ParamError.
    EXPECT_EQ(AudioUnitRender(instance, &flags, nullptr, 0, 1, &buffers), kAudio_ParamError);
    EXPECT_EQ(AudioUnitRender(instance, &flags, &stamp, 0, 1, nullptr), kAudio_ParamError);
    EXPECT_EQ(CloseComponent(instance), noErr);
}

TEST_F(ComponentDispatch, NullAndUnopenedInstancesAreRefused)
{
    AudioUnitParameterValue value = 3.0f;
    AudioTimeStamp stamp = {};
    AudioBufferList buffers = {};
    UInt32 size = 0;
    // A null instance is refused before anything is written, so value keeps 3.0.
    EXPECT_EQ(AudioUnitGetParameter(nullptr, 0, 0, 0, &value), badComponentInstance);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(AudioUnitSetParameter(nullptr, 0, 0, 0, 1.0f, 0), badComponentInstance);
    EXPECT_EQ(AudioUnitInitialize(nullptr), badComponentInstance);
    EXPECT_EQ(AudioUnitGetProperty(nullptr, 0, 0, 0, nullptr, &size), badComponentInstance);
    EXPECT_EQ(AudioUnitRender(nullptr, nullptr, &stamp, 0, 1, &buffers), badComponentInstance);
    EXPECT_EQ(MusicDeviceMIDIEvent(nullptr, 0xB0, 1, 2, 0), badComponentInstance);
    EXPECT_EQ(CloseComponent(nullptr), badComponentInstance);
    EXPECT_EQ(GetComponentInstanceStorage(nullptr), nullptr);
    // Setting storage on a null instance does nothing and must not crash.
    SetComponentInstanceStorage(nullptr, &value);
    EXPECT_EQ(AudioComponentInstanceGetComponent(nullptr), nullptr);
    EXPECT_EQ(RegisterComponent(nullptr, &FakeUnit::Entry), nullptr);
    EXPECT_EQ(UnregisterComponent(nullptr), invalidComponentID);

    // The instance is set to non-null first, so the check below shows the failed open clearing it.
    ComponentInstance instance = reinterpret_cast<ComponentInstance>(&value);
    EXPECT_EQ(OpenAComponent(nullptr, &instance), invalidComponentID);
    EXPECT_EQ(instance, nullptr);
    // A null pointer for the instance is refused with paramErr.
    EXPECT_EQ(OpenAComponent(m_component, nullptr), paramErr);

    // Open and close belong to OpenAComponent and CloseComponent.
    ASSERT_EQ(OpenAComponent(m_component, &instance), noErr);
    // Builds a close request by hand: the close selector with the instance in slot 0.
    ComponentParameters params;
    ComponentParametersInit(&params, kComponentCloseSelect);
    ComponentParametersAddPointer(&params, instance);
    // Sending it through CallComponentDispatch is refused with badComponentSelector, so the unit
    // is not deleted and the count stays 1.
    EXPECT_EQ(CallComponentDispatch(instance, &params), badComponentSelector);
    EXPECT_EQ(FakeUnit::liveCount.load(), 1);
    EXPECT_EQ(CloseComponent(instance), noErr);
}

TEST_F(ComponentDispatch, AFailedOpenLeavesNoInstance)
{
    // Both failure paths: one fails before the unit exists, the other after it is made and stored.
    const bool storeFirst[] = {false, true};
    for (bool store : storeFirst)
    {
        SCOPED_TRACE(store ? "stored before failing" : "failed before storing");
        FakeUnit::failOpenWith = kAudioUnitErr_InvalidElement;
        FakeUnit::storeBeforeFailing = store;
        // Any non-null value works here; it only has to show that the open clears it.
        ComponentInstance instance = reinterpret_cast<ComponentInstance>(this);
        // The open returns the unit's own error.
        EXPECT_EQ(OpenAComponent(m_component, &instance), kAudioUnitErr_InvalidElement);
        // The caller never receives an instance from a failed open, even when a unit was stored.
        EXPECT_EQ(instance, nullptr);
        // The half-made object got its close request.
        EXPECT_EQ(FakeUnit::liveCount.load(), 0);
    }
    FakeUnit::failOpenWith = noErr;
}

TEST_F(ComponentDispatch, InstancesOpenAndCallFromSeveralThreads)
{
    // Four instances of the same component are opened at the same time.
    constexpr int kThreads = 4;
    // Sized in advance and written one element per thread, so the threads need no lock.
    std::vector<ComponentInstance> instances(kThreads, nullptr);
    std::vector<OSStatus> statuses(kThreads, -1);
    std::vector<std::thread> threads;
    // Each thread captures t by value, because the loop variable changes.
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] { statuses[t] = OpenAComponent(m_component, &instances[t]); });
    for (std::thread& thread : threads)
        thread.join();
    // The first batch is already joined, so the vector can be emptied and reused for the reader
    // and writer.
    threads.clear();
    for (int t = 0; t < kThreads; ++t)
        ASSERT_EQ(statuses[t], noErr);

    // One writer and one reader per instance, without any lock in between.
    ComponentInstance shared = instances[0];
    // Set from the reader thread; it stays true only if every value read was one that was actually
    // written.
    std::atomic<bool> sawOnlyWrittenValues{true};
    // The writer alternates 0.5 and 1.0 for parameter 1.
    threads.emplace_back([shared] {
        for (int i = 0; i < 20000; ++i)
            AudioUnitSetParameter(shared, 1, kAudioUnitScope_Global, 0, (i % 2) ? 1.0f : 0.5f, 0);
    });
    // The reader may run before the first write, so the initial 0.25 is also an accepted value;
    // anything else would be a mixed or torn value.
    threads.emplace_back([shared, &sawOnlyWrittenValues] {
        for (int i = 0; i < 20000; ++i)
        {
            AudioUnitParameterValue v = 0;
            AudioUnitGetParameter(shared, 1, kAudioUnitScope_Global, 0, &v);
            if (v != 0.25f && v != 0.5f && v != 1.0f)
                sawOnlyWrittenValues = false;
        }
    });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_TRUE(sawOnlyWrittenValues.load());

    // Closing all four instances is what lets TearDown find liveCount at 0.
    for (ComponentInstance instance : instances)
        EXPECT_EQ(CloseComponent(instance), noErr);
}
