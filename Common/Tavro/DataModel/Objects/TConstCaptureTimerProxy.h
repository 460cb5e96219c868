#pragma once

#include <atomic>
#include <cstdint>

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/System/ITimerProvider.h"

namespace Tavro::DataModel::Objects {

// What the timer proxies share: carrying a source that changes on another thread (host
// automation, the audio side) over to the thread of a timer provider (the GUI thread).
// TInterface is the proxy's face, TSource anything with the three capture events and
// IsCaptured (a capture object, a curve factory). The derived proxy answers the value and
// the description.
//
// The source's events only latch flags. Each tick of the periodic command then publishes,
// through the proxy's own events, what happened since the last one, in this order: capture
// begin (rising edge), one value change (however many there were), capture end (falling
// edge). A capture that begins and ends between two ticks is not published; nor is an end
// followed by a new begin. While paused, ticks publish nothing and the flags accumulate.
// IsCaptured is the published state.
//
// Threads: created, ticked and destroyed on the timer provider's thread; every event of the
// proxy fires there. The source's listeners may run on any thread and do one atomic store
// each. The source and the timer provider are not owned, must not be null and must outlive
// the proxy; the source's providers must accept listeners being added and removed from the
// timer's thread while they fire on theirs.
template <class TInterface, class TSource>
class TConstCaptureTimerProxy : public virtual TInterface
{
public:
    // Listens to the source's capture begin, capture end and value change (in that order),
    // registers a 50 ms timer and takes over the source's capture state. Fires nothing.
    TConstCaptureTimerProxy(const TSource* source, System::ITimerProvider* timers) : m_source(source), m_timers(timers)
    {
        m_beginListener = new TProxyCommand(this, &TConstCaptureTimerProxy::OnSourceCaptureBegin);
        m_source->GetCaptureBeginEvent().AddListener(m_beginListener);
        m_endListener = new TProxyCommand(this, &TConstCaptureTimerProxy::OnSourceCaptureEnd);
        m_source->GetCaptureEndEvent().AddListener(m_endListener);
        m_valueListener = new TProxyCommand(this, &TConstCaptureTimerProxy::OnSourceValueChanged);
        m_source->GetValueChangedEvent().AddListener(m_valueListener);

        m_timerCommand = new TProxyCommand(this, &TConstCaptureTimerProxy::Refresh);
        m_timers->AddTimer(kDefaultRefreshTime, m_timerCommand);
        m_refreshTime = kDefaultRefreshTime;

        const bool captured = m_source->IsCaptured();
        m_sourceCaptured.store(captured, std::memory_order_relaxed);
        m_publishedCaptured = captured;
    }
    TConstCaptureTimerProxy(const TConstCaptureTimerProxy&) = delete;
    TConstCaptureTimerProxy& operator=(const TConstCaptureTimerProxy&) = delete;

    // Removes and deletes the three listeners and the timer command.
    ~TConstCaptureTimerProxy() override
    {
        m_source->GetCaptureBeginEvent().RemoveListener(m_beginListener, true);
        m_source->GetCaptureEndEvent().RemoveListener(m_endListener, true);
        m_source->GetValueChangedEvent().RemoveListener(m_valueListener, true);
        m_timers->RemoveTimer(m_timerCommand, true);
    }

    // ---- events

    Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChanged; }
    Core::IEventProvider& GetCaptureBeginEvent() const override { return m_captureBegin; }
    Core::IEventProvider& GetCaptureEndEvent() const override { return m_captureEnd; }
    // The capture state last published, not the source's live one.
    bool IsCaptured() const override { return m_publishedCaptured; }

    // ---- timing (timer provider's thread)

    // Replaces the periodic command with a new one registered at periodMs, which is handed
    // to the provider unchecked, even when it equals the current period.
    void SetRefreshTime(int32_t periodMs) override
    {
        m_timers->RemoveTimer(m_timerCommand, true);
        m_timerCommand = new TProxyCommand(this, &TConstCaptureTimerProxy::Refresh);
        m_timers->AddTimer(periodMs, m_timerCommand);
        m_refreshTime = periodMs;
    }
    int32_t GetRefreshTime() const override { return m_refreshTime; }

    // Fires the value-changed event when a source change is pending, clearing it (after
    // TakeValue). Not gated by the pause.
    void UpdateValue() override
    {
        // Test and clear in one step: a change that lands after it is published by the next
        // tick, and the listeners of this one read the newest value anyway.
        if (!m_valuePending.exchange(false, std::memory_order_relaxed))
            return;
        TakeValue();
        m_valueChanged.Notify();
    }

    // One tick: begin, value, end as described above; nothing while paused.
    virtual void Refresh()
    {
        if (!m_refreshing)
            return;
        const bool was = m_publishedCaptured;
        m_publishedCaptured = m_sourceCaptured.load(std::memory_order_relaxed);
        if (was == m_publishedCaptured)
        {
            UpdateValue();
            return;
        }
        // A gesture's value changes belong inside it: begin before them, end after them.
        if (m_publishedCaptured)
            m_captureBegin.Notify();
        UpdateValue();
        if (!m_publishedCaptured)
            m_captureEnd.Notify();
    }

    // Only gates the ticks: the listeners and the timer keep running.
    void SetPaused(bool paused) { m_refreshing = !paused; }
    bool IsPaused() const { return !m_refreshing; }

protected:
    // Timer thread: called as a pending change is published, just before the value-changed
    // event fires (a proxy that keeps a copy of the value takes the new one here).
    virtual void TakeValue() {}

    const TSource* m_source;
    mutable Core::CEventProvider m_valueChanged;
    mutable Core::CEventProvider m_captureBegin;
    mutable Core::CEventProvider m_captureEnd;
    // Timer thread (and the writer of the writable proxy, which is the same thread).
    bool m_publishedCaptured = false;
    // Shared with the source's thread: written there, read and cleared on the timer's.
    std::atomic<bool> m_sourceCaptured{false};
    std::atomic<bool> m_valuePending{false};

private:
    typedef Core::TCommand<TConstCaptureTimerProxy> TProxyCommand;
    static constexpr int32_t kDefaultRefreshTime = 50;

    // Source's thread: one store each, no lock, no event.
    void OnSourceValueChanged() { m_valuePending.store(true, std::memory_order_relaxed); }
    void OnSourceCaptureBegin() { m_sourceCaptured.store(true, std::memory_order_relaxed); }
    void OnSourceCaptureEnd() { m_sourceCaptured.store(false, std::memory_order_relaxed); }

    System::ITimerProvider* m_timers;
    Core::ICommand* m_valueListener = nullptr;
    Core::ICommand* m_timerCommand = nullptr;
    Core::ICommand* m_beginListener = nullptr;
    Core::ICommand* m_endListener = nullptr;
    bool m_refreshing = true;
    int32_t m_refreshTime = 50;
};

} // namespace Tavro::DataModel::Objects
