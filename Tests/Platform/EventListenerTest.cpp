// AUEventListenerNotify: a unit's gestures and value changes reach the listener its host
// set on the instance, in order, and nowhere else.
#include "Platform/AudioToolbox/AudioToolbox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// A unit whose parameter 5 always reads 0.75.
OSStatus ConstantUnitEntry(ComponentParameters* params, void* storage)
{
    // Every instance shares this one object, and its address serves as the instance storage. The
    // get-parameter branch compares the storage it receives against this address.
    static int object;
    switch (params->what)
    {
    case kComponentOpenSelect:
        // Opening stores this object's address as the instance storage. A later get-parameter call
        // with any other storage is refused with InvalidParameter.
        SetComponentInstanceStorage(static_cast<ComponentInstance>(ComponentParameterPointer(params, 0)), &object);
        return noErr;
    case kAudioUnitGetParameterSelect:
        // Only parameter 5 on an instance opened here answers. Any other id or storage returns
        // InvalidParameter. Argument 3 is where the value is written.
        if (storage != &object || ComponentParameterUInt32(params, 0) != 5)
            return kAudioUnitErr_InvalidParameter;
        *static_cast<AudioUnitParameterValue*>(ComponentParameterPointer(params, 3)) = 0.75f;
        return noErr;
    default:
        // Every other selector, closing included, succeeds and does nothing.
        return noErr;
    }
}

// Copies the arguments of one callback so the test can check them after the notify call has
// returned. The event is held by value, not as the pointer the callback got.
struct Received
{
    void* object;
    AudioUnitEvent event;
    AudioUnitParameterValue value;
};

struct Log
{
    std::vector<Received> entries;
    // The counter is atomic because Count runs on the notifier thread while the main thread polls
    // it. The entries vector has no lock and is only filled in single-threaded tests.
    std::atomic<int> count{0};
};

// Appends one copy per call, in arrival order. The time-stamp argument is ignored.
void Record(void* userData, void* object, const AudioUnitEvent* event, UInt64, AudioUnitParameterValue value)
{
    Log* log = static_cast<Log*>(userData);
    log->entries.push_back({object, *event, value});
}

void Count(void* userData, void*, const AudioUnitEvent*, UInt64, AudioUnitParameterValue)
{
    ++static_cast<Log*>(userData)->count;
}

// Zeroing first leaves the unused bytes of the argument union at 0. The parameter is always global
// scope, element 0.
AudioUnitEvent ParameterEvent(AudioUnit unit, AudioUnitEventType type, AudioUnitParameterID id)
{
    AudioUnitEvent event = {};
    event.mEventType = type;
    event.mArgument.mParameter = {unit, id, kAudioUnitScope_Global, 0};
    return event;
}

class EventListener : public testing::Test
{
protected:
    void SetUp() override
    {
        // The five fields are type, subtype 1, manufacturer 2, and flags and mask both 0.
        const ComponentDescription description = {kAudioUnitType_MusicEffect, 1, 2, 0, 0};
        m_component = RegisterComponent(&description, &ConstantUnitEntry);
        // Two instances of the same component let a test show that a notification about one unit
        // reaches only that unit's listener.
        ASSERT_EQ(OpenAComponent(m_component, &m_first), noErr);
        ASSERT_EQ(OpenAComponent(m_component, &m_second), noErr);
    }
    void TearDown() override
    {
        CloseComponent(m_first);
        CloseComponent(m_second);
        UnregisterComponent(m_component);
    }

    Component m_component = nullptr;
    AudioUnit m_first = nullptr;
    AudioUnit m_second = nullptr;
};

} // namespace

TEST_F(EventListener, AGestureReachesTheUnitsOwnListenerInOrder)
{
    Log first;
    Log second;
    // Each instance gets its own listener and its own log. The last argument is null, so no
    // listener reference is returned.
    ASSERT_EQ(AudioUnitSetEventListener(m_first, &Record, &first, nullptr), noErr);
    ASSERT_EQ(AudioUnitSetEventListener(m_second, &Record, &second, nullptr), noErr);

    // Only the variable's address is used. It goes in as the notify object and must come out
    // unchanged as Record's object argument.
    int sender;
    const AudioUnitEventType sequence[] = {kAudioUnitEvent_BeginParameterChangeGesture,
                                           kAudioUnitEvent_ParameterValueChange, kAudioUnitEvent_ParameterValueChange,
                                           kAudioUnitEvent_EndParameterChangeGesture};
    for (AudioUnitEventType type : sequence)
    {
        const AudioUnitEvent event = ParameterEvent(m_first, type, 5);
        // A null listener reference as the sender excludes no listener from delivery.
        EXPECT_EQ(AUEventListenerNotify(nullptr, &sender, &event), noErr);
    }

    // All four events about the first unit arrive at the first unit's listener, in sending order,
    // and none arrive at the second.
    ASSERT_EQ(first.entries.size(), 4u);
    EXPECT_TRUE(second.entries.empty());
    for (size_t i = 0; i < 4; ++i)
    {
        const Received& r = first.entries[i];
        EXPECT_EQ(r.event.mEventType, sequence[i]);
        EXPECT_EQ(r.event.mArgument.mParameter.mAudioUnit, m_first);
        EXPECT_EQ(r.event.mArgument.mParameter.mParameterID, 5u);
        EXPECT_EQ(r.object, &sender);
        // A value change carries the value read back from the unit; gestures carry 0.
        EXPECT_EQ(r.value, sequence[i] == kAudioUnitEvent_ParameterValueChange ? 0.75f : 0.0f);
    }

    // A parameter notification on the second unit reaches that unit's listener as a
    // ParameterValueChange event.
    const AudioUnitParameter parameter = {m_second, 5, kAudioUnitScope_Global, 0};
    EXPECT_EQ(AUParameterListenerNotify(nullptr, nullptr, &parameter), noErr);
    ASSERT_EQ(second.entries.size(), 1u);
    EXPECT_EQ(second.entries[0].event.mEventType, kAudioUnitEvent_ParameterValueChange);

    // Property events use the mProperty member of the argument union. 36 is simply an id checked
    // to arrive intact.
    AudioUnitEvent property = {};
    property.mEventType = kAudioUnitEvent_PropertyChange;
    property.mArgument.mProperty = {m_second, 36, kAudioUnitScope_Global, 0};
    EXPECT_EQ(AUEventListenerNotify(nullptr, nullptr, &property), noErr);
    ASSERT_EQ(second.entries.size(), 2u);
    EXPECT_EQ(second.entries[1].event.mArgument.mProperty.mPropertyID, 36u);
}

TEST_F(EventListener, NoListenerSenderOrBadEvent)
{
    const AudioUnitEvent event = ParameterEvent(m_first, kAudioUnitEvent_BeginParameterChangeGesture, 0);
    EXPECT_EQ(AUEventListenerNotify(nullptr, nullptr, &event), noErr); // nobody listening
    EXPECT_EQ(AUEventListenerNotify(nullptr, nullptr, nullptr), kAudio_ParamError);
    const AudioUnitEvent noUnit = ParameterEvent(nullptr, kAudioUnitEvent_ParameterValueChange, 0);
    // An event whose unit is null is refused rather than delivered to nobody.
    EXPECT_EQ(AUEventListenerNotify(nullptr, nullptr, &noUnit), kAudio_ParamError);
    EXPECT_EQ(AUParameterListenerNotify(nullptr, nullptr, nullptr), kAudio_ParamError);
    EXPECT_EQ(AudioUnitSetEventListener(nullptr, &Record, nullptr, nullptr), kAudio_ParamError);

    // The sending listener does not hear its own notification.
    Log log;
    AUEventListenerRef self = nullptr;
    // The out argument receives a reference to the new listener. Passing that reference as the
    // sender at the next line suppresses delivery to that listener.
    ASSERT_EQ(AudioUnitSetEventListener(m_first, &Record, &log, &self), noErr);
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(AUEventListenerNotify(self, nullptr, &event), noErr);
    EXPECT_TRUE(log.entries.empty());

    // Replacing and removing the listener.
    Log replacement;
    // Installing a new listener replaces the old one. The reference held in self then names
    // nothing current, so a notification sent with it as the sender still reaches the replacement.
    ASSERT_EQ(AudioUnitSetEventListener(m_first, &Record, &replacement, nullptr), noErr);
    AUEventListenerNotify(self, nullptr, &event); // the old reference no longer matches
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(replacement.entries.size(), 1u);
    AUEventListenerRef removed = self;
    // A null procedure removes the listener, and the in/out reference is set to null. Afterwards a
    // notification reaches nobody, so the replacement's count stays at 1.
    ASSERT_EQ(AudioUnitSetEventListener(m_first, nullptr, nullptr, &removed), noErr);
    EXPECT_EQ(removed, nullptr);
    AUEventListenerNotify(nullptr, nullptr, &event);
    EXPECT_EQ(replacement.entries.size(), 1u);
}

TEST_F(EventListener, ListenersCanBeReplacedWhileNotificationsRun)
{
    Log a;
    Log b;
    ASSERT_EQ(AudioUnitSetEventListener(m_first, &Count, &a, nullptr), noErr);
    std::atomic<bool> stop{false};
    // Sends value changes for the first unit as fast as possible until stop is set.
    std::thread notifier([this, &stop] {
        const AudioUnitEvent event = ParameterEvent(m_first, kAudioUnitEvent_ParameterValueChange, 5);
        while (!stop.load())
            AUEventListenerNotify(nullptr, nullptr, &event);
    });
    // Waiting for the first delivery ensures the notifier is running before the replacements
    // start.
    while (a.count.load() == 0)
        std::this_thread::yield();
    // Alternates b (even i) and a (odd i) 2000 times while notifications run. The last pass, i =
    // 1999, installs a.
    for (int i = 0; i < 2000; ++i)
        AudioUnitSetEventListener(m_first, &Count, (i % 2) ? &a : &b, nullptr);
    // Notifications go on reaching whichever listener is current.
    Log last;
    AudioUnitSetEventListener(m_first, &Count, &last, nullptr);
    // A count on the newly installed listener shows delivery follows the current listener.
    while (last.count.load() == 0)
        std::this_thread::yield();
    stop = true;
    notifier.join();
    // With the thread joined and last installed, one more notification must add nothing to a or b.
    const int before = a.count.load() + b.count.load();
    const AudioUnitEvent event = ParameterEvent(m_first, kAudioUnitEvent_ParameterValueChange, 5);
    AUEventListenerNotify(nullptr, nullptr, &event);
    EXPECT_EQ(a.count.load() + b.count.load(), before);
}
