/*
 * Tests three groups of building blocks: command objects that bind a target to one of its member
 * functions, ownership holders that decide whether to delete the object they point to, and
 * observable values that notify listeners when they change. The command tests record each call in
 * the target's log and then compare the whole sequence. The ownership tests count destructor calls
 * through a shared integer, so each expectation is an exact number of deletions. The value tests
 * attach a recording listener to a value's change event and check when the listener runs and what
 * value it sees.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/RecordingListener.h"
#include "Tavro/Core/TArgCommand.h"
#include "Tavro/Core/TArgCommandWrapper.h"
#include "Tavro/Core/TArgReturnCommand.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/Core/TConstArgCommand.h"
#include "Tavro/Core/TConstCommand.h"
#include "Tavro/Core/TOwnership.h"
#include "Tavro/Core/TOwnershipWithClone.h"
#include "Tavro/Core/TReturnCommand.h"
#include "Tavro/Core/TValue.h"

using namespace Tavro::Core;
using Tavro::Tests::CRecordingListener;

namespace {

// ---------------------------------------------------------------------------------------
// Member-function commands.

class CBaseTarget
{
public:
    // Target that every command test calls into; each member leaves a trace in log or peeks, so
    // the tests can check which member ran and with what argument.
    virtual ~CBaseTarget() = default;
    virtual void Poke() { log.push_back("base"); }
    void Add(int value) { log.push_back("add " + std::to_string(value)); }
    void Peek() const { ++peeks; }
    void Show(int value) const { log.push_back("show " + std::to_string(value)); }
    int Answer() { return 42; }
    bool Accept(const std::string& name) { return name == "yes"; }

    // Mutable so that the const members Peek and Show can still record their calls.
    mutable std::vector<std::string> log;
    mutable int peeks = 0;
};

class CDerivedTarget : public CBaseTarget
{
public:
    // The override lets the test show that a command bound to the base member pointer still
    // dispatches virtually.
    void Poke() override { log.push_back("derived"); }
};

TEST(CommandTest, MemberCommandsCallTheirMemberOnTheTarget)
{
    CDerivedTarget target;
    // The member pointer names the base Poke, but the target is a CDerivedTarget, so the call is
    // expected to reach the override.
    TCommand<CBaseTarget> poke(&target, &CBaseTarget::Poke);
    TArgCommand<CBaseTarget, int> add(&target, &CBaseTarget::Add);
    TConstCommand<CBaseTarget> peek(&target, &CBaseTarget::Peek);
    TConstArgCommand<CBaseTarget, int> show(&target, &CBaseTarget::Show);
    TReturnCommand<CBaseTarget, int> answer(&target, &CBaseTarget::Answer);
    TArgReturnCommand<CBaseTarget, bool, const std::string&> accept(&target, &CBaseTarget::Accept);

    // Executing through the ICommand and TIArgCommand<int> references shows the commands work
    // behind their interfaces.
    ICommand& plain = poke;
    plain.Execute(); // a virtual member reaches the override
    TIArgCommand<int>& withArgument = add;
    withArgument.Execute(5);
    peek.Execute();
    show.Execute(6);

    // Peek adds nothing to the log, so the log holds only poke, add and show, in the order they
    // ran.
    EXPECT_EQ((std::vector<std::string>{"derived", "add 5", "show 6"}), target.log);
    EXPECT_EQ(1, target.peeks);
    EXPECT_EQ(42, answer.Execute());
    EXPECT_TRUE(accept.Execute("yes"));
    EXPECT_FALSE(accept.Execute("no"));
}

TEST(CommandTest, ArgCommandWrapperRunsTheMemberWithTheStoredArgumentOncePerExecute)
{
    CBaseTarget target;
    // The wrapper keeps the argument 3 and passes it on each parameterless Execute, so two calls
    // give two "add 3" entries.
    TArgCommandWrapper<TArgCommand<CBaseTarget, int>> wrapper(TArgCommand<CBaseTarget, int>(&target, &CBaseTarget::Add),
                                                              3);
    ICommand& command = wrapper;
    command.Execute();
    command.Execute();
    EXPECT_EQ((std::vector<std::string>{"add 3", "add 3"}), target.log);

    // Over a const member, built from target and member directly.
    TArgCommandWrapper<TConstArgCommand<CBaseTarget, int>> shower(&target, &CBaseTarget::Show, 8);
    shower.Execute();
    EXPECT_EQ("show 8", target.log.back());
    // The log holds two "add 3" entries followed by "show 8".
    EXPECT_EQ(3u, target.log.size());
}

// ---------------------------------------------------------------------------------------
// Ownership.

class CTracked
{
public:
    // Increments the shared counter on destruction, so a test can tell exactly how many instances
    // were deleted.
    explicit CTracked(int* destroyed, int value = 0) : m_destroyed(destroyed), m_value(value) {}
    virtual ~CTracked() { ++*m_destroyed; }
    // The copy shares the counter, so deleting a clone also counts.
    CTracked* Clone() const { return new CTracked(m_destroyed, m_value); }
    int GetValue() const { return m_value; }

private:
    int* m_destroyed;
    int m_value;
};

struct COwnershipCase
{
    const char* name;
    bool withObject;
    int32_t owned;
    int expectedDestroyed;
};

TEST(OwnershipTest, DestructionDeletesOnlyAnOwnedObject)
{
    // The last row shows that an owned flag of 2 does not make the holder delete the object; only
    // 1 does.
    const COwnershipCase cases[] = {
        {"owned", true, 1, 1},
        {"not owned", true, 0, 0},
        {"owned null", false, 1, 0},
        {"flag other than 1", true, 2, 0},
    };
    for (const COwnershipCase& c : cases)
    {
        int destroyed = 0;
        CTracked* object = c.withObject ? new CTracked(&destroyed) : nullptr;
        {
            TOwnership<CTracked> holder(object, c.owned);
            EXPECT_EQ(object, holder.Get()) << c.name;
            EXPECT_EQ(object, holder.GetVoid()) << c.name;
        }
        EXPECT_EQ(c.expectedDestroyed, destroyed) << c.name;
        // When the holder did not delete the object, the test deletes it itself; in the "owned
        // null" row this deletes a null pointer, which does nothing.
        if (c.expectedDestroyed == 0)
        {
            delete object;
        }
    }
}

TEST(OwnershipTest, ReplacingThePointerDeletesAnOwnedOldObject)
{
    int destroyed = 0;
    CTracked* first = new CTracked(&destroyed, 1);
    CTracked borrowed(&destroyed, 2);
    {
        TOwnership<CTracked> holder(first, 1);
        holder.Set(first, 1); // the same object stays alive
        EXPECT_EQ(0, destroyed);
        // Replacing an owned object with a different one deletes the old one, so the count reaches
        // 1.
        holder.Set(&borrowed, 0);
        EXPECT_EQ(1, destroyed);
        EXPECT_EQ(0, holder.GetOwned());
        holder.Set(new CTracked(&destroyed, 3), 1); // the borrowed one is not deleted
        EXPECT_EQ(1, destroyed);
        EXPECT_EQ(3, holder.Get()->GetValue());
        // Clearing the flag first makes the holder give up the object, so the manual delete is the
        // only one; the count reaches 2.
        holder.SetOwned(0);
        delete holder.Get();
        EXPECT_EQ(2, destroyed);
        // The previous object was not owned, so it is not deleted again; the null pointer set here
        // leaves nothing to delete at scope exit.
        holder.Set(nullptr, 1);
    }
    EXPECT_EQ(2, destroyed);
}

TEST(OwnershipTest, MovingHandsTheObjectOver)
{
    int destroyed = 0;
    TOwnership<CTracked> source(new CTracked(&destroyed), 1);
    // Moving takes the pointer and leaves the source null, while the source's owned flag stays 1.
    TOwnership<CTracked> target(std::move(source));
    EXPECT_EQ(nullptr, source.Get());
    EXPECT_EQ(1, source.GetOwned());
    EXPECT_NE(nullptr, target.Get());
    // Assigning an empty holder deletes the object the target had taken over.
    target = TOwnership<CTracked>();
    EXPECT_EQ(1, destroyed);
}

TEST(OwnershipTest, WithCloneCopiesDeeplyAndOwnsTheCopies)
{
    int destroyed = 0;
    CTracked shared(&destroyed, 7);
    {
        TOwnershipWithClone<const CTracked> borrowing(&shared, 0);
        // Copying from a borrowing holder makes a clone of the shared object and owns that clone,
        // not the original.
        TOwnershipWithClone<const CTracked> copy(borrowing);
        EXPECT_NE(&shared, copy.Get());
        EXPECT_EQ(7, copy.Get()->GetValue());
        EXPECT_EQ(1, copy.GetOwned());

        TOwnershipWithClone<const CTracked> assigned;
        assigned = copy;
        EXPECT_NE(copy.Get(), assigned.Get());
        // Cloning the held object deletes the previous clone, which makes the first counted
        // destruction.
        assigned.SetClone(assigned.Get()); // cloning the held object itself is safe
        EXPECT_EQ(7, assigned.Get()->GetValue());
        EXPECT_EQ(1, destroyed);

        TOwnershipWithClone<const CTracked> empty;
        TOwnershipWithClone<const CTracked> emptyCopy(empty);
        EXPECT_EQ(nullptr, emptyCopy.Get());
    }
    // Three deletions: one from SetClone, plus the clones held by copy and assigned at scope exit.
    EXPECT_EQ(3, destroyed); // the two clones and the replaced one; the shared one lives
}

// ---------------------------------------------------------------------------------------
// Observable values.

TEST(ValueTest, FiresOnlyOnChangeAndStoresBeforeTheListenersRun)
{
    TValue<float> value(1.5f);
    std::vector<float> seen;
    CRecordingListener listener("L");
    // The listener reads the value while it runs, so seen shows what was stored when each
    // notification fired.
    listener.SetAction([&] { seen.push_back(value.GetValue()); });
    value.GetValueChangedEvent().AddListener(&listener);

    // Setting a value equal to the current one fires no notification.
    value.SetValue(1.5f);
    EXPECT_EQ(0, listener.GetCount());
    value.SetValue(2.0f);
    value.SetValue(2.0f);
    value.SetValue(-1.0f);
    // The second SetValue(2.0f) changes nothing, so only two notifications are recorded.
    EXPECT_EQ((std::vector<float>{2.0f, -1.0f}), seen);
    EXPECT_EQ(-1.0f, value.GetValue());
}

TEST(ValueTest, ListenerSettingTheValueAgainIsNotReEntered)
{
    enum EState
    {
        eNormal = 1,
        eHover = 2,
        ePressed = 3
    };
    TValue<EState> state(eNormal);
    TIValue<EState>& face = state;
    CRecordingListener listener("L");
    // The listener pushes every hover on to pressed; its own nested change must not run it
    // again, and the final value is the listener's.
    listener.SetAction([&] {
        if (face.GetValue() == eHover)
        {
            face.SetValue(ePressed);
        }
    });
    face.GetValueChangedEvent().AddListener(&listener);
    face.SetValue(eHover);
    // A count of 1 shows that the nested change from eHover to ePressed did not call the listener
    // a second time.
    EXPECT_EQ(1, listener.GetCount());
    EXPECT_EQ(ePressed, face.GetValue());
}

} // namespace
