/*
 * Formats a bound parameter's value into text through an owned formatter and passes on the
 * parameter's capture events. Four command objects route the parameter's value, capture and
 * description events to member functions. Follow and Unfollow add and remove all four together, so
 * SetParam always leaves the old parameter before joining the new one. Update is the only path
 * that stores the text, and the value listener also hears the formatter's changes.
 */
#include "Tavro/DataModel/Controls/CBaseParamTextViewer.h"

#include <memory>

#include "Tavro/DataModel/Objects/IConstParamInfo.h"

namespace Tavro::DataModel::Controls {

namespace {

// The type codes formatted without decimals: two-state (0 and 3), integer or enumeration (1).
bool IsWholeNumberType(int type)
{
    return type == 0 || type == 1 || type == 3;
}

} // namespace

CBaseParamTextViewer::CBaseParamTextViewer(IConstParamObject& param)
    : m_formatter("%.1f", false, "{text_value} {unit}"),
      m_param(&param),
      m_valueListener(this, &CBaseParamTextViewer::Update),
      m_captureBeginForwarder(this, &CBaseParamTextViewer::OnParamCaptureBegin),
      m_captureEndForwarder(this, &CBaseParamTextViewer::OnParamCaptureEnd),
      m_descriptionListener(this, &CBaseParamTextViewer::OnDescriptionChanged)
{
    // m_param is set in the initializer because SetParam begins with Unfollow on it, before the
    // first Follow.
    SetParam(param);
    if (IsWholeNumberType(m_param->GetInfo().GetType()))
        m_formatter.SetValueFormat("%.0f");
    // Only now: the settings made above reformat nothing.
    m_formatter.GetChangedEvent().AddListener(&m_valueListener);
}

CBaseParamTextViewer::~CBaseParamTextViewer()
{
    Unfollow();
    // m_valueListener is destroyed before m_formatter because members go in reverse declaration
    // order, so it must leave the formatter's event here.
    m_formatter.GetChangedEvent().DetachListener(&m_valueListener);
}

// ---- binding

void CBaseParamTextViewer::SetParam(IConstParamObject& param)
{
    Unfollow();
    m_param = &param;
    Follow();
    // The description is copied into the formatter before Update, so the first text after a
    // rebinding already uses the new unit and name.
    m_formatter.SetParamInfo(m_param->GetInfo());
    Update();
}

void CBaseParamTextViewer::Follow()
{
    m_param->GetValueChangedEvent().AddListener(&m_valueListener);
    m_param->GetCaptureBeginEvent().AddListener(&m_captureBeginForwarder);
    m_param->GetCaptureEndEvent().AddListener(&m_captureEndForwarder);
    m_param->GetInfo().GetChangedEvent().AddListener(&m_descriptionListener);
}

void CBaseParamTextViewer::Unfollow()
{
    m_param->GetValueChangedEvent().DetachListener(&m_valueListener);
    m_param->GetCaptureBeginEvent().DetachListener(&m_captureBeginForwarder);
    m_param->GetCaptureEndEvent().DetachListener(&m_captureEndForwarder);
    m_param->GetInfo().GetChangedEvent().DetachListener(&m_descriptionListener);
}

void CBaseParamTextViewer::OnDescriptionChanged()
{
    m_formatter.SetParamInfo(m_param->GetInfo());
    Update();
}

// ---- text

void CBaseParamTextViewer::Update()
{
    char* formatted = nullptr;
    // ToText hands back an allocated buffer through the out parameter; owned frees it on every
    // return path, including the early one below.
    m_formatter.ToText(&formatted, m_param->GetValue());
    const std::unique_ptr<char[]> owned(formatted);
    // When the content uses {value} with "%.1f", the values 2.04 and 2.03 both give "2.0", so
    // nothing is stored and nothing fires.
    if (m_text.Equals(formatted))
        return;
    m_text.Assign(formatted);
    m_valueChangedEvent.Notify();
}

// ---- capture

bool CBaseParamTextViewer::IsCaptured() const
{
    return m_param->IsCaptured();
}

void CBaseParamTextViewer::OnParamCaptureBegin()
{
    // Passed on as is: the viewer keeps no capture flag of its own, so each event of the parameter
    // reaches the viewer's listeners.
    m_captureBeginEvent.Notify();
}

void CBaseParamTextViewer::OnParamCaptureEnd()
{
    m_captureEndEvent.Notify();
}

} // namespace Tavro::DataModel::Controls
