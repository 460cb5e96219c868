#include "Tavro/DataModel/Objects/CCaptureParam.h"

#include <cmath>

namespace Tavro::DataModel::Objects {

CCaptureParam::CCaptureParam() = default;

CCaptureParam::~CCaptureParam() = default;

Core::IEventProvider& CCaptureParam::GetValueChangedEvent() const
{
    return m_valueChangedEvent;
}

void CCaptureParam::SetValue(float value)
{
    // The request is compared before clamping: pushing against a bound the value already
    // sits on is still announced, so a dragging widget hears back and snaps to the bound.
    if (std::isnan(value) || std::isnan(m_value) || value == m_value)
        return;

    m_value = value;
    if (value > m_info.GetMaxValue())
        m_value = m_info.GetMaxValue();
    else if (!(m_value >= m_info.GetMinValue()))
        m_value = m_info.GetMinValue();

    m_valueChangedEvent.Notify();
    m_valueSetEvent.Notify();
}

Core::IEventProvider& CCaptureParam::GetCaptureBeginEvent() const
{
    return m_captureBeginEvent;
}

Core::IEventProvider& CCaptureParam::GetCaptureEndEvent() const
{
    return m_captureEndEvent;
}

void CCaptureParam::BeginCapture()
{
    if (m_captured)
        return;
    m_captured = true;
    m_captureBeginEvent.Notify();
}

void CCaptureParam::EndCapture()
{
    if (!m_captured)
        return;
    m_captured = false;
    m_captureEndEvent.Notify();
}

} // namespace Tavro::DataModel::Objects
