/*
 * Implements the two-way binding. Activate creates six listener commands on the ends. The value
 * listeners both lead into Propagate, which maps through MapValue and writes the other end. The
 * capture listeners open or close gestures on the other end, recording in m_holdsFirstCapture and
 * m_holdsSecondCapture which ones the connection opened, so that Deactivate can remove the
 * listeners and close only those gestures. m_depth handles the echo each write produces, and the
 * last values, refreshed after every propagation, give difference mode its starting points.
 */
#include "Tavro/DataModel/Objects/CCaptureParamConnection.h"

#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/Objects/IConstParamInfo.h"
#include "Tavro/DataModel/Objects/ParamValueMapping.h"
#include "Tavro/DataModel/ResponseCurves.h"

namespace Tavro::DataModel::Objects {

namespace {

typedef Core::TCommand<CCaptureParamConnection> TListener;

// Ends whose listener was never created are skipped.
void RemoveListener(Core::IEventProvider& event, Core::ICommand*& listener)
{
    if (listener != nullptr)
        event.RemoveListener(listener, true);
}

} // namespace

CCaptureParamConnection::CCaptureParamConnection(TParam* second, TParam* first) : m_first(first), m_second(second)
{
    GetResponseCurveFunctions(eParamValueCurveLinear, &m_directCurve, &m_inverseCurve);
}

CCaptureParamConnection::~CCaptureParamConnection()
{
    // Only with both ends set, since Deactivate dereferences both.
    if (m_first != nullptr && m_second != nullptr)
        Deactivate();
}

// ---- binding

void CCaptureParamConnection::SetFirst(TParam* first)
{
    // Example: an enabled connection given SetFirst(nullptr) is deactivated (flag false, event
    // fires). SetEnabled(true) with an end missing then sets the flag again and fires, so the flag
    // ends up true with nothing listening.
    const bool wasEnabled = m_enabled;
    SetEnabled(false);
    m_first = first;
    SetEnabled(wasEnabled);
}

void CCaptureParamConnection::SetSecond(TParam* second)
{
    const bool wasEnabled = m_enabled;
    SetEnabled(false);
    m_second = second;
    SetEnabled(wasEnabled);
}

void CCaptureParamConnection::Disconnect()
{
    SetFirst(nullptr);
    SetSecond(nullptr);
}

// ---- enabled state

void CCaptureParamConnection::SetEnabled(bool enabled)
{
    if (m_first == nullptr || m_second == nullptr)
    {
        if (enabled != m_enabled)
        {
            m_enabled = enabled;
            m_enabledChangedEvent.Notify();
        }
        return;
    }
    if (enabled)
        Activate();
    else
        Deactivate();
}

void CCaptureParamConnection::Activate()
{
    if (m_enabled)
        return;

    // The second end joins a gesture already in progress on the first, before the second
    // end's listeners exist, so its begin event does not echo back.
    if (m_first->IsCaptured())
        OnFirstCaptureBegin();
    m_firstValueListener = new TListener(this, &CCaptureParamConnection::OnFirstValueChanged);
    m_firstBeginListener = new TListener(this, &CCaptureParamConnection::OnFirstCaptureBegin);
    m_firstEndListener = new TListener(this, &CCaptureParamConnection::OnFirstCaptureEnd);
    m_first->GetValueChangedEvent().AddListener(m_firstValueListener);
    m_first->GetCaptureBeginEvent().AddListener(m_firstBeginListener);
    m_first->GetCaptureEndEvent().AddListener(m_firstEndListener);

    // When the first end is captured, the call above has already begun the second's capture.
    // Joining it here as well would record the first end's own gesture as held, and Deactivate
    // would then end it.
    if (!m_first->IsCaptured() && m_second->IsCaptured())
        OnSecondCaptureBegin();
    m_secondValueListener = new TListener(this, &CCaptureParamConnection::OnSecondValueChanged);
    m_secondBeginListener = new TListener(this, &CCaptureParamConnection::OnSecondCaptureBegin);
    m_secondEndListener = new TListener(this, &CCaptureParamConnection::OnSecondCaptureEnd);
    m_second->GetValueChangedEvent().AddListener(m_secondValueListener);
    m_second->GetCaptureBeginEvent().AddListener(m_secondBeginListener);
    m_second->GetCaptureEndEvent().AddListener(m_secondEndListener);

    m_enabled = true;
    // Both last values equal the current ones, so in difference mode g minus e is 0 and the second
    // end keeps its value.
    m_firstLastValue = m_first->GetValue();
    m_secondLastValue = m_second->GetValue();
    // The first end wins at the moment of connection; in difference mode nothing moves.
    OnFirstValueChanged();
    m_enabledChangedEvent.Notify();
}

void CCaptureParamConnection::Deactivate()
{
    // The listeners are removed before the gestures are closed, so ending a capture below does not
    // echo back through this connection.
    RemoveListener(m_second->GetValueChangedEvent(), m_secondValueListener);
    RemoveListener(m_second->GetCaptureBeginEvent(), m_secondBeginListener);
    RemoveListener(m_second->GetCaptureEndEvent(), m_secondEndListener);
    RemoveListener(m_first->GetValueChangedEvent(), m_firstValueListener);
    RemoveListener(m_first->GetCaptureBeginEvent(), m_firstBeginListener);
    RemoveListener(m_first->GetCaptureEndEvent(), m_firstEndListener);

    // Close the gestures that the connection opened.
    if (m_holdsSecondCapture)
        OnFirstCaptureEnd();
    if (m_holdsFirstCapture)
        OnSecondCaptureEnd();

    if (m_enabled)
    {
        m_enabled = false;
        m_enabledChangedEvent.Notify();
    }
}

void CCaptureParamConnection::Pause(bool paused)
{
    if (paused == m_paused)
        return;
    m_paused = paused;
    // Re-activating re-reads both ends and pushes the first end's value, so outside difference
    // mode a change made to the second end while paused is overwritten.
    if (!paused && m_enabled)
    {
        SetEnabled(false);
        SetEnabled(true);
    }
}

// ---- options

void CCaptureParamConnection::SetResponseCurve(int kind)
{
    // The curves are replaced even while disabled; the next activation uses them.
    GetResponseCurveFunctions(kind, &m_directCurve, &m_inverseCurve);
    if (m_enabled)
        OnFirstValueChanged();
}

void CCaptureParamConnection::SetReverse(bool reverse)
{
    if (reverse == m_reverse)
        return;
    m_reverse = reverse;
    if (m_enabled)
        OnFirstValueChanged();
    m_reverseChangedEvent.Notify();
}

void CCaptureParamConnection::SetNormalized(bool normalized)
{
    if (normalized == m_normalized)
        return;
    m_normalized = normalized;
    if (m_enabled)
        OnFirstValueChanged();
}

void CCaptureParamConnection::SetDiffMode(bool diffMode)
{
    if (diffMode == m_diffMode)
        return;
    m_diffMode = diffMode;
    // Leaving difference mode re-pushes the absolute mapping; entering it writes nothing.
    if (m_enabled && !diffMode)
        OnFirstValueChanged();
}

// ---- reactions

void CCaptureParamConnection::OnFirstCaptureBegin()
{
    if (m_second == nullptr)
        return;
    // Set before BeginCapture, so Deactivate later ends only the gestures the connection opened.
    m_holdsSecondCapture = true;
    m_second->BeginCapture();
}

void CCaptureParamConnection::OnFirstValueChanged()
{
    Propagate(true, m_firstLastValue);
}

void CCaptureParamConnection::OnFirstCaptureEnd()
{
    if (m_second == nullptr)
        return;
    m_holdsSecondCapture = false;
    m_second->EndCapture();
}

void CCaptureParamConnection::OnSecondCaptureBegin()
{
    if (m_first == nullptr)
        return;
    m_holdsFirstCapture = true;
    m_first->BeginCapture();
}

void CCaptureParamConnection::OnSecondValueChanged()
{
    Propagate(false, m_secondLastValue);
}

void CCaptureParamConnection::OnSecondCaptureEnd()
{
    if (m_first == nullptr)
        return;
    m_holdsFirstCapture = false;
    m_first->EndCapture();
}

// ---- propagation

void CCaptureParamConnection::Propagate(bool fromFirst, float lastValue)
{
    // Captures do not pass through here, so a pause silences values only.
    if (m_paused)
        return;

    // The receiving end's value-changed event comes straight back here. Only the outermost
    // propagation goes on, unless constrained values must bounce until both ends agree.
    ++m_depth;
    // Example without the constraint: the first end changes and this call runs at depth 1. Writing
    // the second end fires its listener, which re-enters at depth 2 and returns at once. With the
    // constraint and outside difference mode, the inner call instead maps the second end back into
    // the first.
    if (m_depth != 1 && !(m_constraint && !m_diffMode))
    {
        --m_depth;
        return;
    }
    TParam* from = fromFirst ? m_first : m_second;
    TParam* to = fromFirst ? m_second : m_first;
    if (from == nullptr || to == nullptr)
    {
        --m_depth;
        return;
    }

    if (m_diffMode)
    {
        const float e = MapValue(fromFirst, lastValue);
        const float g = MapValue(fromFirst, from->GetValue());
        const float c = to->GetValue();
        // The receiving end moves by the mapped distance: with a mapped last value of 2 and a
        // mapped new value of 5, a receiver at 10 moves to 13.
        to->SetValue((c + g) - e);
    }
    else
    {
        const float m = MapValue(fromFirst, from->GetValue());
        // 0 is passed back because lastValue matters only in difference mode, which this branch
        // excludes. The push-back runs only from the outermost call.
        to->SetValue(m);
        // The receiver limited the value: push what it took back to the sender.
        if (to->GetValue() != m && m_constraint && m_depth == 1)
            Propagate(!fromFirst, 0.0f);
    }

    // A listener of either end may have unbound it meanwhile.
    if (m_first != nullptr && m_second != nullptr)
    {
        // Refreshed at every depth, so the next difference step measures from the values both ends
        // now hold.
        m_firstLastValue = m_first->GetValue();
        m_secondLastValue = m_second->GetValue();
    }
    --m_depth;
}

float CCaptureParamConnection::MapValue(bool fromFirst, float value) const
{
    const TParam* from = fromFirst ? m_first : m_second;
    const TParam* to = fromFirst ? m_second : m_first;
    // The sending end's description is the source range and the receiving end's is the target
    // range. The direct curve serves first to second, and the inverse curve serves the way back.
    return MapParamValue(fromFirst ? *m_directCurve : *m_inverseCurve, m_normalized, m_reverse, value, from->GetInfo(),
                         to->GetInfo());
}

} // namespace Tavro::DataModel::Objects
