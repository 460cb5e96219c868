// Actions over member functions: the enabled state of TActionWrapper with every combination
// of the object's members, the Undo action over a real history (enabled state and event follow
// the history, the member runs at the invoker's next tick, never inside Execute), and a
// wrapper destroyed before its object's event fires again.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "Support/CTestSerializable.h"
#include "Support/ManualTimerProvider.h"
#include "Support/RecordingListener.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/DataModel/Objects/TActionWrapper.h"
#include "Tavro/DataModel/Objects/TConstAsyncActionWrapper.h"
#include "Tavro/Serialization/CIncrementalHistoryManager.h"
#include "Tavro/System/CThreadInvokerSerializer.h"
#include "Tavro/System/TAsyncCommand.h"

namespace {

using Tavro::DataModel::Objects::TActionWrapper;
using Tavro::DataModel::Objects::TConstAsyncActionWrapper;
using Tavro::Serialization::CIncrementalHistoryManager;
using Tavro::Serialization::IHistoryManager;
using Tavro::Tests::CRecordingListener;
using Tavro::Tests::CTestSerializable;

// An object with a switch of its own: a command, the switch's state, its setter and the event
// the setter fires on a change.
class CSwitch
{
public:
    void Run() { ++runs; }
    bool IsOn() const { return on; }
    void SetOn(bool value)
    {
        if (value == on)
            return;
        on = value;
        changed.Notify();
    }
    Tavro::Core::IEventProvider& GetChangedEvent() { return changed; }

    int runs = 0;
    bool on = true;
    Tavro::Core::CEventProvider changed;
};

struct SEnabledCase
{
    const char* what;
    bool isEnabled;
    bool enabledEvent;
    bool setEnabled;
    // Then: SetEnabled(false) twice; the action's events after each, IsEnabled, the switch.
    int firstFires;
    int secondFires;
    bool enabledAfter;
    bool onAfter;
    // The action's events when the switch then changes by itself.
    int relayedFires;
};

void PrintTo(const SEnabledCase& c, std::ostream* os)
{
    *os << c.what;
}

const SEnabledCase kEnabledCases[] = {
    {"no members: the action keeps its own state", false, false, false, 1, 0, false, true, 0},
    {"a setter: passed on, the action announces", false, false, true, 1, 0, false, false, 0},
    {"a setter and an event: the object's event announces", false, true, true, 1, 0, false, false, 1},
    {"all three members", true, true, true, 1, 0, false, false, 1},
    {"a reader only: the object decides", true, false, false, 1, 0, true, true, 0},
    {"an event only: relayed", false, true, false, 1, 0, false, true, 1},
};

class ActionWrapperEnabled : public ::testing::TestWithParam<SEnabledCase>
{
};

TEST_P(ActionWrapperEnabled, FollowsTheMembersGiven)
{
    const SEnabledCase& c = GetParam();
    CSwitch object;
    TActionWrapper<CSwitch> action(&object, &CSwitch::Run, c.isEnabled ? &CSwitch::IsOn : nullptr,
                                   c.enabledEvent ? &CSwitch::GetChangedEvent : nullptr,
                                   c.setEnabled ? &CSwitch::SetOn : nullptr);
    CRecordingListener fired;
    action.GetEnabledChangedEvent().AddListener(&fired);
    EXPECT_TRUE(action.IsEnabled());
    EXPECT_STREQ("", action.GetInfo().GetName());

    action.SetEnabled(false);
    EXPECT_EQ(c.firstFires, fired.GetCount());
    fired.ResetCount();
    action.SetEnabled(false);
    EXPECT_EQ(c.secondFires, fired.GetCount());
    EXPECT_EQ(c.enabledAfter, action.IsEnabled());
    EXPECT_EQ(c.onAfter, object.on);

    // Executing does not look at the enabled state.
    action.Execute();
    EXPECT_EQ(1, object.runs);

    fired.ResetCount();
    object.SetOn(!object.on);
    EXPECT_EQ(c.relayedFires, fired.GetCount());
    action.GetEnabledChangedEvent().DetachListener(&fired);
}

INSTANTIATE_TEST_SUITE_P(Members, ActionWrapperEnabled, ::testing::ValuesIn(kEnabledCases));

// A history over a one-value state, an invoker that runs what is posted at each tick of a
// manual timer, and the Undo action as the plug-in window makes it.
class UndoAction : public ::testing::Test
{
protected:
    UndoAction() : m_history(&m_state), m_invoker(nullptr, &m_timers, 50)
    {
        m_invoker.Start();
        m_state.Set("gain", 0.5f);
        m_history.Record();
    }
    ~UndoAction() override { m_invoker.Stop(); }

    std::unique_ptr<TConstAsyncActionWrapper<IHistoryManager>> MakeUndo()
    {
        auto undo = std::make_unique<TConstAsyncActionWrapper<IHistoryManager>>(
            &m_invoker, &m_history, &IHistoryManager::Undo, &IHistoryManager::CanUndo,
            &IHistoryManager::GetUndoStateChangedEvent);
        undo->GetActionInfo().SetName("Undo");
        return undo;
    }
    // A change of the state, recorded as one undo step.
    void Edit(float gain)
    {
        m_state.Set("gain", gain);
        m_history.Record();
    }

    float Gain() const { return m_state.GetValues().front().f; }

    CTestSerializable m_state;
    CIncrementalHistoryManager m_history;
    Tavro::Testing::ManualTimerProvider m_timers;
    Tavro::System::CThreadInvokerSerializer m_invoker;
};

TEST_F(UndoAction, FollowsTheHistoryAndUndoesAtTheInvokersNextTick)
{
    auto undo = MakeUndo();
    CRecordingListener fired;
    undo->GetEnabledChangedEvent().AddListener(&fired);
    EXPECT_STREQ("Undo", undo->GetInfo().GetName());
    EXPECT_FALSE(undo->IsEnabled()) << "nothing to undo yet";

    Edit(0.7f);
    EXPECT_TRUE(undo->IsEnabled());
    EXPECT_EQ(1, fired.GetCount()) << "the history's undo-state event, relayed";

    undo->Execute();
    EXPECT_TRUE(m_history.CanUndo()) << "Execute returns before the undo runs";
    EXPECT_EQ(0.7f, Gain());
    m_timers.Tick();
    EXPECT_FALSE(m_history.CanUndo());
    EXPECT_EQ(0.5f, Gain());
    EXPECT_FALSE(undo->IsEnabled());
    EXPECT_EQ(2, fired.GetCount());
    undo->GetEnabledChangedEvent().DetachListener(&fired);
}

TEST_F(UndoAction, ADestroyedActionNoLongerHearsTheHistory)
{
    auto undo = MakeUndo();
    undo.reset();
    Edit(0.9f); // would reach the destroyed relay (AddressSanitizer)
    EXPECT_TRUE(m_history.CanUndo());

    // An action without members is always enabled; its command posts like the action's.
    CSwitch object;
    TConstAsyncActionWrapper<CSwitch> run(&m_invoker, &object, &CSwitch::Run);
    Tavro::System::TAsyncCommand<CSwitch> command(&object, &CSwitch::Run, &m_invoker);
    EXPECT_TRUE(run.IsEnabled());
    run.Execute();
    command.Execute();
    EXPECT_EQ(0, object.runs);
    m_timers.Tick();
    EXPECT_EQ(2, object.runs);
}

} // namespace
