/*
 * Exposes the value of a surface, at the point given by two parameters, as a read-only parameter.
 * Each input is bound through its setter, which detaches the old input's listeners before
 * subscribing the new one's. A value change of any input fires this object's value-changed event,
 * and each input's capture begin and end events feed m_capture under that input's key. The
 * description is a copy of the surface's value axis and is recopied whenever the surface's
 * description changes.
 */
#include "Tavro/DataModel/Objects/CCaptureSurfaceValueParam.h"

#include "Tavro/DataModel/Objects/CaptureInputListeners.h"
#include "Tavro/DataModel/Objects/IConstSurfaceInfo.h"
#include "Tavro/Math/IBinaryFunction.h"

namespace Tavro::DataModel::Objects {

CCaptureSurfaceValueParam::CCaptureSurfaceValueParam(CSurface* surface, CParam* xParam, CParam* yParam)
    : m_surfaceValueListener(this, &CCaptureSurfaceValueParam::OnInputValueChanged),
      m_xValueListener(this, &CCaptureSurfaceValueParam::OnInputValueChanged),
      m_yValueListener(this, &CCaptureSurfaceValueParam::OnInputValueChanged),
      m_infoListener(this, &CCaptureSurfaceValueParam::OnSurfaceInfoChanged)
{
    // The surface is bound first, so the description is copied before the parameters are attached.
    // A null argument leaves that input unbound and GetValue on the default.
    SetSurface(surface);
    SetXParam(xParam);
    SetYParam(yParam);
}

CCaptureSurfaceValueParam::~CCaptureSurfaceValueParam()
{
    // The qualified call binds statically to this class's Disconnect. It unbinds every input, so
    // no input keeps calling listeners that are destroyed with this object.
    CCaptureSurfaceValueParam::Disconnect();
}

void CCaptureSurfaceValueParam::Disconnect()
{
    SetSurface(nullptr);
    SetXParam(nullptr);
    SetYParam(nullptr);
}

// ---- inputs

void CCaptureSurfaceValueParam::SetSurface(CSurface* surface)
{
    // The old surface's listeners, including the description listener, are detached first, so a
    // surface given again is not subscribed twice.
    if (m_surface != nullptr)
    {
        CaptureInputListeners::Unsubscribe(*m_surface, m_surfaceValueListener, m_surfaceBeginListener,
                                           m_surfaceEndListener);
        m_surface->GetInfo().GetChangedEvent().DetachListener(&m_infoListener);
    }
    m_surface = surface;
    if (surface != nullptr)
    {
        // The value-axis description is copied rather than referenced, so GetValue's default stays
        // available after the surface is unbound.
        m_info.CopyFrom(surface->GetInfo().GetZInfo());
        CaptureInputListeners::Subscribe(*surface, m_surfaceValueListener, m_surfaceBeginListener, m_surfaceEndListener,
                                         this, &CCaptureSurfaceValueParam::OnSurfaceCaptureBegin,
                                         &CCaptureSurfaceValueParam::OnSurfaceCaptureEnd);
        surface->GetInfo().GetChangedEvent().AddListener(&m_infoListener);
    }
}

void CCaptureSurfaceValueParam::SetXParam(CParam* xParam)
{
    if (m_xParam != nullptr)
        CaptureInputListeners::Unsubscribe(*m_xParam, m_xValueListener, m_xBeginListener, m_xEndListener);
    m_xParam = xParam;
    if (xParam != nullptr)
        CaptureInputListeners::Subscribe(*xParam, m_xValueListener, m_xBeginListener, m_xEndListener, this,
                                         &CCaptureSurfaceValueParam::OnXCaptureBegin,
                                         &CCaptureSurfaceValueParam::OnXCaptureEnd);
}

void CCaptureSurfaceValueParam::SetYParam(CParam* yParam)
{
    if (m_yParam != nullptr)
        CaptureInputListeners::Unsubscribe(*m_yParam, m_yValueListener, m_yBeginListener, m_yEndListener);
    m_yParam = yParam;
    if (yParam != nullptr)
        CaptureInputListeners::Subscribe(*yParam, m_yValueListener, m_yBeginListener, m_yEndListener, this,
                                         &CCaptureSurfaceValueParam::OnYCaptureBegin,
                                         &CCaptureSurfaceValueParam::OnYCaptureEnd);
}

// ---- value

float CCaptureSurfaceValueParam::GetValue() const
{
    // With any input missing, the result is the default from the last copied description.
    // Otherwise the surface is evaluated at (x, y): for example, x 0.3 and y 0.7 give
    // Evaluate(0.3, 0.7).
    if (m_surface == nullptr || m_xParam == nullptr || m_yParam == nullptr)
        return m_info.GetDefaultValue();
    return m_surface->GetValue().Evaluate(m_xParam->GetValue(), m_yParam->GetValue());
}

// ---- listeners

void CCaptureSurfaceValueParam::OnInputValueChanged()
{
    // A change of any of the three inputs fires the same event, because the evaluated value
    // depends on all of them.
    m_valueChanged.Notify();
}

void CCaptureSurfaceValueParam::OnSurfaceInfoChanged()
{
    // This runs only while a surface is subscribed, so m_surface is not null here. A description
    // change fires no value-changed event.
    m_info.CopyFrom(m_surface->GetInfo().GetZInfo());
}

void CCaptureSurfaceValueParam::OnXCaptureBegin()
{
    // Each input reports under its own key, so m_capture is told which of the three inputs began
    // or ended a capture.
    m_capture.InputBegan(kXInput);
}

void CCaptureSurfaceValueParam::OnXCaptureEnd()
{
    m_capture.InputEnded(kXInput);
}

void CCaptureSurfaceValueParam::OnYCaptureBegin()
{
    m_capture.InputBegan(kYInput);
}

void CCaptureSurfaceValueParam::OnYCaptureEnd()
{
    m_capture.InputEnded(kYInput);
}

void CCaptureSurfaceValueParam::OnSurfaceCaptureBegin()
{
    m_capture.InputBegan(kSurfaceInput);
}

void CCaptureSurfaceValueParam::OnSurfaceCaptureEnd()
{
    m_capture.InputEnded(kSurfaceInput);
}

} // namespace Tavro::DataModel::Objects
