// A wrapper over a target whose source is notified from another thread: once Disconnect has
// returned on the owner's thread, no forwarder of the wrapper runs any more.

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "Tavro/Core/ICommand.h"
#include "Tavro/Core/IEnable.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/DataModel/Templates/TCaptureValueWrapper.h"
#include "Tavro/System/CMTEventProvider.h"

namespace Tavro::Tests {
namespace {

using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using CEnableWrapper =
    DataModel::TCaptureValueWrapper<Core::IEnable, IConstParamInfo, CParamInfo, bool, bool, System::CMTEventProvider>;

// An enabled flag whose change event may be notified from any thread.
class CSharedEnable : public virtual Core::IEnable
{
public:
    // An atomic load, because SetEnabled runs on the notifier thread while the owner's thread may
    // read.
    bool IsEnabled() const override { return m_enabled.load(); }
    Core::IEventProvider& GetEnabledChangedEvent() const override { return m_changed; }
    // The value is stored before Notify, so a listener run by the notification reads the new
    // value.
    void SetEnabled(bool enabled) override
    {
        m_enabled.store(enabled);
        m_changed.Notify();
    }

    // Mutable because GetEnabledChangedEvent is const but hands out a non-const reference.
    mutable System::CMTEventProvider m_changed;

private:
    std::atomic<bool> m_enabled{true};
};

// Counts the wrapper's events, and those that arrive after the owner saw Disconnect return.
class CCountingListener : public Core::ICommand
{
public:
    // Runs on whichever thread notified, here the notifier thread.
    void Execute() override
    {
        m_calls.fetch_add(1);
        // m_disconnected is set only after Disconnect has returned on the owner's thread. A
        // forwarder still running or starting after that point is therefore counted in m_late.
        if (m_disconnected.load())
        {
            m_late.fetch_add(1);
        }
    }

    std::atomic<int> m_calls{0};
    std::atomic<int> m_late{0};
    std::atomic<bool> m_disconnected{false};
};

// Busy-waits with yield until done() is true. It returns false after a 20-second deadline, so a
// stall becomes a failed ASSERT instead of a hung test.
bool WaitUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

TEST(WrapperThreading, NoForwarderRunsOnceDisconnectReturned)
{
    // Twenty rounds give the race between Disconnect and the notifier more chances to show.
    for (int round = 0; round < 20; ++round)
    {
        CSharedEnable target;
        // Only the value-changed source is given. The begin/end functions and the capture sources
        // are null.
        CEnableWrapper wrapper(&target, &Core::IConstEnable::IsEnabled, &Core::IEnable::SetEnabled, nullptr, nullptr,
                               &target.GetEnabledChangedEvent(), nullptr, nullptr);
        CCountingListener listener;
        wrapper.GetValueChangedEvent().AddListener(&listener);

        std::atomic<bool> stop{false};
        std::atomic<int> notified{0};
        // Captures by reference and toggles the flag until stop is set. It must be joined before
        // target, wrapper and listener leave the scope.
        std::thread notifier([&] {
            bool value = false;
            while (!stop.load())
            {
                target.SetEnabled(value);
                value = !value;
                notified.fetch_add(1);
            }
        });

        // Waits for ten forwarded calls, so that the forwarder is demonstrably active when
        // Disconnect races with it.
        ASSERT_TRUE(WaitUntil([&] { return listener.m_calls.load() >= 10; }))
            << "waited for the wrapper to forward ten notifications";
        wrapper.Disconnect();
        // The order matters: set after Disconnect returns, so a call seeing the flag is one
        // Disconnect should already have prevented.
        listener.m_disconnected.store(true);
        const int after = notified.load();
        // A hundred further notifications give the source ample chances to reach a wrapper that
        // should no longer forward.
        ASSERT_TRUE(WaitUntil([&] { return notified.load() >= after + 100; }))
            << "waited for a hundred notifications after Disconnect";
        stop.store(true);
        // Joined before m_late is read and before target is destroyed at the end of the round.
        notifier.join();

        EXPECT_EQ(listener.m_late.load(), 0) << "round " << round;
        // The listener is declared after the wrapper and is destroyed before it, so it is detached
        // from the wrapper's event first.
        wrapper.GetValueChangedEvent().DetachListener(&listener);
    }
}

} // namespace
} // namespace Tavro::Tests
