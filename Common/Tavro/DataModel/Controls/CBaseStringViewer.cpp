/*
 * Passes on a bound string's text, description and value-changed event, so a widget can stay
 * subscribed to the viewer while the string behind it is swapped. One command listens to the bound
 * string. SetString moves it to the new string and compares the old and new texts to decide
 * whether to fire. The capture faces read only m_ownCapture.
 */
#include "Tavro/DataModel/Controls/CBaseStringViewer.h"

#include "Tavro/Core/CCharString.h"

namespace Tavro::DataModel::Controls {

CBaseStringViewer::CBaseStringViewer(IConstStringObject& string)
    : m_string(&string),
      m_valueListener(this, &CBaseStringViewer::OnStringChanged)
{
    // m_string already points at this string, so the comparison inside SetString sees the same
    // text on both sides and nothing fires.
    SetString(string);
}

CBaseStringViewer::~CBaseStringViewer()
{
    m_string->GetValueChangedEvent().DetachListener(&m_valueListener);
}

// ---- binding

void CBaseStringViewer::SetString(IConstStringObject& string)
{
    m_string->GetValueChangedEvent().DetachListener(&m_valueListener);
    // A copy: the old string may free its text as soon as it changes.
    const Core::CCharString oldText(m_string->GetValue());

    m_string = &string;
    m_string->GetValueChangedEvent().AddListener(&m_valueListener);

    // Rebinding from "abc" to another string that also holds "abc" fires nothing.
    if (oldText.NotEquals(m_string->GetValue()))
        m_valueChangedEvent.Notify();
}

// ---- the string shown

const char* CBaseStringViewer::GetValue() const
{
    return m_string->GetValue();
}

const Objects::IConstStringInfo& CBaseStringViewer::GetInfo() const
{
    return m_string->GetInfo();
}

const IConstObjectInfo& CBaseStringViewer::GetObjectInfo() const
{
    return m_string->GetObjectInfo();
}

void CBaseStringViewer::OnStringChanged()
{
    m_valueChangedEvent.Notify();
}

// ---- capture

Core::IEventProvider& CBaseStringViewer::GetCaptureBeginEvent() const
{
    return m_ownCapture.GetCaptureBeginEvent();
}

Core::IEventProvider& CBaseStringViewer::GetCaptureEndEvent() const
{
    return m_ownCapture.GetCaptureEndEvent();
}

bool CBaseStringViewer::IsCaptured() const
{
    return m_ownCapture.IsCaptured();
}

} // namespace Tavro::DataModel::Controls
