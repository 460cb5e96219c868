/*
 * Holds the capture flag and fires the begin or end event only when the flag actually flips, so
 * repeated calls notify once.
 */
#include "Tavro/Core/CCapture.h"

namespace Tavro {
namespace Core {

CCapture::~CCapture() = default;

IEventProvider& CCapture::GetCaptureBeginEvent() const
{
    return m_beginEvent;
}

IEventProvider& CCapture::GetCaptureEndEvent() const
{
    return m_endEvent;
}

bool CCapture::IsCaptured() const
{
    return m_captured;
}

void CCapture::BeginCapture()
{
    // A second BeginCapture while captured fires nothing.
    if (m_captured)
    {
        return;
    }
    m_captured = true;
    m_beginEvent.Notify();
}

void CCapture::EndCapture()
{
    if (!m_captured)
    {
        return;
    }
    m_captured = false;
    m_endEvent.Notify();
}

} // namespace Core
} // namespace Tavro
