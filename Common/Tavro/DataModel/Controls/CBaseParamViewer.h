#pragma once

#include "Tavro/Core/CCapture.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/IUpdate.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/Controls/CParamViewerConfig.h"
#include "Tavro/DataModel/Controls/IParamViewer.h"

namespace Tavro::DataModel::Controls {

// The parameter viewer without its connect face: the mapping of its own configuration (the
// CParamViewerConfig it inherits) applied to one parameter's value, kept as the normalised
// value and announced only when it really moves.
//
// The normalised value is recomputed (Refresh) when the parameter's value changes, when
// anything of the mapping changes (reverse, scale, zoom, offset, positions, response curve,
// the description's range) and on every rebinding. It is ToNormalized(true, value): clamped to
// [0, 1] and quantised to the positions, so a value change within one discrete position or
// beyond a clamped end fires nothing.
//
// The parameter's capture state is a plain capture that the parameter's begin and end events
// drive; rebinding does not copy the new parameter's state into it. The viewer's own capture
// state is driven by CParamControl (a plain viewer stays not captured).
//
// Always bound: the parameter is not owned and must outlive the viewer or be replaced first.
// Not copyable. Main thread: no lock; the parameter, its description and the configuration
// must fire their events on this thread.
class CBaseParamViewer : public CParamViewerConfig, public virtual IParamViewer, public virtual Core::IUpdate
{
public:
    // Builds the configuration on the parameter's description, then binds to the parameter:
    // the normalised value is computed before the constructor returns.
    explicit CBaseParamViewer(IConstParamObject& param);
    // Stops listening to the parameter and to the configuration.
    ~CBaseParamViewer() override;

    // ---- binding

    // Rebinds to another parameter (it may be the same one): stops listening to the old one,
    // listens to the value-changed, capture-begin and capture-end events of the new one,
    // rebinds the configuration to its description (firing the configuration's changed and
    // parameter-info-changed events), then refreshes.
    void SetParam(IConstParamObject& param);
    IConstParamObject& GetParam() const override { return *m_param; }

    // ---- value

    float GetNormalizedValue() const override { return m_normalizedValue; }
    Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChangedEvent; }
    // Refresh.
    void Update() override;
    // Recomputes the normalised value and fires the value-changed event when it differs from
    // the stored one.
    virtual void Refresh();

    // ---- capture

    const Core::IConstCapture& GetParamCapture() const override { return m_paramCapture; }
    // The viewer's own capture state.
    Core::IEventProvider& GetCaptureBeginEvent() const override;
    Core::IEventProvider& GetCaptureEndEvent() const override;
    bool IsCaptured() const override;

protected:
    // The own capture state, for the parameter control to drive.
    Core::CCapture& GetOwnCapture() { return m_ownCapture; }

private:
    void OnParamCaptureBegin();
    void OnParamCaptureEnd();

    float m_normalizedValue = 0.0f;
    Core::CCapture m_ownCapture;
    Core::CCapture m_paramCapture;
    IConstParamObject* m_param;
    mutable Core::CEventProvider m_valueChangedEvent;
    Core::TCommand<CBaseParamViewer> m_valueListener;
    Core::TCommand<CBaseParamViewer> m_captureBeginListener;
    Core::TCommand<CBaseParamViewer> m_captureEndListener;
    Core::TCommand<CBaseParamViewer> m_configurationListener;
};

} // namespace Tavro::DataModel::Controls
