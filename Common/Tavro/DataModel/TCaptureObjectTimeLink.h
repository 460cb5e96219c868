#pragma once

#include <cstdint>

#include "Tavro/Core/ICommand.h"
#include "Tavro/Core/IRefreshTime.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/TBaseCaptureObjectLink.h"
#include "Tavro/System/CPreciseCPUWatch.h"
#include "Tavro/System/ITimerProvider.h"

namespace Tavro::DataModel {

// A link whose destination glides to the new value instead of jumping: every change of the
// source starts a transition of fixed duration (250 ms unless set), advanced by a periodic
// timer (every 50 ms unless set). The subclass says what a transition is (BeginTransition)
// and how it advances with the elapsed fraction of the duration (StepTransition).
//
// Progress is measured with a stopwatch, never by counting ticks, so late or missed ticks do
// not stretch the glide. A running transition goes on to its end even when the link is
// disabled or paused meanwhile. The end of the source's gesture is deferred to the end of the
// running transition; when none runs, the destination's gesture stays open until the next
// transition completes. Disabling the link while no transition runs or while it is paused,
// Disconnect and destruction end it at once.
//
// Threads: no lock. The tick runs on the timer provider's thread, so the creator gives a
// provider that ticks on the thread where the ends change. The provider is not owned and
// must outlive the link; the link keeps its tick registered for its whole life.
template <class S, class D>
class TCaptureObjectTimeLink : public TBaseCaptureObjectLink<S, D>, public virtual Core::IRefreshTime
{
public:
    // Either end may be null; a new link is disabled and writes nothing. Registers the
    // tick with timerProvider (null: no timer, the link never glides on its own).
    TCaptureObjectTimeLink(System::ITimerProvider* timerProvider, S* source, D* destination)
        : TBaseCaptureObjectLink<S, D>(source, destination),
          m_timerProvider(timerProvider),
          m_tickCommand(this, &TCaptureObjectTimeLink::Tick)
    {
        Register();
    }

    // Unregisters the tick (the command is not destroyed through the provider), then the
    // base destruction ends a gesture the link holds on the destination.
    ~TCaptureObjectTimeLink() override
    {
        if (m_timerProvider != nullptr)
        {
            Core::ICommand* command = &m_tickCommand;
            m_timerProvider->RemoveTimer(command, false);
        }
    }

    // ---- timing

    // The tick period in milliseconds; a real change registers the tick again with it.
    void SetRefreshTime(int32_t periodMs) override
    {
        if (periodMs == m_refreshMs)
            return;
        m_refreshMs = periodMs;
        Register();
    }
    int32_t GetRefreshTime() const override { return m_refreshMs; }

    // The duration of a transition in milliseconds; 0 or less writes the target at once,
    // in the call that changed the source. A running transition uses the new duration from
    // its next tick on.
    virtual void SetDuration(int durationMs)
    {
        const double duration = static_cast<double>(durationMs);
        if (duration != m_durationMs)
            m_durationMs = duration;
    }
    double GetDuration() const { return m_durationMs; }

    // ---- state

    // True only while StepTransition writes, so that a listener on the destination can tell
    // the link's own writes from other changes.
    bool IsStepping() const { return m_stepping; }
    bool IsTransitionRunning() const { return m_transitionRunning; }

protected:
    // Called when a transition starts (the stopwatch has just been restarted): returns
    // whether there is anywhere to go.
    virtual bool BeginTransition() = 0;
    // Advances the destination to progress (0 to 1, 1 on the last step); returns whether
    // to keep going.
    virtual bool StepTransition(double progress) = 0;

    // Starts a transition from the destination's current state (restarting one that runs).
    void Update() override
    {
        m_watch.Start();
        m_transitionRunning = BeginTransition();
        if (!(m_durationMs > 0.0))
            Tick();
    }

    // As the base, and a new gesture cancels an end still pending from the last one.
    void OnSourceCaptureBegin() override
    {
        TBaseCaptureObjectLink<S, D>::OnSourceCaptureBegin();
        m_endCapturePending = false;
    }

    // The destination's gesture ends when the running transition completes.
    void OnSourceCaptureEnd() override { m_endCapturePending = true; }

    // A disabled link starts no transition: an end deferred to a transition that is not
    // running would never come, so it happens now.
    void OnDisabled() override
    {
        if (m_endCapturePending && !m_transitionRunning)
        {
            m_endCapturePending = false;
            this->ReleaseDestinationCapture();
        }
    }

private:
    void Register()
    {
        if (m_timerProvider == nullptr)
            return;
        Core::ICommand* command = &m_tickCommand;
        m_timerProvider->RemoveTimer(command, false);
        m_timerProvider->AddTimer(m_refreshMs, &m_tickCommand);
    }

    // Timer thread. Checks only the transition-running flag: a transition started before
    // the link was disabled or paused still ends.
    void Tick()
    {
        if (!m_transitionRunning)
            return;

        double progress = 1.0;
        if (m_durationMs > 0.0)
        {
            // Kept in double so the fraction of a millisecond counts.
            const double elapsedMs = static_cast<double>(m_watch.GetElapsedTicks()) * m_watch.GetTimebaseNumerator() /
                                     (static_cast<double>(m_watch.GetTimebaseDenominator()) * 1000000.0);
            progress = elapsedMs / m_durationMs;
            if (progress >= 1.0)
                progress = 1.0;
            else if (!(progress > 0.0))
                progress = 0.0;
        }

        m_stepping = true;
        const bool keepGoing = StepTransition(progress);
        m_stepping = false;
        if (progress != 1.0 && keepGoing)
            return;

        m_transitionRunning = false;
        if (m_endCapturePending)
        {
            m_endCapturePending = false;
            // Only a gesture that the link began is ended: a source gesture that ran while
            // the link was disabled or paused began nothing on the destination.
            this->ReleaseDestinationCapture();
        }
    }

    System::CPreciseCPUWatch m_watch;
    bool m_transitionRunning = false;
    bool m_stepping = false;
    bool m_endCapturePending = false;
    System::ITimerProvider* m_timerProvider;
    double m_durationMs = 250.0;
    int32_t m_refreshMs = 50;
    Core::TCommand<TCaptureObjectTimeLink> m_tickCommand;
};

} // namespace Tavro::DataModel
