#include "Tavro/DataModel/Controls/CSurfaceViewer.h"

#include "Tavro/DataModel/Objects/IConstSurfaceInfo.h"
#include "Tavro/Math/IBinaryFunction.h"

namespace Tavro::DataModel::Controls {

CSurfaceViewer::CSurfaceViewer(IConstSurfaceObject& surface)
    : m_surface(&surface),
      m_xConfig(surface.GetInfo().GetXInfo()),
      m_yConfig(surface.GetInfo().GetYInfo()),
      m_zConfig(surface.GetInfo().GetZInfo()),
      m_valueListener(this, &CSurfaceViewer::Update)
{
    m_events.FollowConfig(m_xConfig);
    m_events.FollowConfig(m_yConfig);
    m_events.FollowConfig(m_zConfig);
    // Not virtual here: a derived class is not built yet.
    CSurfaceViewer::ConnectSurface(surface);
}

CSurfaceViewer::~CSurfaceViewer()
{
    UnfollowSurface();
    m_events.UnfollowConfig(m_xConfig);
    m_events.UnfollowConfig(m_yConfig);
    m_events.UnfollowConfig(m_zConfig);
}

// ---- the surface

float CSurfaceViewer::GetNormalizedValue(bool clamp, float x, float y) const
{
    const float u = m_xConfig.FromNormalized(x);
    const float v = m_yConfig.FromNormalized(y);
    const float z = m_surface->GetValue().Evaluate(u, v);
    return m_zConfig.ToNormalized(clamp, z);
}

void CSurfaceViewer::ResetPositionsCount()
{
    m_xConfig.ResetPositionsCount();
    m_yConfig.ResetPositionsCount();
    m_zConfig.ResetPositionsCount();
}

// ---- capture

Core::IEventProvider& CSurfaceViewer::GetCaptureBeginEvent() const
{
    return m_events.GetCaptureBeginEvent();
}

Core::IEventProvider& CSurfaceViewer::GetCaptureEndEvent() const
{
    return m_events.GetCaptureEndEvent();
}

bool CSurfaceViewer::IsCaptured() const
{
    return m_surface->IsCaptured();
}

// ---- notifications

Core::IEventProvider& CSurfaceViewer::GetChangedEvent() const
{
    return m_events.GetChangedEvent();
}

Core::IEventProvider& CSurfaceViewer::GetMappingChangedEvent() const
{
    return m_events.GetMappingChangedEvent();
}

Core::IEventProvider& CSurfaceViewer::GetZoomChangedEvent() const
{
    return m_events.GetZoomChangedEvent();
}

// ---- binding

void CSurfaceViewer::Connect(IConstSurfaceObject* surface)
{
    if (surface == nullptr)
        return;
    ConnectSurface(*surface);
}

void CSurfaceViewer::Update()
{
    m_events.NotifyChanged();
}

void CSurfaceViewer::ConnectSurface(IConstSurfaceObject& surface)
{
    UnfollowSurface();
    m_surface = &surface;
    m_surface->GetValueChangedEvent().AddListener(&m_valueListener);
    m_events.FollowCapture(*m_surface);

    m_xConfig.SetParamInfo(m_surface->GetInfo().GetXInfo());
    m_yConfig.SetParamInfo(m_surface->GetInfo().GetYInfo());
    m_zConfig.SetParamInfo(m_surface->GetInfo().GetZInfo());
}

void CSurfaceViewer::UnfollowSurface()
{
    m_surface->GetValueChangedEvent().DetachListener(&m_valueListener);
    m_events.UnfollowCapture(*m_surface);
}

} // namespace Tavro::DataModel::Controls
