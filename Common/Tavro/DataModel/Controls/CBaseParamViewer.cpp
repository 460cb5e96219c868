/*
 * Maps a bound parameter's value to a normalised position through the inherited configuration, and
 * fires only when that position moves. Command objects route the parameter's value and capture
 * events and the configuration's changed event. Update and the configuration listener both end in
 * Refresh. The parameter's capture events drive m_paramCapture, while m_ownCapture is left for a
 * derived class to drive.
 */
#include "Tavro/DataModel/Controls/CBaseParamViewer.h"

#include <cmath>

#include "Tavro/DataModel/Objects/IConstParamInfo.h"

namespace Tavro::DataModel::Controls {

CBaseParamViewer::CBaseParamViewer(IConstParamObject& param)
    : CParamViewerConfig(param.GetInfo()),
      m_param(&param),
      m_valueListener(this, &CBaseParamViewer::Update),
      m_captureBeginListener(this, &CBaseParamViewer::OnParamCaptureBegin),
      m_captureEndListener(this, &CBaseParamViewer::OnParamCaptureEnd),
      m_configurationListener(this, &CBaseParamViewer::Refresh)
{
    // Added before SetParam, so the SetParamInfo inside it already refreshes through this
    // listener. The Refresh that follows then finds the position unchanged and fires nothing.
    GetChangedEvent().AddListener(&m_configurationListener);
    SetParam(param);
}

CBaseParamViewer::~CBaseParamViewer()
{
    m_param->GetValueChangedEvent().DetachListener(&m_valueListener);
    m_param->GetCaptureBeginEvent().DetachListener(&m_captureBeginListener);
    m_param->GetCaptureEndEvent().DetachListener(&m_captureEndListener);
    // The configuration base outlives this body while the listener member is destroyed first, so
    // the listener must leave the base's event here.
    GetChangedEvent().DetachListener(&m_configurationListener);
}

// ---- binding

void CBaseParamViewer::SetParam(IConstParamObject& param)
{
    m_param->GetValueChangedEvent().DetachListener(&m_valueListener);
    m_param->GetCaptureBeginEvent().DetachListener(&m_captureBeginListener);
    m_param->GetCaptureEndEvent().DetachListener(&m_captureEndListener);

    m_param = &param;
    m_param->GetValueChangedEvent().AddListener(&m_valueListener);
    m_param->GetCaptureBeginEvent().AddListener(&m_captureBeginListener);
    m_param->GetCaptureEndEvent().AddListener(&m_captureEndListener);

    SetParamInfo(m_param->GetInfo());
    Refresh();
}

// ---- value

void CBaseParamViewer::Update()
{
    Refresh();
}

void CBaseParamViewer::Refresh()
{
    // Passing true clamps the result: a value above the range's maximum gives 1 and one below its
    // minimum gives 0.
    const float position = ToNormalized(true, m_param->GetValue());
    // The clamp already turns a position that is not a number into 1; the test keeps such a
    // position from ever being stored should the mapping change.
    if (std::isnan(position) || position == m_normalizedValue)
        return;
    m_normalizedValue = position;
    m_valueChangedEvent.Notify();
}

// ---- capture

Core::IEventProvider& CBaseParamViewer::GetCaptureBeginEvent() const
{
    return m_ownCapture.GetCaptureBeginEvent();
}

Core::IEventProvider& CBaseParamViewer::GetCaptureEndEvent() const
{
    return m_ownCapture.GetCaptureEndEvent();
}

bool CBaseParamViewer::IsCaptured() const
{
    return m_ownCapture.IsCaptured();
}

void CBaseParamViewer::OnParamCaptureBegin()
{
    // Mirrors the parameter's capture into m_paramCapture, whose events GetParamCapture exposes;
    // the viewer's own capture is untouched.
    m_paramCapture.BeginCapture();
}

void CBaseParamViewer::OnParamCaptureEnd()
{
    m_paramCapture.EndCapture();
}

} // namespace Tavro::DataModel::Controls
