// The thread-marshalling proxies on one thread: the source invoker runs edits at once and the
// owner invoker queues the hand-overs until the test runs them (one tick of the owner thread).

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PluginGUITestSupport.h"
#include "Tavro/Audio/Plugin/GUI/MTProxies.h"
#include "Tavro/DataModel/Objects/CCaptureCurve.h"
#include "Tavro/DataModel/Objects/CCaptureString.h"
#include "Tavro/Math/CConstantFunction.h"

namespace Tavro::Tests {
namespace {

namespace MT = Audio::Plugin::MTProxies;

class MTParamProxy : public ::testing::Test
{
protected:
    // The one queue invoker fills both thread roles. As the tests show, edits made through the
    // proxy reach the source at once, while the source's change notices wait in the queue until
    // RunQueued.
    std::unique_ptr<MT::CParam> Make() { return std::make_unique<MT::CParam>(&m_source, &m_owner, &m_owner); }

    CQueueInvoker m_owner;
    CSourceParam m_source;
};

TEST_F(MTParamProxy, SeveralSourceChangesBeforeATickGiveOneEventWithTheNewestValue)
{
    auto proxy = Make();
    CProxyEvents<MT::CParam, float> events(*proxy);
    m_source.SetValue(1.0f);
    m_source.SetValue(2.0f);
    m_source.SetValue(3.0f);
    EXPECT_EQ(0.0f, proxy->GetValue()) << "nothing shows before the owner thread takes it over";
    // The source changed three times but only one hand-over is queued. When it runs it takes the
    // newest value, so the single event carries 3.
    EXPECT_EQ(1u, m_owner.QueuedCount()) << "one hand-over waits, however many changes";
    m_owner.RunQueued();
    EXPECT_EQ(std::vector<float>{3.0f}, events.values);
    m_owner.RunQueued();
    EXPECT_EQ(1u, events.values.size());
}

TEST_F(MTParamProxy, AChangeBackToTheShownValueBeforeATickGivesNoEvent)
{
    m_source.SetValue(4.0f);
    auto proxy = Make();
    CProxyEvents<MT::CParam, float> events(*proxy);
    // The source goes 4, 7, 4 before the tick. The hand-over compares the newest value, 4, with
    // the shown 4 and fires nothing.
    m_source.SetValue(7.0f);
    m_source.SetValue(4.0f);
    m_owner.RunQueued();
    EXPECT_TRUE(events.values.empty());
    EXPECT_EQ(4.0f, proxy->GetValue());
}

TEST_F(MTParamProxy, SettingTheShownValueStillReachesTheSourceWithoutAnEvent)
{
    auto proxy = Make();
    CProxyEvents<MT::CParam, float> events(*proxy);
    // A fresh proxy shows 0. Setting 0 still reaches the source once, and neither the set nor the
    // tick after it fires an event.
    proxy->SetValue(0.0f);
    EXPECT_EQ(1, m_source.setCount);
    m_owner.RunQueued();
    EXPECT_TRUE(events.values.empty());
}

// Out of range: the requested value at once, the clamped one after the next tick, whether or
// not the source announced the clamped value (a quiet source already on its bound does not).
TEST_F(MTParamProxy, AValueOutOfRangeShowsAtOnceAndTheClampedValueAfterTheTick)
{
    for (bool quiet : {false, true})
    {
        SCOPED_TRACE(quiet ? "the source already sits on its bound and stays quiet" : "the source clamps");
        m_source.quiet = false;
        // Both passes share the fixture's source, so quiet is turned off for the start value and
        // switched on only afterwards. In the quiet pass the start value 10 already equals the
        // clamped bound, so the source stays silent on the edit.
        m_source.SetValue(quiet ? 10.0f : 5.0f);
        m_source.quiet = quiet;
        auto proxy = Make();
        CProxyEvents<MT::CParam, float> events(*proxy);
        proxy->SetValue(25.0f);
        // Start 5, request 25: the proxy fires 25 at once, and after the tick the source's clamp
        // gives 10. In the quiet pass that 10 cannot come from a source notice, so the proxy's own
        // edit must lead to a hand-over.
        EXPECT_EQ(std::vector<float>{25.0f}, events.values);
        m_owner.RunQueued();
        EXPECT_EQ((std::vector<float>{25.0f, 10.0f}), events.values);
        EXPECT_EQ(10.0f, proxy->GetValue());
    }
}

TEST_F(MTParamProxy, NaNIsIgnoredFromEitherSide)
{
    m_source.SetValue(2.0f);
    auto proxy = Make();
    CProxyEvents<MT::CParam, float> events(*proxy);
    proxy->SetValue(std::nanf(""));
    EXPECT_EQ(1, m_source.setCount) << "only the set before the proxy existed";
    // Report sends a NaN notice from the source; the hand-over drops it and the proxy keeps 2.
    m_source.Report(std::nanf(""));
    m_owner.RunQueued();
    EXPECT_TRUE(events.values.empty());
    EXPECT_EQ(2.0f, proxy->GetValue());
}

TEST_F(MTParamProxy, ABeginAndAnEndOnTheSourceBeforeATickPassNothing)
{
    auto proxy = Make();
    CProxyEvents<MT::CParam, float> events(*proxy);
    // Begin and end both happen before the tick, so the hand-over sees no change of capture state
    // and fires neither event.
    m_source.BeginCapture();
    m_source.EndCapture();
    m_owner.RunQueued();
    EXPECT_EQ(0, events.begins);
    EXPECT_EQ(0, events.ends);
    EXPECT_FALSE(proxy->IsCaptured());

    m_source.BeginCapture();
    m_owner.RunQueued();
    EXPECT_EQ(1, events.begins);
    EXPECT_TRUE(proxy->IsCaptured());
    m_source.EndCapture();
    m_owner.RunQueued();
    EXPECT_EQ(1, events.ends);
}

TEST_F(MTParamProxy, AProxyMadeDuringACaptureIsCapturedFromTheStart)
{
    // The proxy reads the capture state when it is built, so it starts captured without any event.
    m_source.BeginCapture();
    auto proxy = Make();
    EXPECT_TRUE(proxy->IsCaptured());
    CProxyEvents<MT::CParam, float> events(*proxy);
    m_source.EndCapture();
    m_owner.RunQueued();
    EXPECT_EQ(1, events.ends);
    EXPECT_FALSE(proxy->IsCaptured());
}

TEST_F(MTParamProxy, CaptureEditsRunOnTheSourceAndFireOnlyOnAChange)
{
    auto proxy = Make();
    CProxyEvents<MT::CParam, float> events(*proxy);
    // Each begin is forwarded to the source, but the proxy fires its begin event only on its own
    // change from uncaptured to captured.
    proxy->BeginCapture();
    proxy->BeginCapture();
    EXPECT_EQ(2, m_source.beginCount) << "each begin reaches the source";
    EXPECT_EQ(1, events.begins);
    EXPECT_TRUE(m_source.IsCaptured());
    m_owner.RunQueued();
    EXPECT_EQ(1, events.begins) << "the source's own begin posts nothing";
    proxy->EndCapture();
    proxy->EndCapture();
    EXPECT_EQ(1, events.ends);
    EXPECT_FALSE(m_source.IsCaptured());
}

TEST_F(MTParamProxy, TheDescriptionIsTheSources)
{
    auto proxy = Make();
    // Same addresses: the proxy hands out the source's descriptions themselves.
    EXPECT_EQ(&m_source.GetInfo(), &proxy->GetInfo());
    EXPECT_EQ(&m_source.GetObjectInfo(), &proxy->GetObjectInfo());
}

// A hand-over still queued when its proxy goes runs without touching it.
TEST_F(MTParamProxy, AHandOverQueuedForADestroyedProxyDoesNothing)
{
    auto proxy = Make();
    m_source.SetValue(3.0f);
    m_source.BeginCapture();
    EXPECT_EQ(2u, m_owner.QueuedCount());
    proxy.reset();
    // RunQueued returns how many ran: both hand-overs still run after their proxy is gone.
    EXPECT_EQ(2, m_owner.RunQueued());
    m_source.SetValue(4.0f);
    EXPECT_EQ(0u, m_owner.QueuedCount()) << "unsubscribed from the source";
}

TEST_F(MTParamProxy, AHandOverDroppedUnrunLetsTheNextChangeQueueAgain)
{
    auto proxy = Make();
    CProxyEvents<MT::CParam, float> events(*proxy);
    m_source.SetValue(3.0f);
    // Clear drops the queued hand-over unrun, yet the next change still queues a fresh one, so 4
    // arrives as the only event and 3 is never shown.
    m_owner.Clear();
    m_source.SetValue(4.0f);
    m_owner.RunQueued();
    EXPECT_EQ(std::vector<float>{4.0f}, events.values);
}

TEST(MTStringProxy, TextsCoalesceAndEditsShowAtOnce)
{
    CQueueInvoker owner;
    DataModel::Objects::CCaptureString source;
    source.SetValue("a");
    MT::CString proxy(&source, &owner, &owner);
    EXPECT_STREQ("a", proxy.GetValue());
    CProxyEvents<MT::CString, std::string> events(proxy);
    source.SetValue("b");
    source.SetValue("c");
    owner.RunQueued();
    EXPECT_EQ(std::vector<std::string>{"c"}, events.values);

    // The edit reaches the source at once, but its event comes only with the next tick.
    proxy.SetValue("typed");
    EXPECT_STREQ("typed", source.GetValue());
    owner.RunQueued();
    EXPECT_EQ((std::vector<std::string>{"c", "typed"}), events.values);
    // A null text is stored as the empty string on both sides.
    proxy.SetValue(nullptr);
    EXPECT_STREQ("", proxy.GetValue());
    EXPECT_STREQ("", source.GetValue());
}

TEST(MTCurveProxy, OneEventPerHandOverHoldingTheNewestCloneAndEditsComeBackThroughTheSource)
{
    CQueueInvoker owner;
    DataModel::Objects::CCaptureCurve source;
    source.SetValue(Math::CConstantFunction(1.0f));
    MT::CCurve proxy(&source, &owner, &owner);
    // Events record each curve's value at 0; the proxy reads the source's curve when it is built.
    EXPECT_EQ(1.0f, proxy.GetValue().Evaluate(0.0f));
    CProxyEvents<MT::CCurve, float> events(proxy);
    source.SetValue(Math::CConstantFunction(2.0f));
    source.SetValue(Math::CConstantFunction(3.0f));
    owner.RunQueued();
    EXPECT_EQ(std::vector<float>{3.0f}, events.values);

    // The edit shows at once on the proxy and the source, yet fires nothing until the tick hands
    // over the source's newest curve.
    proxy.SetValue(Math::CConstantFunction(5.0f));
    EXPECT_EQ(5.0f, proxy.GetValue().Evaluate(0.0f));
    EXPECT_EQ(5.0f, source.GetValue().Evaluate(0.0f));
    EXPECT_EQ(1u, events.values.size()) << "no event from the edit itself";
    owner.RunQueued();
    EXPECT_EQ((std::vector<float>{3.0f, 5.0f}), events.values);
}

} // namespace
} // namespace Tavro::Tests
