/*
 * Implements the text object's event getters and the guarded capture edges its writable kind
 * calls.
 */
#include "Tavro/DataModel/Objects/CConstCaptureString.h"

namespace Tavro::DataModel::Objects {

CConstCaptureString::CConstCaptureString() = default;

CConstCaptureString::~CConstCaptureString() = default;

Core::IEventProvider& CConstCaptureString::GetValueChangedEvent() const
{
    return m_valueChangedEvent;
}

Core::IEventProvider& CConstCaptureString::GetCaptureBeginEvent() const
{
    return m_captureBeginEvent;
}

Core::IEventProvider& CConstCaptureString::GetCaptureEndEvent() const
{
    return m_captureEndEvent;
}

void CConstCaptureString::BeginCaptureEdge()
{
    // Repeated begins fire once: Begin, Begin, End gives one begin event and one end event, and an
    // End while free fires nothing.
    if (m_captured)
        return;
    m_captured = true;
    m_captureBeginEvent.Notify();
}

void CConstCaptureString::EndCaptureEdge()
{
    if (!m_captured)
        return;
    m_captured = false;
    m_captureEndEvent.Notify();
}

} // namespace Tavro::DataModel::Objects
