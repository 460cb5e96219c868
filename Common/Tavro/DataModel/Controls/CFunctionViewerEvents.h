#pragma once

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TCommand.h"

namespace Tavro::Core {
class IConstCapture;
}

namespace Tavro::DataModel::Controls {

class IParamViewerConfig;

// The events of a curve or surface viewer and the listeners that feed them from the viewer's
// axis configurations and from the capture events of the function shown:
//   a configuration's changed event     -> mapping changed, then changed
//   a configuration's zoom-changed event -> zoom changed
//   the function's capture begin / end  -> capture begin / end
// One listener serves every configuration followed, so the order of the events is that in
// which the configurations fire.
//
// The owner detaches everything it followed before this object goes. Not copyable. Main
// thread: no lock; events fire synchronously.
class CFunctionViewerEvents
{
public:
    CFunctionViewerEvents();
    CFunctionViewerEvents(const CFunctionViewerEvents&) = delete;
    CFunctionViewerEvents& operator=(const CFunctionViewerEvents&) = delete;
    ~CFunctionViewerEvents();

    // ---- sources

    void FollowConfig(const IParamViewerConfig& config);
    void UnfollowConfig(const IParamViewerConfig& config);
    void FollowCapture(const Core::IConstCapture& capture);
    void UnfollowCapture(const Core::IConstCapture& capture);

    // ---- notifications

    Core::IEventProvider& GetChangedEvent() const { return m_changedEvent; }
    Core::IEventProvider& GetCaptureBeginEvent() const { return m_captureBeginEvent; }
    Core::IEventProvider& GetCaptureEndEvent() const { return m_captureEndEvent; }
    Core::IEventProvider& GetMappingChangedEvent() const { return m_mappingChangedEvent; }
    Core::IEventProvider& GetZoomChangedEvent() const { return m_zoomChangedEvent; }

    void NotifyChanged() const { m_changedEvent.Notify(); }
    // The mapping-changed event, then the changed event.
    void NotifyMappingChanged() const;

private:
    void OnZoomChanged();
    void OnCaptureBegin();
    void OnCaptureEnd();
    void OnMappingChanged();

    mutable Core::CEventProvider m_changedEvent;
    mutable Core::CEventProvider m_captureBeginEvent;
    mutable Core::CEventProvider m_captureEndEvent;
    mutable Core::CEventProvider m_mappingChangedEvent;
    mutable Core::CEventProvider m_zoomChangedEvent;
    Core::TCommand<CFunctionViewerEvents> m_mappingListener;
    Core::TCommand<CFunctionViewerEvents> m_zoomListener;
    Core::TCommand<CFunctionViewerEvents> m_captureBeginForwarder;
    Core::TCommand<CFunctionViewerEvents> m_captureEndForwarder;
};

} // namespace Tavro::DataModel::Controls
