#pragma once

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/IUpdate.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/Core/TIConnect.h"
#include "Tavro/DataModel/Controls/IParamViewerConfig.h"

namespace Tavro::DataModel::Controls {

// What the curve viewer and the surface viewer share: the function capture object shown
// (TObject, a curve or a surface; not owned, never null) and the events of TInterface
// (ICurveViewer or ISurfaceViewer), fed by these listeners:
//   the object's value-changed event      -> Update: changed
//   the object's capture begin / end      -> capture begin / end
//   a configuration's changed event       -> mapping changed, then changed
//   a configuration's zoom-changed event  -> zoom changed
// One listener serves every configuration followed, so the order of the events is that in
// which the configurations fire. IsCaptured is the object's own gesture state.
//
// The derived viewer owns its configurations: it follows them once built and unfollows them
// in its destructor. Not copyable. Main thread: no lock; events fire synchronously.
template <class TInterface, class TObject>
class TFunctionViewer : public virtual TInterface, public virtual Core::IUpdate, public virtual Core::TIConnect<TObject>
{
public:
    TFunctionViewer(const TFunctionViewer&) = delete;
    TFunctionViewer& operator=(const TFunctionViewer&) = delete;

    // ---- capture (the object's)

    Core::IEventProvider& GetCaptureBeginEvent() const override { return m_captureBeginEvent; }
    Core::IEventProvider& GetCaptureEndEvent() const override { return m_captureEndEvent; }
    bool IsCaptured() const override { return m_object->IsCaptured(); }

    // ---- notifications

    Core::IEventProvider& GetChangedEvent() const override { return m_changedEvent; }
    Core::IEventProvider& GetMappingChangedEvent() const override { return m_mappingChangedEvent; }
    Core::IEventProvider& GetZoomChangedEvent() const override { return m_zoomChangedEvent; }

    // Fires the changed event; runs on every value change of the object.
    void Update() override { m_changedEvent.Notify(); }

protected:
    // Remembers the object; the derived constructor binds to it (Bind).
    explicit TFunctionViewer(TObject& object)
        : m_object(&object),
          m_valueListener(this, &TFunctionViewer::Update),
          m_captureBeginForwarder(this, &TFunctionViewer::OnCaptureBegin),
          m_captureEndForwarder(this, &TFunctionViewer::OnCaptureEnd),
          m_mappingListener(this, &TFunctionViewer::NotifyMappingChanged),
          m_zoomListener(this, &TFunctionViewer::OnZoomChanged)
    {
    }

    // Stops listening to the object.
    ~TFunctionViewer() override { Unbind(); }

    TObject& GetObject() const { return *m_object; }

    // Stops listening to the object held so far, then listens to the value and capture events
    // of this one (it may be the same).
    void Bind(TObject& object)
    {
        Unbind();
        m_object = &object;
        m_object->GetValueChangedEvent().AddListener(&m_valueListener);
        m_object->GetCaptureBeginEvent().AddListener(&m_captureBeginForwarder);
        m_object->GetCaptureEndEvent().AddListener(&m_captureEndForwarder);
    }

    void FollowConfig(const IParamViewerConfig& config)
    {
        config.GetChangedEvent().AddListener(&m_mappingListener);
        config.GetZoomChangedEvent().AddListener(&m_zoomListener);
    }

    void UnfollowConfig(const IParamViewerConfig& config)
    {
        config.GetChangedEvent().DetachListener(&m_mappingListener);
        config.GetZoomChangedEvent().DetachListener(&m_zoomListener);
    }

    // The mapping-changed event, then the changed event.
    void NotifyMappingChanged()
    {
        m_mappingChangedEvent.Notify();
        m_changedEvent.Notify();
    }

private:
    void Unbind()
    {
        m_object->GetValueChangedEvent().DetachListener(&m_valueListener);
        m_object->GetCaptureBeginEvent().DetachListener(&m_captureBeginForwarder);
        m_object->GetCaptureEndEvent().DetachListener(&m_captureEndForwarder);
    }

    void OnCaptureBegin() { m_captureBeginEvent.Notify(); }
    void OnCaptureEnd() { m_captureEndEvent.Notify(); }
    void OnZoomChanged() { m_zoomChangedEvent.Notify(); }

    TObject* m_object;
    mutable Core::CEventProvider m_changedEvent;
    mutable Core::CEventProvider m_captureBeginEvent;
    mutable Core::CEventProvider m_captureEndEvent;
    mutable Core::CEventProvider m_mappingChangedEvent;
    mutable Core::CEventProvider m_zoomChangedEvent;
    Core::TCommand<TFunctionViewer> m_valueListener;
    Core::TCommand<TFunctionViewer> m_captureBeginForwarder;
    Core::TCommand<TFunctionViewer> m_captureEndForwarder;
    Core::TCommand<TFunctionViewer> m_mappingListener;
    Core::TCommand<TFunctionViewer> m_zoomListener;
};

} // namespace Tavro::DataModel::Controls
