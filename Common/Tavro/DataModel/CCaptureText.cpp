/*
 * Holds the text, three event providers and a capture flag. SetValue fires every time, while the
 * two capture calls flip the flag and fire only on its edges.
 */
#include "Tavro/DataModel/CCaptureText.h"

namespace Tavro::DataModel {

CCaptureText::CCaptureText(const char* text) : m_text(text)
{
}

CCaptureText::~CCaptureText() = default;

Core::IEventProvider& CCaptureText::GetValueChangedEvent() const
{
    return m_valueChangedEvent;
}

void CCaptureText::SetValue(const char* text)
{
    m_text.Assign(text);
    m_valueChangedEvent.Notify();
}

Core::IEventProvider& CCaptureText::GetCaptureBeginEvent() const
{
    return m_captureBeginEvent;
}

Core::IEventProvider& CCaptureText::GetCaptureEndEvent() const
{
    return m_captureEndEvent;
}

void CCaptureText::BeginCapture()
{
    // A second BeginCapture while captured fires nothing, so begin and end events always come in
    // pairs.
    if (m_captured)
        return;
    m_captured = true;
    m_captureBeginEvent.Notify();
}

void CCaptureText::EndCapture()
{
    if (!m_captured)
        return;
    m_captured = false;
    m_captureEndEvent.Notify();
}

} // namespace Tavro::DataModel
