/*
 * Tests CActionInfo and CAction. CCountedGraphics counts its live instances in a static, so the
 * tests can see which graphics CActionInfo destroys: only those it was told it owns, and only when
 * they are replaced or when the info itself is destroyed. The CAction tests use a recording
 * listener as the command to count Execute calls, and a local command class to count its own
 * destruction.
 */
#include <gtest/gtest.h>

#include "Support/RecordingListener.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/IEventProvider.h"
#include "Tavro/Core/TArgEventProvider.h"
#include "Tavro/DataModel/Objects/CAction.h"
#include "Tavro/DataModel/Objects/CActionInfo.h"
#include "Tavro/Graphics/I2DGraphics.h"

using Tavro::DataModel::Objects::CAction;
using Tavro::DataModel::Objects::CActionInfo;
using Tavro::Tests::CRecordingListener;

namespace {

// A graphic that counts its live instances; it never draws.
class CCountedGraphics : public Tavro::Graphics::I2DGraphics
{
public:
    // The constructor and destructor keep s_alive in step with the live instances. The first test
    // relies on it starting at 0.
    CCountedGraphics() { ++s_alive; }
    ~CCountedGraphics() override { --s_alive; }
    static int s_alive;

    void Draw(Tavro::Graphics::IDrawSurface&, const Tavro::Graphics::ISimple2DRegion*) override {}
    bool HitTest(const Tavro::Core::C2DPoint&) override { return false; }
    Tavro::Core::TIArgEventProvider<const Tavro::Core::C2DRectangle&>& GetRedrawEvent() override { return m_redraw; }
    bool IsTransparent() override { return true; }
    void SetSize(const Tavro::Core::C2DSize&) override {}
    Tavro::Core::C2DSize GetSize() const override { return Tavro::Core::C2DSize(0, 0); }
    Tavro::Core::IEventProvider& GetSizeChangedEvent() const override { return m_sizeChanged; }

private:
    Tavro::Core::TArgEventProvider<const Tavro::Core::C2DRectangle&> m_redraw;
    mutable Tavro::Core::CEventProvider m_sizeChanged;
};
int CCountedGraphics::s_alive = 0;

TEST(ActionInfo, SetGraphicsReplacesWithoutFiringAndDestroysOnlyOwnedOnes)
{
    {
        CActionInfo info("name", nullptr, nullptr, false);
        EXPECT_STREQ("name", info.GetName());
        EXPECT_STREQ("", info.GetComment());
        EXPECT_EQ(nullptr, info.GetGraphics());
        CRecordingListener changed;
        info.GetChangedEvent().AddListener(&changed);

        CCountedGraphics borrowed;
        info.SetGraphics(&borrowed, false);
        EXPECT_EQ(&borrowed, info.GetGraphics());
        info.SetGraphics(new CCountedGraphics, true);
        // Two are alive: the stack graphic that was replaced but not destroyed, and the new owned
        // one.
        EXPECT_EQ(2, CCountedGraphics::s_alive) << "the borrowed graphic is not destroyed";

        // Handing back the owned graphic keeps it alive.
        const Tavro::Graphics::I2DGraphics* owned = info.GetGraphics();
        // Setting the pointer it already holds, as owned again, must not delete that graphic.
        info.SetGraphics(owned, true);
        EXPECT_EQ(owned, info.GetGraphics());
        EXPECT_EQ(2, CCountedGraphics::s_alive);

        info.SetGraphics(nullptr, false);
        // Clearing the graphics destroys the owned one; the stack graphic remains.
        EXPECT_EQ(1, CCountedGraphics::s_alive) << "the owned graphic is destroyed";
        info.SetGraphics(new CCountedGraphics, true);
        // None of the SetGraphics calls fired the changed event.
        EXPECT_EQ(0, changed.GetCount());
        info.GetChangedEvent().DetachListener(&changed);
    }
    // At scope exit the info destroyed its last owned graphic, and the stack graphic went with the
    // scope.
    EXPECT_EQ(0, CCountedGraphics::s_alive) << "the destructor destroys the owned graphic";
}

TEST(Action, RunsItsCommandOnlyWhileEnabled)
{
    CRecordingListener command;
    // The listener serves as the command, and false means the action does not own it.
    CAction action(&command, false);
    EXPECT_TRUE(action.IsEnabled());
    EXPECT_STREQ("", action.GetInfo().GetName());
    EXPECT_EQ(&action.GetInfo(), &action.GetActionInfo());

    CRecordingListener enabledChanged;
    action.GetEnabledChangedEvent().AddListener(&enabledChanged);
    // The action is already enabled, so no change happens and no event fires. Later, the second
    // SetEnabled(false) also fires nothing, which leaves two events, one for each real change.
    action.SetEnabled(true);
    EXPECT_EQ(0, enabledChanged.GetCount());

    action.Execute();
    EXPECT_EQ(1, command.GetCount());
    action.SetEnabled(false);
    action.SetEnabled(false);
    EXPECT_EQ(1, enabledChanged.GetCount());
    action.Execute();
    EXPECT_EQ(1, command.GetCount());
    action.SetEnabled(true);
    action.Execute();
    EXPECT_EQ(2, command.GetCount());
    EXPECT_EQ(2, enabledChanged.GetCount());
    action.GetEnabledChangedEvent().DetachListener(&enabledChanged);

    // With a null command, Execute is a no-op, even with ownership set.
    CAction empty(nullptr, true);
    empty.Execute(); // no command: nothing happens
}

TEST(Action, DestroysAnOwnedCommand)
{
    int destroyed = 0;
    class CCommand : public Tavro::Core::ICommand
    {
    public:
        explicit CCommand(int& destroyed) : m_destroyed(destroyed) {}
        ~CCommand() override { ++m_destroyed; }
        void Execute() override {}

    private:
        int& m_destroyed;
    };
    {
        // Ownership is passed, so destroying the action destroys the command exactly once.
        CAction action(new CCommand(destroyed), true);
        action.GetActionInfo().SetName("Undo");
        EXPECT_STREQ("Undo", action.GetInfo().GetName());
    }
    EXPECT_EQ(1, destroyed);
}

} // namespace
