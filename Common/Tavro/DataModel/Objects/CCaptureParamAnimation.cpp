/*
 * Implements the animator: a write stores a clamped goal and fires value changed, which the
 * embedded link (this object as source, the target as destination) turns into ramp steps on the
 * target. Listeners on the target feed outside changes back in as a new goal and keep the copied
 * description current. m_updating and the link's IsStepping tell those outside changes apart from
 * the animator's own writes. The link's destination is the only record of the current target, so
 * Disconnect finds the target through it.
 */
#include "Tavro/DataModel/Objects/CCaptureParamAnimation.h"

#include "Tavro/DataModel/Objects/IConstParamInfo.h"

namespace Tavro::DataModel::Objects {

CCaptureParamAnimation::CCaptureParamAnimation(System::ITimerProvider* timers, TTarget* target)
    : m_link(timers, nullptr, nullptr),
      m_targetValueListener(this, &CCaptureParamAnimation::OnTargetValueChanged),
      m_targetInfoListener(this, &CCaptureParamAnimation::OnTargetInfoChanged)
{
    m_link.SetEnabled(true);
    if (target != nullptr)
        Connect(target);
}

CCaptureParamAnimation::~CCaptureParamAnimation()
{
    Disconnect();
}

void CCaptureParamAnimation::Connect(TTarget* target)
{
    // Detaching first, while the link still names the former target, removes the listeners from
    // that target and not from the new one.
    Disconnect();
    if (target == nullptr)
        return;
    // The description is copied before the value so that SetValue clamps against the target's
    // range.
    m_info.CopyFrom(target->GetInfo());
    // Without a source the link has nothing to write yet.
    m_link.SetDestination(target);
    SetValue(target->GetValue());
    // Goal and target are equal now, so binding the source starts no glide.
    m_link.SetSource(this);
    target->GetValueChangedEvent().AttachListener(&m_targetValueListener);
    target->GetInfo().GetChangedEvent().AttachListener(&m_targetInfoListener);
}

void CCaptureParamAnimation::Disconnect()
{
    if (TTarget* target = m_link.GetDestination())
    {
        target->GetValueChangedEvent().DetachListener(&m_targetValueListener);
        target->GetInfo().GetChangedEvent().DetachListener(&m_targetInfoListener);
    }
    m_link.Disconnect();
}

void CCaptureParamAnimation::SetValue(float value)
{
    m_updating = true;
    // Compared before clamping: with range 0 to 1 and value 1, SetValue(5) stores 1 again and
    // still fires.
    if (value == m_value)
    {
        m_updating = false;
        return;
    }
    m_value = value;
    if (m_value > m_info.GetMaxValue())
        m_value = m_info.GetMaxValue();
    else if (m_value < m_info.GetMinValue())
        m_value = m_info.GetMinValue();
    // The link listens: with the ramp off it writes the target inside this call, and the
    // target's notification must not be taken for an outside change.
    m_valueChanged.Notify();
    m_updating = false;
}

void CCaptureParamAnimation::BeginCapture()
{
    if (m_captured)
        return;
    m_captured = true;
    m_captureBegin.Notify();
}

void CCaptureParamAnimation::EndCapture()
{
    if (!m_captured)
        return;
    m_captured = false;
    m_captureEnd.Notify();
}

void CCaptureParamAnimation::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    // The chosen duration stays in m_durationMs, so disabling with 400 ms gives the link 0 and
    // enabling gives it 400 again.
    m_link.SetDuration(enabled ? m_durationMs : 0);
    m_enabledChanged.Notify();
}

void CCaptureParamAnimation::SetRefreshTime(int32_t periodMs)
{
    m_link.SetRefreshTime(periodMs);
}

int32_t CCaptureParamAnimation::GetRefreshTime() const
{
    return m_link.GetRefreshTime();
}

void CCaptureParamAnimation::Pause(bool paused)
{
    m_link.Pause(paused);
}

void CCaptureParamAnimation::SetDuration(int32_t durationMs)
{
    m_durationMs = durationMs;
    if (m_enabled)
        m_link.SetDuration(durationMs);
}

void CCaptureParamAnimation::OnTargetValueChanged()
{
    TTarget* target = m_link.GetDestination();
    // Writes by the animator itself (m_updating) and by the link's own steps are skipped; any
    // other change becomes the new goal, clamped by SetValue.
    if (target == nullptr || m_updating || m_link.IsStepping())
        return;
    SetValue(target->GetValue());
}

void CCaptureParamAnimation::OnTargetInfoChanged()
{
    if (const TTarget* target = m_link.GetDestination())
        m_info.CopyFrom(target->GetInfo());
}

} // namespace Tavro::DataModel::Objects
