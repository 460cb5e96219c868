#pragma once

#include <cstdint>

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/IRefreshTime.h"
#include "Tavro/DataModel/Objects/CCurveInfo.h"
#include "Tavro/DataModel/TIConstCaptureObjectWrapper.h"
#include "Tavro/Math/CSweptValues.h"
#include "Tavro/System/CPreciseCPUWatch.h"

namespace Tavro::Core {
class ICommand;
}

namespace Tavro::System {
class ITimerProvider;
}

namespace Tavro::DataModel::Objects {

class IConstParamInfo;

// The recent history of a float parameter as a curve: x is time in seconds, from minus the
// duration up to 0 (now); y is the parameter's own axis. A curve viewer bound to it draws
// the parameter's trace.
//
// A periodic timer samples the parameter into a CSweptValues ring (the object's value),
// sized duration / period (at most OverTimeHistory::kMaxCapacity entries). Time comes from a
// stopwatch started at construction, never from counting ticks, so a pause shows as one
// straight segment. Changing the duration or the period empties the history. The capture
// events exist and never fire; the object is never captured.
//
// Defaults: 50 ms period, 10 s duration (a ring of 256 for 200 requested entries).
//
// Threads: everything (construction, settings, ticks, destruction) on the timer provider's
// thread; the parameter is read there, so it must be a GUI-side object (a timer proxy or a
// model object). The parameter and the timer provider are not owned; the parameter must
// outlive its connection, the provider the object.
class CCurveFromParamOverTime : public virtual TIConstCaptureObjectWrapper<const Math::IFunction&, IConstCurveInfo>,
                                public virtual Core::IRefreshTime
{
public:
    typedef TIConstCaptureObject<float, IConstParamInfo> TParam;

    // Connects param (not null), registers a 50 ms timer, sets a 10 s duration and starts
    // the stopwatch.
    CCurveFromParamOverTime(const TParam* param, System::ITimerProvider* timers);
    CCurveFromParamOverTime(const CCurveFromParamOverTime&) = delete;
    CCurveFromParamOverTime& operator=(const CCurveFromParamOverTime&) = delete;
    // Disconnects, then removes and deletes the timer command.
    ~CCurveFromParamOverTime() override;

    // ---- connection

    // Forgets the parameter; the history's default becomes 0. Fires nothing.
    void Disconnect() override;
    // Connects param: the history's default becomes the parameter's default value and the
    // curve's y axis a copy of the parameter's description (later changes of it are not
    // followed). The samples already taken stay. Fires nothing. Null only disconnects.
    void SetParam(const TParam* param);

    // ---- settings

    // Restarts the timer at periodMs (raised to 1) and re-sizes the ring for the duration,
    // emptying it, even when the period is the current one.
    void SetRefreshTime(int32_t periodMs) override;
    int32_t GetRefreshTime() const override { return static_cast<int32_t>(m_refreshTime); }
    // Sets the span kept (ms) and the x axis (-durationMs/1000 to 0 s) and re-sizes the
    // ring, emptying it. Fires nothing.
    void SetDuration(int32_t durationMs);
    // A paused history takes no sample; the stopwatch keeps running.
    void SetPaused(bool paused) { m_running = !paused; }
    bool IsPaused() const { return !m_running; }

    // ---- description and value

    const IConstObjectInfo& GetObjectInfo() const override { return m_info; }
    const IConstCurveInfo& GetInfo() const override { return m_info; }
    // The description, for the owner to name.
    CCurveInfo& GetCurveInfo() { return m_info; }
    // The history function: at t >= 0 the newest sample, at t < 0 the value -t seconds
    // before it, the default where the ring holds nothing.
    const Math::IFunction& GetValue() const override { return m_history; }
    // Fired after every tick that sampled (also when the history refused the sample).
    Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChanged; }
    Core::IEventProvider& GetCaptureBeginEvent() const override { return m_captureBegin; }
    Core::IEventProvider& GetCaptureEndEvent() const override { return m_captureEnd; }
    bool IsCaptured() const override { return false; }

    // ---- timer

    // One tick: unless paused or disconnected, adds the parameter's value at the elapsed
    // time and fires value changed.
    void Refresh();

private:
    const TParam* m_param = nullptr;
    System::ITimerProvider* m_timers;
    Core::ICommand* m_timerCommand = nullptr;
    mutable Core::CEventProvider m_valueChanged;
    mutable Core::CEventProvider m_captureBegin;
    mutable Core::CEventProvider m_captureEnd;
    Math::CSweptValues m_history;
    CCurveInfo m_info;
    float m_refreshTime = 50.0f;
    bool m_running = true;
    System::CPreciseCPUWatch m_watch;
    // The history's duration in seconds, as last given to it (it keeps no getter).
    float m_durationSeconds = 0.0f;
};

} // namespace Tavro::DataModel::Objects
