// The last received control change and the timer proxy through which the GUI observes it.
#include "Tavro/Audio/Plugin/CConstMIDICCMessageTimerProxy.h"
#include "Tavro/Audio/Plugin/CMIDICCMessage.h"
#include "Support/ManualTimerProvider.h"
#include "Support/RecordingListener.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using Tavro::Audio::Plugin::CConstMIDICCMessageTimerProxy;
using Tavro::Audio::Plugin::CMIDICCMessage;
using Tavro::Testing::ManualTimerProvider;
using Tavro::Tests::CRecordingListener;

namespace {

// The listener is attached in SetUp and detached in TearDown, before either member is destroyed,
// so the message's event never keeps a pointer to a destroyed listener.
class MIDICCMessage : public ::testing::Test
{
protected:
    void SetUp() override { m_message.GetChangedEvent().AddListener(&m_listener); }
    void TearDown() override { m_message.GetChangedEvent().DetachListener(&m_listener); }

    CMIDICCMessage m_message;
    CRecordingListener m_listener;
};

TEST_F(MIDICCMessage, SettersNotifyOnlyOnAChange)
{
    EXPECT_EQ(0, m_message.GetChannel());
    EXPECT_EQ(0, m_message.GetNumber());
    EXPECT_EQ(0, m_message.GetValue());
    // Setting each value to the zero it already holds raises no notification.
    m_message.SetChannel(0);
    m_message.SetNumber(0);
    m_message.SetValue(0);
    EXPECT_EQ(0, m_listener.GetCount());
    m_message.SetChannel(3);
    m_message.SetNumber(7);
    m_message.SetValue(127);
    // Each setter that changes its value notifies once, making three.
    EXPECT_EQ(3, m_listener.GetCount());
    EXPECT_EQ(3, m_message.GetChannel());
    EXPECT_EQ(7, m_message.GetNumber());
    EXPECT_EQ(127, m_message.GetValue());
}

TEST_F(MIDICCMessage, CopyFromNotifiesOnceForAChangeOrWhenForced)
{
    CMIDICCMessage received;
    received.SetChannel(2);
    received.SetNumber(1);
    received.SetValue(64);

    // Copying three differing values raises one notification, not three.
    m_message.CopyFrom(received, false);
    EXPECT_EQ(1, m_listener.GetCount()) << "three values, one notification";
    EXPECT_EQ(2, m_message.GetChannel());
    EXPECT_EQ(1, m_message.GetNumber());
    EXPECT_EQ(64, m_message.GetValue());

    m_message.CopyFrom(received, false);
    EXPECT_EQ(1, m_listener.GetCount()) << "an identical control change";
    // Passing true forces a notification even though nothing differs.
    m_message.CopyFrom(received, true);
    EXPECT_EQ(2, m_listener.GetCount());

    received.SetValue(65);
    // One differing value is enough for CopyFrom to notify.
    m_message.CopyFrom(received, false);
    EXPECT_EQ(3, m_listener.GetCount());
    EXPECT_EQ(65, m_message.GetValue());
}

class MIDICCMessageProxy : public ::testing::Test
{
protected:
    CMIDICCMessage m_source;
    ManualTimerProvider m_timers;
    CRecordingListener m_listener;
};

TEST_F(MIDICCMessageProxy, AnnouncesAnyNumberOfChangesOnceAtTheNextTick)
{
    // The constructor registers one timer whose period is the refresh time, 50.
    CConstMIDICCMessageTimerProxy proxy(&m_source, &m_timers);
    proxy.GetChangedEvent().AddListener(&m_listener);
    EXPECT_EQ(50, proxy.GetRefreshTime());
    EXPECT_EQ((std::vector<int>{50}), m_timers.GetAddedPeriods());

    m_timers.Tick();
    EXPECT_EQ(0, m_listener.GetCount()) << "nothing changed yet";

    // Three changes before the next tick notify nobody at once, yet the proxy's getters already
    // return the source's latest values.
    m_source.SetValue(1);
    m_source.SetValue(2);
    m_source.SetNumber(9);
    EXPECT_EQ(0, m_listener.GetCount()) << "the source's thread only latches";
    EXPECT_EQ(2, proxy.GetValue()) << "getters read the source directly";
    EXPECT_EQ(9, proxy.GetNumber());

    // The next tick announces all pending changes once. The three ticks that follow, with no
    // change in between, add nothing.
    m_timers.Tick();
    EXPECT_EQ(1, m_listener.GetCount());
    m_timers.Tick(3);
    EXPECT_EQ(1, m_listener.GetCount());
    proxy.GetChangedEvent().DetachListener(&m_listener);
}

TEST_F(MIDICCMessageProxy, ANewRefreshTimeReplacesTheTimer)
{
    CConstMIDICCMessageTimerProxy proxy(&m_source, &m_timers);
    proxy.GetChangedEvent().AddListener(&m_listener);
    // The change of period removes the old timer and adds one of 200. That leaves one timer, two
    // periods added in total and one removal.
    proxy.SetRefreshTime(200);
    EXPECT_EQ(200, proxy.GetRefreshTime());
    EXPECT_EQ(1, m_timers.GetTimerCount());
    EXPECT_EQ((std::vector<int>{50, 200}), m_timers.GetAddedPeriods());
    EXPECT_EQ(1, m_timers.GetRemoveCount());

    m_source.SetChannel(4);
    m_timers.Tick();
    EXPECT_EQ(1, m_listener.GetCount()) << "the new timer still refreshes";
    proxy.GetChangedEvent().DetachListener(&m_listener);
}

TEST_F(MIDICCMessageProxy, DestructionDisconnectsFromSourceAndTimer)
{
    {
        // A live proxy owns exactly one timer in the provider.
        CConstMIDICCMessageTimerProxy proxy(&m_source, &m_timers);
        EXPECT_EQ(1, m_timers.GetTimerCount());
    }
    EXPECT_EQ(0, m_timers.GetTimerCount());
    m_source.SetValue(100); // would run a deleted listener if one were left behind
    m_timers.Tick();
}

// The source changes on its own thread (the audio thread) while the timer thread ticks; the
// proxy must announce the last change and never run listeners on the source's thread.
TEST_F(MIDICCMessageProxy, SourceChangesOnAnotherThreadAreSeenFromTheTimer)
{
    CConstMIDICCMessageTimerProxy proxy(&m_source, &m_timers);
    // The ticks run on this thread, so every listener call must see this id.
    const std::thread::id timerThread = std::this_thread::get_id();
    std::atomic<bool> wrongThread{false};
    // Once set, wrongThread stays true, so a single call from another thread is enough to fail the
    // test.
    m_listener.SetAction([&] { wrongThread = wrongThread || std::this_thread::get_id() != timerThread; });
    proxy.GetChangedEvent().AddListener(&m_listener);

    std::atomic<bool> done{false};
    std::thread audio([&] {
        // The last value written is 5000 % 128 = 8, since 5000 = 39 × 128 + 8.
        for (int i = 1; i <= 5000; ++i)
            m_source.SetValue(i % 128);
        done = true;
    });
    // Ticks keep running while the other thread writes, so announcements overlap with the changes.
    while (!done)
        m_timers.Tick();
    audio.join();
    // A tick after join announces any change made after the loop's last tick, which is why the
    // final value is checked only now.
    m_timers.Tick();
    const int32_t count = m_listener.GetCount();
    EXPECT_GE(count, 1);
    EXPECT_FALSE(wrongThread);
    EXPECT_EQ(5000 % 128, proxy.GetValue());
    // A tick with no new change must not raise the count.
    m_timers.Tick();
    EXPECT_EQ(count, m_listener.GetCount());
    proxy.GetChangedEvent().DetachListener(&m_listener);
}

} // namespace
