/*
 * Tests three timer proxies that stand between a capture source and its listeners and replay the
 * source's changes on timer ticks, driven here by a ManualTimerProvider. The typed tests reach
 * every proxy through small adapters, SParamKind and SCurveKind, that give each source the same
 * begin, end and change operations. CHarness builds a source, wraps it in a proxy and logs the
 * proxy's begin, value and end events into one CEventLog, so the log order is the published order.
 * A table of scenarios fixes what a single tick must publish after a given run of source
 * operations. The later tests cover what is particular to each proxy: direct reads, copies of a
 * curve, and writes that go through at once.
 */
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ManualTimerProvider.h"
#include "Support/RecordingListener.h"
#include "Support/TestCurveFactory.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/DataModel/Objects/CCaptureParamTimerProxy.h"
#include "Tavro/DataModel/Objects/CConstCaptureCurveTimerProxy.h"
#include "Tavro/DataModel/Objects/CConstCaptureParamTimerProxy.h"
#include "Tavro/Math/IFunction.h"

using namespace Tavro::DataModel::Objects;
using Tavro::Testing::CTestCurveFactory;
using Tavro::Testing::ManualTimerProvider;
using Tavro::Tests::CEventLog;
using Tavro::Tests::CRecordingListener;

namespace {

// A parameter from 0 to 1 that counts the capture requests it receives, edges or not.
class CCountingParam : public CCaptureParam
{
public:
    // Gives the parameter a maximum of 1, so every value the harness writes stays in range and a
    // larger write is clamped to 1.
    CCountingParam() { GetParamInfo().SetMaxValue(1.0f); }
    // The count rises on every call, including one made while already captured, before the base
    // class sees it; this lets a test tell forwarded calls apart from published edges.
    void BeginCapture() override
    {
        ++beginCalls;
        CCaptureParam::BeginCapture();
    }
    void EndCapture() override
    {
        ++endCalls;
        CCaptureParam::EndCapture();
    }
    int beginCalls = 0;
    int endCalls = 0;
};

// ---- the three proxy kinds behind one face, for the tests that hold for all of them

template <class TProxy>
struct SParamKind
{
    // CHarness uses this typedef to decide which proxy class to build around the source.
    typedef TProxy Proxy;
    CCountingParam source;

    void ChangeSource(float value) { source.SetValue(value); }
    void BeginSource() { source.BeginCapture(); }
    void EndSource() { source.EndCapture(); }
    static float Read(const TProxy& proxy) { return proxy.GetValue(); }
};

struct SCurveKind
{
    typedef CConstCaptureCurveTimerProxy Proxy;
    CTestCurveFactory source;

    void ChangeSource(float value) { source.SetLevel(value); }
    void BeginSource() { source.BeginCapture(); }
    void EndSource() { source.EndCapture(); }
    // A curve proxy's value is a function. Evaluating it at 0 gives back the level set through
    // ChangeSource, which turns it into a float the scenarios can compare.
    static float Read(const Proxy& proxy) { return proxy.GetValue().Evaluate(0.0f); }
};

// A source, its proxy on a manual timer, and the proxy's three events logged as "begin",
// "value" and "end"; the value listener also records what the proxy reads at that moment.
template <class K>
class CHarness
{
public:
    // All three listeners write to the same log under their own label, so Joined() lists the
    // events in the order they fired.
    CHarness() : m_begin("begin", &log), m_value("value", &log), m_end("end", &log)
    {
        // Reads the proxy from inside the value event, so each recorded value is what a listener
        // would see at that moment. The value event can fire only after Make has set proxy.
        m_value.SetAction([this] { valuesSeen.push_back(K::Read(*proxy)); });
    }

    // Kept out of the constructor so that a scenario can put the source into capture first; the
    // proxy takes the source's state when it is built.
    void Make()
    {
        proxy = std::make_unique<typename K::Proxy>(&kind.source, &timer);
        proxy->GetCaptureBeginEvent().AddListener(&m_begin);
        proxy->GetValueChangedEvent().AddListener(&m_value);
        proxy->GetCaptureEndEvent().AddListener(&m_end);
    }

    // Blank-separated source operations: "b" begin, "e" end, "v" a new value, "v*N" N new
    // values.
    void Apply(const std::string& ops)
    {
        std::istringstream words(ops);
        std::string word;
        while (words >> word)
        {
            if (word == "b")
                kind.BeginSource();
            else if (word == "e")
                kind.EndSource();
            else
            {
                // "v*100" gives substr(2) = "100", so 100 changes; a bare "v" gives one.
                const int count = word.size() > 2 ? std::stoi(word.substr(2)) : 1;
                for (int i = 0; i < count; ++i)
                {
                    // Each change writes a new value, n / 1024, so no change ever repeats the
                    // current value. Because 1024 is a power of two these values are exact in
                    // float, which lets EXPECT_EQ compare them; the third change, for example,
                    // writes 3 / 1024 = 0.0029296875.
                    m_lastValue = static_cast<float>(++m_changes) / 1024.0f;
                    kind.ChangeSource(m_lastValue);
                }
            }
        }
    }

    float LastValue() const { return m_lastValue; }

    // Members are destroyed in reverse order of declaration, so the proxy goes before the source
    // and the timer it is subscribed to.
    ManualTimerProvider timer;
    K kind;
    std::unique_ptr<typename K::Proxy> proxy;
    CEventLog log;
    std::vector<float> valuesSeen;

private:
    CRecordingListener m_begin;
    CRecordingListener m_value;
    CRecordingListener m_end;
    int m_changes = 0;
    float m_lastValue = 0.0f;
};

template <class K>
class TimerProxyKindTest : public ::testing::Test
{
};

// The position of each type in this list selects its name in ProxyKindNames, so the two lists must
// keep the same order and length.
typedef ::testing::Types<SParamKind<CConstCaptureParamTimerProxy>, SParamKind<CCaptureParamTimerProxy>, SCurveKind>
    ProxyKinds;

class ProxyKindNames
{
public:
    template <class K>
    static std::string GetName(int index)
    {
        static const char* const names[] = {"ConstParam", "Param", "ConstCurve"};
        return names[index];
    }
};

TYPED_TEST_SUITE(TimerProxyKindTest, ProxyKinds, ProxyKindNames);

struct SScenario
{
    const char* name;
    bool capturedBefore;   // the source's state when the proxy is made
    const char* ops;       // what the source does between two ticks
    const char* published; // what the next tick fires, in order
    bool capturedAfter;
};

// A gesture that begins and ends between two ticks publishes no edges, only the value ("b v e"),
// or nothing at all if it carried no change ("b e"). In the same way, "e b" on a captured source
// leaves the published state unchanged and fires nothing.
const SScenario kScenarios[] = {
    {"nothing happens", false, "", "", false},
    {"one change", false, "v", "value", false},
    {"a hundred changes", false, "v*100", "value", false},
    {"a begin", false, "b", "begin", true},
    {"a begin with changes", false, "b v v", "begin value", true},
    {"a whole gesture with changes", false, "b v e", "value", false},
    {"an empty gesture", false, "b e", "", false},
    {"changes while captured", true, "v*3", "value", true},
    {"an end", true, "e", "end", false},
    {"changes and an end", true, "v v e", "value end", false},
    {"an end and a new begin", true, "e b", "", true},
    {"an end, a change and a new begin", true, "e v b", "value", true},
};

// Each scenario gets a fresh harness. The two extra ticks at the end check that a tick publishes
// only what changed since the previous tick.
TYPED_TEST(TimerProxyKindTest, EachTickPublishesBeginThenOneValueChangeThenEnd)
{
    for (const SScenario& scenario : kScenarios)
    {
        SCOPED_TRACE(scenario.name);
        CHarness<TypeParam> h;
        if (scenario.capturedBefore)
            h.kind.BeginSource();
        h.Make();
        EXPECT_EQ(scenario.capturedBefore, h.proxy->IsCaptured()) << "construction takes the source's state";
        EXPECT_EQ("", h.log.Joined()) << "construction fires nothing";

        h.Apply(scenario.ops);
        EXPECT_EQ("", h.log.Joined()) << "the source's events are not passed on before the tick";
        EXPECT_EQ(scenario.capturedBefore, h.proxy->IsCaptured()) << "the published state waits for the tick";

        h.timer.Tick();
        EXPECT_EQ(scenario.published, h.log.Joined());
        EXPECT_EQ(scenario.capturedAfter, h.proxy->IsCaptured());
        if (!h.valuesSeen.empty())
        {
            // With many changes in one tick, the single value event must deliver the last value
            // written, not the first.
            EXPECT_EQ(h.LastValue(), h.valuesSeen.back()) << "listeners read the newest value";
        }

        h.log.Clear();
        h.timer.Tick(2);
        EXPECT_EQ("", h.log.Joined()) << "nothing is published twice";
    }
}

// Ticks that arrive while the proxy is paused publish nothing and leave IsCaptured as it was.
// Everything that piled up is then published together on the first tick after the pause ends.
TYPED_TEST(TimerProxyKindTest, PauseHoldsTheTicksBackAndTheFirstTickAfterPublishesEverything)
{
    CHarness<TypeParam> h;
    h.Make();
    h.proxy->SetPaused(true);
    EXPECT_TRUE(h.proxy->IsPaused());

    h.Apply("b v*5");
    h.timer.Tick(3);
    EXPECT_EQ("", h.log.Joined());
    EXPECT_FALSE(h.proxy->IsCaptured());

    h.proxy->SetPaused(false);
    EXPECT_FALSE(h.proxy->IsPaused());
    h.timer.Tick();
    EXPECT_EQ("begin value", h.log.Joined());
    EXPECT_TRUE(h.proxy->IsCaptured());
}

// UpdateValue publishes a pending value change immediately, even while paused, but leaves a
// pending begin for the next tick. The second call goes through IProxyValueUpdate, so the method
// must also be reachable through that interface.
TYPED_TEST(TimerProxyKindTest, UpdateValuePublishesAPendingChangeAtOnceEvenWhilePaused)
{
    CHarness<TypeParam> h;
    h.Make();
    h.proxy->UpdateValue();
    EXPECT_EQ("", h.log.Joined()) << "nothing pending, nothing fired";

    h.proxy->SetPaused(true);
    h.Apply("b v v");
    Tavro::DataModel::IProxyValueUpdate& update = *h.proxy;
    update.UpdateValue();
    EXPECT_EQ("value", h.log.Joined()) << "the capture is left to the ticks";
    ASSERT_EQ(1u, h.valuesSeen.size());
    EXPECT_EQ(h.LastValue(), h.valuesSeen.back());

    h.proxy->SetPaused(false);
    h.log.Clear();
    h.timer.Tick();
    EXPECT_EQ("begin", h.log.Joined()) << "the value change was already published";
}

// The default period is 50. Every call to SetRefreshTime removes the current timer command and
// adds a new one, even when the period is unchanged, so only one command is ever registered.
TYPED_TEST(TimerProxyKindTest, SetRefreshTimeReplacesTheTimerRegistration)
{
    CHarness<TypeParam> h;
    h.Make();
    EXPECT_EQ(50, h.proxy->GetRefreshTime());
    ASSERT_EQ(std::vector<int>{50}, h.timer.GetAddedPeriods());

    h.proxy->SetRefreshTime(200);
    EXPECT_EQ(200, h.proxy->GetRefreshTime());
    EXPECT_EQ((std::vector<int>{50, 200}), h.timer.GetAddedPeriods());
    EXPECT_EQ(1, h.timer.GetRemoveCount());
    EXPECT_EQ(1, h.timer.GetTimerCount()) << "the old command is gone";

    h.proxy->SetRefreshTime(200);
    EXPECT_EQ(2, h.timer.GetRemoveCount()) << "the same period is not compared";
    EXPECT_EQ(1, h.timer.GetTimerCount());

    h.Apply("v");
    h.timer.Tick();
    EXPECT_EQ("value", h.log.Joined()) << "the new command ticks the proxy";
}

// The proxy hands out the source's own description objects, so the addresses match. After the
// proxy is reset, a full gesture on the source followed by a tick must not reach it.
TYPED_TEST(TimerProxyKindTest, DescriptionIsTheSourcesAndDestructionUnsubscribesEverything)
{
    CHarness<TypeParam> h;
    h.Make();
    EXPECT_EQ(&h.kind.source.GetInfo(), &h.proxy->GetInfo());
    EXPECT_EQ(&h.kind.source.GetObjectInfo(), &h.proxy->GetObjectInfo());

    h.proxy.reset();
    EXPECT_EQ(0, h.timer.GetTimerCount());
    // A listener left behind would run deleted here.
    h.Apply("b v e");
    h.timer.Tick();
}

// ---- read-only parameter proxy

TEST(ConstCaptureParamTimerProxyTest, ValueReadsGoToTheSourceBetweenTicks)
{
    // The read-only parameter proxy reads the source live, so GetValue can be ahead of the events
    // it has published so far.
    CHarness<SParamKind<CConstCaptureParamTimerProxy>> h;
    h.Make();
    h.kind.source.SetValue(0.25f);
    EXPECT_EQ(0.25f, h.proxy->GetValue()) << "newer than what was announced";
    EXPECT_EQ("", h.log.Joined());
}

// ---- curve proxy

TEST(ConstCaptureCurveTimerProxyTest, ValueIsTheCopyTakenAtTheLastTickThatFollowedAChange)
{
    // The curve proxy keeps its own copy of the curve. It takes that copy at construction and
    // again only on a tick that follows a change. Without a change it keeps the same object, so
    // the address stays stable.
    CHarness<SCurveKind> h;
    h.kind.source.SetLevel(0.5f);
    h.Make();
    EXPECT_EQ(1, h.kind.source.GetCopyCount()) << "the first copy is taken at construction";
    const Tavro::Math::IFunction* first = &h.proxy->GetValue();
    EXPECT_EQ(0.5f, first->Evaluate(0.0f));

    h.timer.Tick(3);
    EXPECT_EQ(1, h.kind.source.GetCopyCount()) << "no copy without a change";
    EXPECT_EQ(first, &h.proxy->GetValue());

    h.kind.source.SetLevel(0.75f);
    h.kind.source.SetLevel(0.875f);
    EXPECT_EQ(0.5f, h.proxy->GetValue().Evaluate(0.0f)) << "the copy waits for the tick";
    h.timer.Tick();
    EXPECT_EQ(2, h.kind.source.GetCopyCount()) << "one copy for both changes";
    EXPECT_EQ(0.875f, h.proxy->GetValue().Evaluate(0.0f));
    EXPECT_EQ(std::vector<float>{0.875f}, h.valuesSeen);
}

// ---- writable parameter proxy

class CaptureParamTimerProxyTest : public ::testing::Test
{
protected:
    // Called from the member initializer of proxy. That works because h is declared, and so built,
    // before proxy.
    CCaptureParamTimerProxy& MakeProxy()
    {
        h.Make();
        return *h.proxy;
    }

    CHarness<SParamKind<CCaptureParamTimerProxy>> h;
    CCountingParam& source = h.kind.source;
    CCaptureParamTimerProxy& proxy = MakeProxy();
};

// The write reaches the source at once and fires one value event. The source's own change notice
// from that write is not published again at the tick. Writing the current value again, with
// nothing pending, fires nothing.
TEST_F(CaptureParamTimerProxyTest, WriteReachesTheSourceAndFiresOnceAtOnceAndNotAgainAtTheTick)
{
    proxy.SetValue(0.5f);
    EXPECT_EQ(0.5f, source.GetValue());
    EXPECT_EQ("value", h.log.Joined());
    EXPECT_EQ(std::vector<float>{0.5f}, h.valuesSeen);
    h.timer.Tick();
    EXPECT_EQ("value", h.log.Joined());

    h.log.Clear();
    proxy.SetValue(0.5f);
    EXPECT_EQ("", h.log.Joined()) << "the current value with nothing pending";
}

// The source's own change to 0.25 is still pending. A write of the same value still fires, and it
// takes the pending change with it, so the following tick has nothing left to publish.
TEST_F(CaptureParamTimerProxyTest, WriteOfTheCurrentValueStillPublishesAPendingSourceChange)
{
    source.SetValue(0.25f);
    proxy.SetValue(0.25f);
    EXPECT_EQ("value", h.log.Joined());
    h.timer.Tick();
    EXPECT_EQ("value", h.log.Joined()) << "the pending change went with the write";
}

// The source is already at its maximum of 1, so the write of 3 leaves it unchanged. The proxy
// still fires, because it compares the requested 3 with the current 1, not the clamped result with
// the current value.
TEST_F(CaptureParamTimerProxyTest, WriteThatTheSourceClampsIsComparedAsRequested)
{
    source.SetValue(1.0f);
    h.timer.Tick();
    h.log.Clear();
    proxy.SetValue(3.0f);
    EXPECT_EQ(1.0f, source.GetValue());
    EXPECT_EQ("value", h.log.Joined());
}

// Each begin and end is passed to the source, but only the first begin and the last end change the
// proxy's capture state, and those are the only ones published.
TEST_F(CaptureParamTimerProxyTest, GesturesReachTheSourceEveryTimeAndFireOnTheirEdges)
{
    // Through the face the GUI's widgets and links hold.
    Tavro::DataModel::TICaptureObject<float, IConstParamInfo>& face = proxy;
    face.BeginCapture();
    face.BeginCapture();
    EXPECT_EQ(2, source.beginCalls) << "the source is told even when the proxy is captured";
    EXPECT_TRUE(source.IsCaptured());
    EXPECT_TRUE(proxy.IsCaptured()) << "at once, not at the tick";
    face.SetValue(0.75f);
    face.EndCapture();
    face.EndCapture();
    EXPECT_EQ(2, source.endCalls);
    EXPECT_FALSE(proxy.IsCaptured());
    EXPECT_EQ("begin value end", h.log.Joined());

    h.timer.Tick(2);
    EXPECT_EQ("begin value end", h.log.Joined()) << "the source's echoes are not published again";
}

// Pausing holds back only what the ticks would publish; the proxy's own writes and gestures are
// published at once.
TEST_F(CaptureParamTimerProxyTest, PauseDoesNotHoldWritesBack)
{
    proxy.SetPaused(true);
    proxy.BeginCapture();
    proxy.SetValue(0.125f);
    proxy.EndCapture();
    EXPECT_EQ("begin value end", h.log.Joined());
    proxy.SetPaused(false);
    h.timer.Tick();
    EXPECT_EQ("begin value end", h.log.Joined());
}

} // namespace
