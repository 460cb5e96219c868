#pragma once

#include <atomic>
#include <cstdint>

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/DataModel/TIConstCaptureObject.h"
#include "Tavro/DataModel/TIConstCaptureObjectTimerProxy.h"

namespace Tavro::Core {
class ICommand;
}

namespace Tavro::System {
class ITimerProvider;
}

namespace Tavro::DataModel::Objects {

class IConstParamInfo;

// Carries a float parameter that changes on another thread (host automation, the audio
// side) over to the thread of a timer provider (the GUI thread), where it behaves as an
// ordinary read-only parameter.
//
// The source's events only latch flags. Each tick of the periodic command then publishes,
// through the proxy's own events, what happened since the last one, in this order: capture
// begin (rising edge), one value change (however many there were), capture end (falling
// edge). A capture that begins and ends between two ticks is not published; nor is an end
// followed by a new begin. While paused, ticks publish nothing and the flags accumulate.
//
// Reads of the value and the description go to the source at every call, so a client may
// read a newer value than it has been told of. IsCaptured is the published state.
//
// Threads: created, ticked and destroyed on the timer provider's thread; every event of the
// proxy fires there. The source's listeners may run on any thread and do one atomic store
// each. The source and the timer provider are not owned, must not be null and must outlive
// the proxy; the source's providers must accept listeners being added and removed from the
// timer's thread while they fire on theirs.
class CConstCaptureParamTimerProxy
    : public virtual TIConstCaptureObjectTimerProxy<TIConstCaptureObject<float, IConstParamInfo>>
{
public:
    typedef TIConstCaptureObject<float, IConstParamInfo> TSource;

    // Listens to the source's capture begin, capture end and value change (in that order),
    // registers a 50 ms timer and takes over the source's capture state. Fires nothing.
    CConstCaptureParamTimerProxy(const TSource* source, System::ITimerProvider* timers);
    CConstCaptureParamTimerProxy(const CConstCaptureParamTimerProxy&) = delete;
    CConstCaptureParamTimerProxy& operator=(const CConstCaptureParamTimerProxy&) = delete;
    // Removes and deletes the three listeners and the timer command.
    ~CConstCaptureParamTimerProxy() override;

    // ---- value and description (read from the source at every call)

    Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChanged; }
    float GetValue() const override;
    const IConstObjectInfo& GetObjectInfo() const override;
    const IConstParamInfo& GetInfo() const override;

    // ---- capture

    Core::IEventProvider& GetCaptureBeginEvent() const override { return m_captureBegin; }
    Core::IEventProvider& GetCaptureEndEvent() const override { return m_captureEnd; }
    // The capture state last published, not the source's live one.
    bool IsCaptured() const override { return m_publishedCaptured; }

    // ---- timing (timer provider's thread)

    // Replaces the periodic command with a new one registered at periodMs, which is handed
    // to the provider unchecked, even when it equals the current period.
    void SetRefreshTime(int32_t periodMs) override;
    int32_t GetRefreshTime() const override { return m_refreshTime; }
    // Fires the value-changed event when a source change is pending, clearing it. Not gated
    // by the pause.
    void UpdateValue() override;
    // One tick: begin, value, end as described above; nothing while paused.
    virtual void Refresh();

    // Only gates the ticks: the listeners and the timer keep running.
    void SetPaused(bool paused) { m_refreshing = !paused; }
    bool IsPaused() const { return !m_refreshing; }

protected:
    mutable Core::CEventProvider m_valueChanged;
    mutable Core::CEventProvider m_captureBegin;
    mutable Core::CEventProvider m_captureEnd;
    // Timer thread (and the writer of the writable proxy, which is the same thread).
    bool m_publishedCaptured = false;
    // Shared with the source's thread: written there, read and cleared on the timer's.
    std::atomic<bool> m_sourceCaptured{false};
    std::atomic<bool> m_valuePending{false};

private:
    // Source's thread: one store each, no lock, no event.
    void OnSourceValueChanged();
    void OnSourceCaptureBegin();
    void OnSourceCaptureEnd();

    const TSource* m_source;
    System::ITimerProvider* m_timers;
    Core::ICommand* m_valueListener = nullptr;
    Core::ICommand* m_timerCommand = nullptr;
    Core::ICommand* m_beginListener = nullptr;
    Core::ICommand* m_endListener = nullptr;
    bool m_refreshing = true;
    int32_t m_refreshTime = 50;
};

} // namespace Tavro::DataModel::Objects
