#include "Tavro/DataModel/Controls/CCurveViewer.h"

#include "Tavro/DataModel/Objects/IConstCurveInfo.h"
#include "Tavro/Math/IFunction.h"

namespace Tavro::DataModel::Controls {

CCurveViewer::CCurveViewer(IConstCurveObject& curve)
    : m_curve(&curve),
      m_xConfig(curve.GetInfo().GetXInfo()),
      m_yConfig(curve.GetInfo().GetYInfo()),
      m_valueListener(this, &CCurveViewer::Update)
{
    m_events.FollowConfig(m_xConfig);
    m_events.FollowConfig(m_yConfig);
    ConnectCurve(curve);
}

CCurveViewer::~CCurveViewer()
{
    UnfollowCurve();
    m_events.UnfollowConfig(m_xConfig);
    m_events.UnfollowConfig(m_yConfig);
}

// ---- binding

void CCurveViewer::Connect(IConstCurveObject* curve)
{
    if (curve == nullptr)
        return;
    ConnectCurve(*curve);
}

void CCurveViewer::ConnectCurve(IConstCurveObject& curve)
{
    UnfollowCurve();
    m_curve = &curve;
    m_curve->GetValueChangedEvent().AddListener(&m_valueListener);
    m_events.FollowCapture(*m_curve);

    m_xConfig.SetParamInfo(m_curve->GetInfo().GetXInfo());
    m_yConfig.SetParamInfo(m_curve->GetInfo().GetYInfo());
    m_events.NotifyChanged();
}

void CCurveViewer::UnfollowCurve()
{
    m_curve->GetValueChangedEvent().DetachListener(&m_valueListener);
    m_events.UnfollowCapture(*m_curve);
}

// ---- orientation

void CCurveViewer::SetVertical(bool vertical)
{
    if (vertical == m_vertical)
        return;
    m_vertical = vertical;
    m_events.NotifyMappingChanged();
}

// ---- the curve

float CCurveViewer::GetNormalizedValueAt(bool clamp, float x) const
{
    const float u = m_xConfig.FromNormalized(x);
    const float y = m_curve->GetValue().Evaluate(u);
    return m_yConfig.ToNormalized(clamp, y);
}

void CCurveViewer::ResetPositionsCount()
{
    m_xConfig.ResetPositionsCount();
    m_yConfig.ResetPositionsCount();
}

void CCurveViewer::Update()
{
    m_events.NotifyChanged();
}

// ---- capture

Core::IEventProvider& CCurveViewer::GetCaptureBeginEvent() const
{
    return m_events.GetCaptureBeginEvent();
}

Core::IEventProvider& CCurveViewer::GetCaptureEndEvent() const
{
    return m_events.GetCaptureEndEvent();
}

bool CCurveViewer::IsCaptured() const
{
    return m_curve->IsCaptured();
}

// ---- notifications

Core::IEventProvider& CCurveViewer::GetChangedEvent() const
{
    return m_events.GetChangedEvent();
}

Core::IEventProvider& CCurveViewer::GetMappingChangedEvent() const
{
    return m_events.GetMappingChangedEvent();
}

Core::IEventProvider& CCurveViewer::GetZoomChangedEvent() const
{
    return m_events.GetZoomChangedEvent();
}

} // namespace Tavro::DataModel::Controls
