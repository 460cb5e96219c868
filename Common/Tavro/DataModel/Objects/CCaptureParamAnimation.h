#pragma once

#include <cstdint>

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/IEnable.h"
#include "Tavro/Core/IRefreshTime.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/Core/TIConnect.h"
#include "Tavro/DataModel/IDisconnectAndPause.h"
#include "Tavro/DataModel/Objects/CCaptureParamTimeLink.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/DataModel/TICaptureObjectWrapper.h"

namespace Tavro::System {
class ITimerProvider;
}

namespace Tavro::DataModel::Objects {

// A writable float parameter that drives another one, its target, smoothly: a value written
// to the animator becomes the goal, and the target glides there from where it is, linearly
// in time over the duration (250 ms unless set), one step per refresh period (50 ms unless
// set). A skin binds a control to the animator instead of the target, so a jump of the
// control becomes a short ramp of the target.
//
// The glide is an embedded timed link from the animator to the target. The animator adds
// its own value, clamped to the target's range; a copy of the target's description, kept up
// to date; taking over the target's value when someone else changes the target (which stops
// a running glide); and an enabled switch that turns the ramp off (the target then jumps).
// The target's gesture begins with the animator's and ends when the glide in progress has
// finished.
//
// Threads: everything on the timer provider's thread (the GUI thread): writes, connection,
// the target's events, ticks and destruction. No lock. The target is not owned and must
// stay alive until it is disconnected or the animator destroyed; the provider must outlive
// the animator.
class CCaptureParamAnimation : public virtual TICaptureObjectWrapper<float, IConstParamInfo>,
                               public virtual Core::TIConnect<TICaptureObject<float, IConstParamInfo>>,
                               public virtual Core::IEnable,
                               public virtual IDisconnectAndPause,
                               public virtual Core::IRefreshTime
{
public:
    typedef TICaptureObject<float, IConstParamInfo> TTarget;

    // Value 0, enabled, 250 ms; the link is created on timers and enabled; then, when target
    // is not null, Connect(target).
    CCaptureParamAnimation(System::ITimerProvider* timers, TTarget* target = nullptr);
    CCaptureParamAnimation(const CCaptureParamAnimation&) = delete;
    CCaptureParamAnimation& operator=(const CCaptureParamAnimation&) = delete;
    ~CCaptureParamAnimation() override;

    // ---- connection

    // Lets go of any former target, takes a copy of target's description and its value,
    // then binds the glide and follows the target's value and description. No glide runs
    // afterwards. Null only disconnects.
    void Connect(TTarget* target) override;
    // Stops following the target and unbinds the glide. The value, the description, the
    // enabled state and the durations stay.
    void Disconnect() override;

    // ---- description and value

    const IConstObjectInfo& GetObjectInfo() const override { return m_info; }
    const IConstParamInfo& GetInfo() const override { return m_info; }
    float GetValue() const override { return m_value; }
    // A value different from the current one (compared before clamping) is stored clamped
    // to the description's range and fires value changed, which starts a glide of the
    // target towards it.
    void SetValue(float value) override;

    // ---- capture

    // Edges only. The target's capture begins at once and ends after the running glide.
    void BeginCapture() override;
    void EndCapture() override;
    Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChanged; }
    Core::IEventProvider& GetCaptureBeginEvent() const override { return m_captureBegin; }
    Core::IEventProvider& GetCaptureEndEvent() const override { return m_captureEnd; }
    bool IsCaptured() const override { return m_captured; }

    // ---- ramp

    // On a real change: the link's duration becomes the animator's (enabled) or 0 (the
    // target follows at once); fires the enabled-changed event.
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override { return m_enabled; }
    Core::IEventProvider& GetEnabledChangedEvent() const override { return m_enabledChanged; }
    // The link's tick period.
    void SetRefreshTime(int32_t periodMs) override;
    int32_t GetRefreshTime() const override;
    // The link's pause: while paused the animator's changes are ignored; resuming moves
    // the target towards the animator's current value (and joins its gesture).
    void Pause(bool paused) override;
    // The ramp duration in ms (0 or less: a jump); reaches the link only while enabled. A
    // running glide uses it from its next tick on.
    void SetDuration(int32_t durationMs);

private:
    // The target changed: unless the animator or the link is writing it, its value becomes
    // the new goal.
    void OnTargetValueChanged();
    // The target's description changed: copy it again.
    void OnTargetInfoChanged();

    float m_value = 0.0f;
    bool m_captured = false;
    bool m_enabled = true;
    int32_t m_durationMs = 250;
    mutable Core::CEventProvider m_valueChanged;
    mutable Core::CEventProvider m_captureBegin;
    mutable Core::CEventProvider m_captureEnd;
    mutable Core::CEventProvider m_enabledChanged;
    // Source: this animator; destination: the target (null when disconnected).
    CCaptureParamTimeLink m_link;
    CParamInfo m_info;
    Core::TCommand<CCaptureParamAnimation> m_targetValueListener;
    Core::TCommand<CCaptureParamAnimation> m_targetInfoListener;
    bool m_updating = false;
};

} // namespace Tavro::DataModel::Objects
