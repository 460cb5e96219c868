// The thread-marshalling proxies across two real threads: the sources live on a message-loop
// thread (as the plug-in models do), the proxies on the test's thread, whose queue runs when
// the test says so (one tick of the owner thread). Run under ThreadSanitizer too.

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "PluginGUITestSupport.h"
#include "Support/FunctionCommand.h"
#include "Tavro/Audio/Plugin/GUI/MTProxies.h"
#include "Tavro/DataModel/Objects/CCaptureCurve.h"
#include "Tavro/DataModel/Objects/CCaptureString.h"
#include "Tavro/Math/CConstantFunction.h"
#include "Tavro/System/CMessageLoopThread.h"

namespace Tavro::Tests {
namespace {

namespace MT = Audio::Plugin::MTProxies;

// Sources are made, used and destroyed only on the loop thread through OnLoop. Proxies live on the
// test's thread, and their hand-overs wait in m_owner until RunQueued.
class MTProxyThreads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_loop.Start());
        OnLoop([this] {
            m_param = std::make_unique<CSourceParam>();
            m_string = std::make_unique<DataModel::Objects::CCaptureString>();
            m_curve = std::make_unique<DataModel::Objects::CCaptureCurve>();
        });
    }
    void TearDown() override
    {
        // Sources are destroyed on their own thread; every proxy, being local to a test, is gone
        // by now.
        OnLoop([this] {
            m_param.reset();
            m_string.reset();
            m_curve.reset();
        });
    }

    // Runs body on the sources' thread and waits for it.
    void OnLoop(std::function<void()> body)
    {
        // The command can live on this stack frame because InvokeSync waits until body has run.
        Testing::CFunctionCommand command(std::move(body));
        m_loop.InvokeSync(&command, false);
    }
    // Queues body on the sources' thread and returns at once.
    void PostToLoop(std::function<void()> body)
    {
        // Returns before body runs, so anything body refers to must outlive its run on the loop.
        m_loop.InvokeAsync(new Testing::CFunctionCommand(std::move(body)), true);
    }

    // Calls toward the source go through the loop thread; hand-overs come back through m_owner.
    std::unique_ptr<MT::CParam> MakeParam() { return std::make_unique<MT::CParam>(m_param.get(), &m_owner, &m_loop); }

    System::CMessageLoopThread m_loop;
    CQueueInvoker m_owner;
    std::unique_ptr<CSourceParam> m_param;
    std::unique_ptr<DataModel::Objects::CCaptureString> m_string;
    std::unique_ptr<DataModel::Objects::CCaptureCurve> m_curve;
};

TEST_F(MTProxyThreads, SourceChangesBetweenTwoTicksGiveOneEvent)
{
    auto proxy = MakeParam();
    CProxyEvents<MT::CParam, float> events(*proxy);
    // OnLoop returns only after all three sets, so their hand-over is already queued when the
    // first tick runs. The second tick adds nothing.
    OnLoop([this] {
        for (float value : {1.0f, 2.0f, 3.0f})
            m_param->SetValue(value);
    });
    m_owner.RunQueued();
    m_owner.RunQueued();
    EXPECT_EQ(std::vector<float>{3.0f}, events.values);
}

TEST_F(MTProxyThreads, AnOutOfRangeEditFiresTheRequestedThenTheClampedValue)
{
    for (bool quiet : {false, true})
    {
        SCOPED_TRACE(quiet ? "the source already sits on its bound and stays quiet" : "the source clamps");
        OnLoop([this, quiet] {
            m_param->quiet = false;
            m_param->SetValue(quiet ? 10.0f : 5.0f);
            m_param->quiet = quiet;
        });
        auto proxy = MakeParam();
        CProxyEvents<MT::CParam, float> events(*proxy);
        // The requested 25 fires at once on this thread. The 10 after a single tick shows the
        // result of the edit on the loop thread is queued by the time SetValue returns.
        proxy->SetValue(25.0f);
        EXPECT_EQ(std::vector<float>{25.0f}, events.values);
        m_owner.RunQueued();
        EXPECT_EQ((std::vector<float>{25.0f, 10.0f}), events.values);
    }
}

TEST_F(MTProxyThreads, CaptureBeginAndEndBetweenTwoTicksCollapse)
{
    auto proxy = MakeParam();
    CProxyEvents<MT::CParam, float> events(*proxy);
    // Begin and end both finish on the loop before the tick, so it sees no change of capture
    // state.
    OnLoop([this] {
        m_param->BeginCapture();
        m_param->EndCapture();
    });
    m_owner.RunQueued();
    EXPECT_EQ(0, events.begins + events.ends);
    EXPECT_FALSE(proxy->IsCaptured());
}

TEST_F(MTProxyThreads, ANaNReportedByTheSourceIsIgnored)
{
    OnLoop([this] { m_param->SetValue(2.0f); });
    auto proxy = MakeParam();
    CProxyEvents<MT::CParam, float> events(*proxy);
    // The NaN notice comes from the loop thread and is dropped at the tick; the proxy keeps 2.
    OnLoop([this] { m_param->Report(std::nanf("")); });
    m_owner.RunQueued();
    EXPECT_TRUE(events.values.empty());
    EXPECT_EQ(2.0f, proxy->GetValue());
}

TEST_F(MTProxyThreads, AProxyMadeDuringACaptureStartsCaptured)
{
    OnLoop([this] { m_param->BeginCapture(); });
    auto proxy = MakeParam();
    EXPECT_TRUE(proxy->IsCaptured());
    proxy->EndCapture();
    bool captured = true;
    // m_param lives on the loop thread, so its capture state is read there; the proxy's end must
    // have reached it.
    OnLoop([this, &captured] { captured = m_param->IsCaptured(); });
    EXPECT_FALSE(captured);
}

TEST_F(MTProxyThreads, CurveChangesBetweenTwoTicksHandOverTheNewestCloneOnce)
{
    MT::CCurve proxy(m_curve.get(), &m_owner, &m_loop);
    CProxyEvents<MT::CCurve, float> events(proxy);
    // Three curves set on the loop give one hand-over carrying the last, whose value at 0 is 3.
    OnLoop([this] {
        for (float value : {1.0f, 2.0f, 3.0f})
            m_curve->SetValue(Math::CConstantFunction(value));
    });
    m_owner.RunQueued();
    EXPECT_EQ(std::vector<float>{3.0f}, events.values);
    proxy.SetValue(Math::CConstantFunction(4.0f));
    m_owner.RunQueued();
    EXPECT_EQ((std::vector<float>{3.0f, 4.0f}), events.values);
}

// The source thread keeps changing the sources while the owner thread makes, reads, edits,
// ticks and destroys proxies: every proxy ends on the sources' last values, and hand-overs
// left queued for destroyed proxies run harmlessly.
TEST_F(MTProxyThreads, ProxiesLiveAndDieWhileTheSourcesKeepChanging)
{
    // The loop's change calls read stop. The first call that sees it sets stopped, so the test
    // knows the loop has stopped reposting.
    std::atomic<bool> stop{false};
    std::atomic<bool> stopped{false};
    std::atomic<int> posted{0};
    // Each run changes all three sources and posts itself again, so the loop keeps changing them
    // until stop. Its captures by reference stay valid because the test waits for stopped before
    // leaving.
    std::function<void()> change = [&] {
        if (stop.load())
        {
            stopped.store(true);
            return;
        }
        // n drives every value: the param cycles 0 to 10, the text through seven texts, the curve
        // 0 to 4. Every third run begins a capture and the others end one.
        const int n = ++posted;
        m_param->SetValue(static_cast<float>(n % 11));
        m_string->SetValue(("text " + std::to_string(n % 7)).c_str());
        m_curve->SetValue(Math::CConstantFunction(static_cast<float>(n % 5)));
        if (n % 3 == 0)
            m_param->BeginCapture();
        else
            m_param->EndCapture();
        PostToLoop(change);
    };
    PostToLoop(change);

    // Each round makes three proxies, ticks, edits through them every fourth round, ticks again
    // and reads. The proxies die at the round's end, often with hand-overs still queued for the
    // next round's ticks.
    for (int round = 0; round < 200; ++round)
    {
        MT::CParam param(m_param.get(), &m_owner, &m_loop);
        MT::CString string(m_string.get(), &m_owner, &m_loop);
        MT::CConstCurve curve(m_curve.get(), &m_owner, &m_loop);
        m_owner.RunQueued();
        if (round % 4 == 0)
        {
            param.SetValue(static_cast<float>(round % 13));
            string.SetValue("edited");
            param.BeginCapture();
            param.EndCapture();
        }
        m_owner.RunQueued();
        EXPECT_FALSE(std::isnan(param.GetValue()));
        EXPECT_NE(nullptr, string.GetValue());
        (void)curve.GetValue().Evaluate(0.0f);
    }
    stop.store(true);
    // Synchronous calls go ahead of the queue, so the last posted change is waited for.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!stopped.load() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(stopped.load()) << "waited 10 s for the source thread to stop changing";
    m_owner.RunQueued(); // hand-overs of destroyed proxies

    // Proxies made after the changes stopped must show the sources' final values, which are read
    // on the loop for comparison.
    MT::CParam param(m_param.get(), &m_owner, &m_loop);
    MT::CString string(m_string.get(), &m_owner, &m_loop);
    float value = -1.0f;
    std::string text;
    OnLoop([&] {
        value = m_param->GetValue();
        text = m_string->GetValue();
    });
    EXPECT_EQ(value, param.GetValue());
    EXPECT_EQ(text, string.GetValue());
    // Shows the loop did run changes while the proxies lived and died.
    EXPECT_GT(posted.load(), 0);
}

} // namespace
} // namespace Tavro::Tests
