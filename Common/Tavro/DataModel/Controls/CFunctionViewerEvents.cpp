/*
 * Relays events. The constructor binds four member listeners to this object's private handlers.
 * The Follow calls attach them to a configuration's changed and zoom events and to a capture's
 * begin and end events, and the matching Unfollow calls detach them. Each handler fires the
 * matching event this object owns. A configuration change fires mapping changed and then changed.
 */
#include "Tavro/DataModel/Controls/CFunctionViewerEvents.h"

#include "Tavro/Core/IConstCapture.h"
#include "Tavro/DataModel/Controls/IParamViewerConfig.h"

namespace Tavro::DataModel::Controls {

// Each listener is bound to this object and its handler here, before any Follow call can attach it
// to a source.
CFunctionViewerEvents::CFunctionViewerEvents()
    : m_mappingListener(this, &CFunctionViewerEvents::OnMappingChanged),
      m_zoomListener(this, &CFunctionViewerEvents::OnZoomChanged),
      m_captureBeginForwarder(this, &CFunctionViewerEvents::OnCaptureBegin),
      m_captureEndForwarder(this, &CFunctionViewerEvents::OnCaptureEnd)
{
}

CFunctionViewerEvents::~CFunctionViewerEvents() = default;

// ---- sources

void CFunctionViewerEvents::FollowConfig(const IParamViewerConfig& config)
{
    config.GetChangedEvent().AddListener(&m_mappingListener);
    config.GetZoomChangedEvent().AddListener(&m_zoomListener);
}

void CFunctionViewerEvents::UnfollowConfig(const IParamViewerConfig& config)
{
    config.GetChangedEvent().DetachListener(&m_mappingListener);
    config.GetZoomChangedEvent().DetachListener(&m_zoomListener);
}

void CFunctionViewerEvents::FollowCapture(const Core::IConstCapture& capture)
{
    capture.GetCaptureBeginEvent().AddListener(&m_captureBeginForwarder);
    capture.GetCaptureEndEvent().AddListener(&m_captureEndForwarder);
}

void CFunctionViewerEvents::UnfollowCapture(const Core::IConstCapture& capture)
{
    capture.GetCaptureBeginEvent().DetachListener(&m_captureBeginForwarder);
    capture.GetCaptureEndEvent().DetachListener(&m_captureEndForwarder);
}

// ---- notifications

void CFunctionViewerEvents::NotifyMappingChanged() const
{
    // Mapping comes first, so the mapping listeners have run by the time the general changed
    // listeners are told.
    m_mappingChangedEvent.Notify();
    m_changedEvent.Notify();
}

void CFunctionViewerEvents::OnMappingChanged()
{
    NotifyMappingChanged();
}

void CFunctionViewerEvents::OnZoomChanged()
{
    m_zoomChangedEvent.Notify();
}

void CFunctionViewerEvents::OnCaptureBegin()
{
    m_captureBeginEvent.Notify();
}

void CFunctionViewerEvents::OnCaptureEnd()
{
    m_captureEndEvent.Notify();
}

} // namespace Tavro::DataModel::Controls
