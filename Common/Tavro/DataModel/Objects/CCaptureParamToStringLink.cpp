/*
 * Formats a float parameter into text and writes it into a string object. The formatter's changed
 * event calls OnFormatChanged, which reruns Update. New formatter settings, or a new source
 * description set by OnSourceChanged, therefore rewrite the text. The destructor detaches the
 * listener before the formatter member is destroyed.
 */
#include "Tavro/DataModel/Objects/CCaptureParamToStringLink.h"

#include "Tavro/DataModel/Objects/CParamInfo.h"

namespace Tavro::DataModel::Objects {

CCaptureParamToStringLink::CCaptureParamToStringLink(TIConstCaptureObject<float, IConstParamInfo>* source,
                                                     TICaptureObject<const char*, IConstStringInfo>* destination)
    : TBaseCaptureObjectLink(source, destination),
      m_formatter("%.1f", false, "{text_value} {unit}"),
      m_formatListener(this, &CCaptureParamToStringLink::OnFormatChanged)
{
    // The base bound the source before this class existed, so its hook could not reach the
    // formatter. Done here, before the listener is attached, so construction writes nothing.
    if (source != nullptr)
        m_formatter.SetParamInfo(source->GetInfo());
    m_formatter.GetChangedEvent().AddListener(&m_formatListener);
}

CCaptureParamToStringLink::~CCaptureParamToStringLink()
{
    m_formatter.GetChangedEvent().DetachListener(&m_formatListener);
}

void CCaptureParamToStringLink::Update()
{
    TIConstCaptureObject<float, IConstParamInfo>* source = GetSource();
    TICaptureObject<const char*, IConstStringInfo>* destination = GetDestination();
    if (source == nullptr || destination == nullptr)
        return;
    // ToText allocates the text into this pointer. It is freed with delete[] right after the
    // destination takes it, so the destination must copy it rather than keep the pointer.
    char* text = nullptr;
    m_formatter.ToText(&text, source->GetValue());
    destination->SetValue(text);
    delete[] text;
}

void CCaptureParamToStringLink::OnSourceChanged()
{
    TIConstCaptureObject<float, IConstParamInfo>* source = GetSource();
    if (source != nullptr)
    {
        m_formatter.SetParamInfo(source->GetInfo());
    }
    else
    {
        // Without a source, the formatter gets a blank description instead of keeping the old
        // source's.
        const CParamInfo blank;
        m_formatter.SetParamInfo(blank);
    }
}

void CCaptureParamToStringLink::OnFormatChanged()
{
    if (!m_modifyOnly)
        Update();
}

} // namespace Tavro::DataModel::Objects
