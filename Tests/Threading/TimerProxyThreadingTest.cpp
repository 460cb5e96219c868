// The timer proxies with a writer thread changing their source while the timer's thread
// ticks: every tick publishes a well-formed slice of what happened (begin, value, end, in
// that order), gestures alternate, and the last state and value reach the proxy's side.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ManualTimerProvider.h"
#include "Support/TestCurveFactory.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/DataModel/Objects/CConstCaptureCurveTimerProxy.h"
#include "Tavro/DataModel/Objects/CConstCaptureParamTimerProxy.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/DataModel/TICaptureObject.h"
#include "Tavro/Math/IFunction.h"
#include "Threading/ThreadingTestHelpers.h"

namespace {

using namespace Tavro;
using DataModel::Objects::CConstCaptureCurveTimerProxy;
using DataModel::Objects::CConstCaptureParamTimerProxy;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using Testing::CFunctionCommand;
using Testing::CTestCurveFactory;
using Testing::ManualTimerProvider;

// A parameter written from another thread, as host automation does: the value and the
// capture state are atomics, the events fire on the writer's thread.
class CAtomicParam : public DataModel::TICaptureObject<float, IConstParamInfo>
{
public:
    // The parameter info is fixed at construction; only the value and the capture state change
    // afterwards, and both are atomics so the writer thread and the timer thread can touch them at
    // once.
    CAtomicParam() : m_info(2, "rate", "", "", nullptr, true, 0.0f, 1.0f, 0.0f) {}

    const DataModel::IConstObjectInfo& GetObjectInfo() const override { return m_info; }
    const IConstParamInfo& GetInfo() const override { return m_info; }
    Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChanged; }
    Core::IEventProvider& GetCaptureBeginEvent() const override { return m_captureBegin; }
    Core::IEventProvider& GetCaptureEndEvent() const override { return m_captureEnd; }
    float GetValue() const override { return m_value.load(); }
    bool IsCaptured() const override { return m_captured.load(); }

    // Set from the writer thread, so the value-changed event fires on that thread.
    void SetValue(float value) override
    {
        // exchange returns the previous value, so the event fires only on a real change: setting
        // 0.5 twice in a row notifies once.
        if (m_value.exchange(value) != value)
            m_valueChanged.Notify();
    }
    void BeginCapture() override
    {
        // Only the transition from not captured to captured notifies, so a second BeginCapture in
        // a row fires nothing.
        if (!m_captured.exchange(true))
            m_captureBegin.Notify();
    }
    void EndCapture() override
    {
        // Only the transition back to not captured notifies, so EndCapture without a gesture in
        // progress fires nothing.
        if (m_captured.exchange(false))
            m_captureEnd.Notify();
    }

private:
    CParamInfo m_info;
    std::atomic<float> m_value{0.0f};
    std::atomic<bool> m_captured{false};
    // The getters are const but hand out the events for listeners to be added, hence mutable.
    mutable Core::CEventProvider m_valueChanged;
    mutable Core::CEventProvider m_captureBegin;
    mutable Core::CEventProvider m_captureEnd;
};

// 200 gestures of 40 changes each: the writer makes 8000 value changes in all, plus the final one.
constexpr int kGestures = 200;
constexpr int kChangesPerGesture = 40;

// What one tick published: letters b, v, e in firing order.
struct STickRecorder
{
    // Each listener appends its letter to current, so the letters of one tick keep the order in
    // which the proxy fired its events.
    explicit STickRecorder(Core::IEventProvider& begin, Core::IEventProvider& value, Core::IEventProvider& end)
        : m_begin([this] { current += 'b'; }),
          m_value([this] { current += 'v'; }),
          m_end([this] { current += 'e'; })
    {
        begin.AddListener(&m_begin);
        value.AddListener(&m_value);
        end.AddListener(&m_end);
    }

    // Ticks until done is set, then once more, keeping each tick's slice.
    void TickUntil(ManualTimerProvider& timer, const std::atomic<bool>& done)
    {
        // done is read before the tick, so once it is seen set exactly one more tick runs, and
        // that tick still carries whatever the writer did before storing done.
        bool last = false;
        while (!last)
        {
            last = done.load();
            // Cleared before each Tick so that the slice holds only what this tick published.
            current.clear();
            timer.Tick();
            ticks.push_back(current);
            // Counted after the slice is stored; the writer waits on this counter.
            tickCount.fetch_add(1);
        }
    }

    // Writer thread: returns after the next tick has finished, so that the gestures and
    // the ticks interleave however fast the writer runs.
    void WaitForATick() const
    {
        // Any increment after this snapshot means a whole tick ran after the call began.
        const int seen = tickCount.load();
        while (tickCount.load() == seen)
            std::this_thread::yield();
    }

    // Every tick's slice is one of the shapes a tick may publish, gestures alternate and
    // end released.
    void Check() const
    {
        bool captured = false;
        int begins = 0;
        for (const std::string& slice : ticks)
        {
            // The letters of one tick come in the order begin, value, end, and no tick may carry
            // both a begin and an end, so "bve" or "vb" fails.
            ASSERT_TRUE(slice == "" || slice == "v" || slice == "b" || slice == "bv" || slice == "e" || slice == "ve")
                << "tick published \"" << slice << "\"";
            for (char event : slice)
            {
                if (event == 'b')
                {
                    // A begin while a gesture is still open means the proxy published two begins
                    // without an end between them.
                    ASSERT_FALSE(captured);
                    captured = true;
                    ++begins;
                }
                else if (event == 'e')
                {
                    // An end with no gesture open means the proxy published an end it never began.
                    ASSERT_TRUE(captured);
                    captured = false;
                }
            }
        }
        // Every gesture the proxy began must have ended by the last tick.
        EXPECT_FALSE(captured);
        // The proxy may merge gestures it missed between ticks, but it must not publish more
        // begins than the writer made.
        EXPECT_LE(begins, kGestures);
    }

    std::string current;
    std::vector<std::string> ticks;
    std::atomic<int> tickCount{0};

private:
    CFunctionCommand m_begin;
    CFunctionCommand m_value;
    CFunctionCommand m_end;
};

TEST(TimerProxyThreadingTest, ParamProxyPublishesWellFormedTicksWhileTheSourceChangesOnAnotherThread)
{
    ManualTimerProvider timer;
    CAtomicParam source;
    CConstCaptureParamTimerProxy proxy(&source, &timer);
    STickRecorder recorder(proxy.GetCaptureBeginEvent(), proxy.GetValueChangedEvent(), proxy.GetCaptureEndEvent());
    float lastSeen = -1.0f;
    // Runs on the timer's thread, inside Tick, so lastSeen is written only there and read after
    // join.
    CFunctionCommand reader([&] { lastSeen = proxy.GetValue(); });
    proxy.GetValueChangedEvent().AddListener(&reader);

    std::atomic<bool> done{false};
    const float finalValue = 1.0f;
    std::thread writer([&] {
        int step = 0;
        for (int g = 0; g < kGestures; ++g)
        {
            source.BeginCapture();
            for (int k = 0; k < kChangesPerGesture; ++k)
                source.SetValue(static_cast<float>(++step % 1000) / 1000.0f);
            source.EndCapture();
            // Without this wait a fast writer could finish every gesture before the timer thread
            // ticked at all.
            recorder.WaitForATick();
        }
        source.SetValue(finalValue);
        // Stored after the final SetValue, so the extra tick that follows TickUntil seeing done
        // publishes it.
        done.store(true);
    });
    recorder.TickUntil(timer, done);
    writer.join();

    recorder.Check();
    EXPECT_FALSE(proxy.IsCaptured());
    EXPECT_EQ(finalValue, lastSeen) << "the last change reaches the timer's side";
    EXPECT_GT(recorder.ticks.size(), 2u) << "the ticks overlapped the writer";
    // The reader is a local destroyed before the proxy, so it is detached while both still exist.
    proxy.GetValueChangedEvent().DetachListener(&reader);
}

TEST(TimerProxyThreadingTest, CurveProxyCopiesOnlyAfterChangesAndEndsOnTheLastCurve)
{
    ManualTimerProvider timer;
    CTestCurveFactory source;
    CConstCaptureCurveTimerProxy proxy(&source, &timer);
    STickRecorder recorder(proxy.GetCaptureBeginEvent(), proxy.GetValueChangedEvent(), proxy.GetCaptureEndEvent());

    std::atomic<bool> done{false};
    const float finalLevel = 0.5f;
    std::thread writer([&] {
        int step = 0;
        for (int g = 0; g < kGestures; ++g)
        {
            source.BeginCapture();
            for (int k = 0; k < kChangesPerGesture; ++k)
                source.SetLevel(static_cast<float>(++step));
            source.EndCapture();
            recorder.WaitForATick();
        }
        source.SetLevel(finalLevel);
        done.store(true);
    });
    recorder.TickUntil(timer, done);
    writer.join();

    recorder.Check();
    EXPECT_FALSE(proxy.IsCaptured());
    // The proxy's side holds a copy of the source curve; evaluating it shows which level it was
    // copied at.
    EXPECT_EQ(finalLevel, proxy.GetValue().Evaluate(0.0f));
    int published = 0;
    for (const std::string& slice : recorder.ticks)
        published += slice.find('v') != std::string::npos ? 1 : 0;
    // A tick that published a value copied the curve once; a tick with no change copied nothing.
    // With 5 such ticks the source counts 6 copies, the first made when the proxy was constructed.
    EXPECT_EQ(published + 1, source.GetCopyCount()) << "one copy at construction, one per publication";
    EXPECT_GT(published, 1) << "the ticks overlapped the writer";
}

} // namespace
