/*
 * Exposes the value of a curve evaluated at a parameter's value. Value changes of either input
 * re-fire this object's single value-changed event. Capture edges of each input go to m_capture,
 * tagged by input. The description is a copy of the curve's Y description and is refreshed
 * whenever the curve's description changes. Either input may be null, and the value is then the
 * description's default. Disconnect, which the destructor also runs, detaches from both inputs.
 */
#include "Tavro/DataModel/Objects/CCaptureCurveValueParam.h"

#include "Tavro/DataModel/Objects/CaptureInputListeners.h"
#include "Tavro/DataModel/Objects/IConstCurveInfo.h"
#include "Tavro/Math/IFunction.h"

namespace Tavro::DataModel::Objects {

// Both value listeners share one handler, since a change in either input changes the evaluated
// value.
CCaptureCurveValueParam::CCaptureCurveValueParam(CCurve* curve, CParam* xParam)
    : m_curveValueListener(this, &CCaptureCurveValueParam::OnInputValueChanged),
      m_xValueListener(this, &CCaptureCurveValueParam::OnInputValueChanged),
      m_infoListener(this, &CCaptureCurveValueParam::OnCurveInfoChanged)
{
    SetCurve(curve);
    SetXParam(xParam);
}

CCaptureCurveValueParam::~CCaptureCurveValueParam()
{
    CCaptureCurveValueParam::Disconnect();
}

void CCaptureCurveValueParam::Disconnect()
{
    SetCurve(nullptr);
    SetXParam(nullptr);
}

// ---- inputs

void CCaptureCurveValueParam::SetCurve(CCurve* curve)
{
    // The listeners leave the old curve before the pointer is replaced, so a replaced curve can no
    // longer reach the handlers.
    if (m_curve != nullptr)
    {
        CaptureInputListeners::Unsubscribe(*m_curve, m_curveValueListener, m_curveBeginListener, m_curveEndListener);
        m_curve->GetInfo().GetChangedEvent().DetachListener(&m_infoListener);
    }
    m_curve = curve;
    if (curve != nullptr)
    {
        // The Y description is copied at once, so the default value and texts match the new curve
        // before any event arrives.
        m_info.CopyFrom(curve->GetInfo().GetYInfo());
        CaptureInputListeners::Subscribe(*curve, m_curveValueListener, m_curveBeginListener, m_curveEndListener, this,
                                         &CCaptureCurveValueParam::OnCurveCaptureBegin,
                                         &CCaptureCurveValueParam::OnCurveCaptureEnd);
        curve->GetInfo().GetChangedEvent().AddListener(&m_infoListener);
    }
}

void CCaptureCurveValueParam::SetXParam(CParam* xParam)
{
    if (m_xParam != nullptr)
        CaptureInputListeners::Unsubscribe(*m_xParam, m_xValueListener, m_xBeginListener, m_xEndListener);
    m_xParam = xParam;
    if (xParam != nullptr)
        CaptureInputListeners::Subscribe(*xParam, m_xValueListener, m_xBeginListener, m_xEndListener, this,
                                         &CCaptureCurveValueParam::OnXCaptureBegin,
                                         &CCaptureCurveValueParam::OnXCaptureEnd);
}

// ---- value

float CCaptureCurveValueParam::GetValue() const
{
    // When either input is missing, the copied default stands in, for example when a curve is set
    // but the x parameter is null.
    if (m_curve == nullptr || m_xParam == nullptr)
        return m_info.GetDefaultValue();
    // For a curve f(x) = 2x and an x parameter at 0.25, this returns 0.5.
    return m_curve->GetValue().Evaluate(m_xParam->GetValue());
}

// ---- listeners

void CCaptureCurveValueParam::OnInputValueChanged()
{
    m_valueChanged.Notify();
}

void CCaptureCurveValueParam::OnCurveInfoChanged()
{
    // This handler runs only while it is subscribed to m_curve, so m_curve is not null here.
    m_info.CopyFrom(m_curve->GetInfo().GetYInfo());
}

void CCaptureCurveValueParam::OnXCaptureBegin()
{
    // The kXInput tag lets m_capture tell the x parameter's capture apart from the curve's.
    m_capture.InputBegan(kXInput);
}

void CCaptureCurveValueParam::OnXCaptureEnd()
{
    m_capture.InputEnded(kXInput);
}

void CCaptureCurveValueParam::OnCurveCaptureBegin()
{
    m_capture.InputBegan(kCurveInput);
}

void CCaptureCurveValueParam::OnCurveCaptureEnd()
{
    m_capture.InputEnded(kCurveInput);
}

} // namespace Tavro::DataModel::Objects
