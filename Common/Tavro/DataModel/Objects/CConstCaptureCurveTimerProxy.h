#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/DataModel/TIConstCaptureObject.h"
#include "Tavro/DataModel/TIConstCaptureObjectTimerProxy.h"

namespace Tavro::Core {
class ICommand;
}

namespace Tavro::Math {
class IFunction;
}

namespace Tavro::System {
class ITimerProvider;
}

namespace Tavro::DataModel::Objects {

class IConstCaptureCurveFactory;
class IConstCurveInfo;

// Carries a curve that changes on another thread (an output curve computed while audio is
// processed) over to the thread of a timer provider (the GUI thread), where it behaves as an
// ordinary read-only curve capture object.
//
// The curve is only reachable through the factory's copies. The proxy keeps the copy taken
// at construction and replaces it only at a tick that follows a change (or on UpdateValue),
// so its value read returns the same object until then. Publication order, coalescing and
// pause as CConstCaptureParamTimerProxy; the capture events are those of the curve's
// producer.
//
// Threads: created, ticked and destroyed on the timer provider's thread; every event of the
// proxy fires there. The factory's listeners may run on any thread and do one atomic store
// each. The factory and the timer provider are not owned, must not be null and must
// outlive the proxy.
class CConstCaptureCurveTimerProxy
    : public virtual TIConstCaptureObjectTimerProxy<TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>>
{
public:
    // Listens to the factory's capture begin, capture end and value change (in that order),
    // registers a 50 ms timer, takes the first copy and the capture state. Fires nothing.
    CConstCaptureCurveTimerProxy(const IConstCaptureCurveFactory* source, System::ITimerProvider* timers);
    CConstCaptureCurveTimerProxy(const CConstCaptureCurveTimerProxy&) = delete;
    CConstCaptureCurveTimerProxy& operator=(const CConstCaptureCurveTimerProxy&) = delete;
    // Removes and deletes the three listeners and the timer command, then the copy.
    ~CConstCaptureCurveTimerProxy() override;

    // ---- value and description

    Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChanged; }
    // The copy taken at the last publication; valid until the next one.
    const Math::IFunction& GetValue() const override { return *m_cachedCurve; }
    // The factory's description, asked at every call.
    const IConstObjectInfo& GetObjectInfo() const override;
    const IConstCurveInfo& GetInfo() const override;

    // ---- capture

    Core::IEventProvider& GetCaptureBeginEvent() const override { return m_captureBegin; }
    Core::IEventProvider& GetCaptureEndEvent() const override { return m_captureEnd; }

    // ---- timing (timer provider's thread)

    // Replaces the periodic command with a new one registered at periodMs, unchecked.
    void SetRefreshTime(int32_t periodMs) override;
    int32_t GetRefreshTime() const override { return m_refreshTime; }

    // The capture state last published, not the producer's live one.
    bool IsCaptured() const override { return m_publishedCaptured; }

    // When a change is pending: clears it, drops the old copy, takes a new one from the
    // factory and fires the value-changed event. Allocates. Not gated by the pause.
    void UpdateValue() override;
    // One tick: begin, value, end; nothing while paused.
    virtual void Refresh();

    // Only gates the ticks: the listeners and the timer keep running.
    void SetPaused(bool paused) { m_refreshing = !paused; }
    bool IsPaused() const { return !m_refreshing; }

private:
    // Factory's thread: one store each, no lock, no event.
    void OnSourceValueChanged();
    void OnSourceCaptureBegin();
    void OnSourceCaptureEnd();

    mutable Core::CEventProvider m_valueChanged;
    mutable Core::CEventProvider m_captureBegin;
    mutable Core::CEventProvider m_captureEnd;
    // Shared with the factory's thread.
    std::atomic<bool> m_valuePending{false};
    // Timer thread only.
    bool m_publishedCaptured = false;
    // Shared with the factory's thread.
    std::atomic<bool> m_sourceCaptured{false};
    std::unique_ptr<Math::IFunction> m_cachedCurve;
    const IConstCaptureCurveFactory* m_source;
    System::ITimerProvider* m_timers;
    Core::ICommand* m_valueListener = nullptr;
    Core::ICommand* m_timerCommand = nullptr;
    Core::ICommand* m_beginListener = nullptr;
    Core::ICommand* m_endListener = nullptr;
    bool m_refreshing = true;
    int32_t m_refreshTime = 50;
};

} // namespace Tavro::DataModel::Objects
