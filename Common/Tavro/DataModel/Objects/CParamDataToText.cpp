/*
 * Expands the parameter placeholders of a template formatter from its own copy of a parameter
 * description. The base's ExpandTemplate calls ExpandPlaceholder for each token. This override
 * answers the parameter tokens: the value, range and default go through FormatNumber, the texts
 * are appended as they are. SetParamInfo refreshes the copy and fires the formatter's changed
 * event.
 */
#include "Tavro/DataModel/Objects/CParamDataToText.h"

namespace Tavro::DataModel::Objects {

CParamDataToText::CParamDataToText(const char* numberFormat, bool siSuffix, const char* contentTemplate)
    : CParamValueToText(numberFormat, siSuffix, contentTemplate)
{
}

CParamDataToText::CParamDataToText(const CParamValueToText& settings) : IParamValueToText(), CParamValueToText(settings)
{
}

CParamDataToText::~CParamDataToText() = default;

IParamValueToText* CParamDataToText::Clone() const
{
    // The cast picks the private settings constructor, since copying is deleted, so the clone
    // starts with a blank description.
    return new CParamDataToText(static_cast<const CParamValueToText&>(*this));
}

void CParamDataToText::SetParamInfo(const IConstParamInfo& info)
{
    m_paramInfo.CopyFrom(info);
    // CopyFrom fires only the embedded description's event; this fires the formatter's own.
    NotifyChanged();
}

bool CParamDataToText::ExpandPlaceholder(const char* token, int32_t length, float value, Core::CCharString& out) const
{
    if (IsToken(token, length, "{value}"))
        FormatNumber(value, out);
    else if (IsToken(token, length, "{unit}"))
        out.Append(m_paramInfo.GetUnit());
    else if (IsToken(token, length, "{min}"))
        FormatNumber(m_paramInfo.GetMinValue(), out);
    else if (IsToken(token, length, "{max}"))
        FormatNumber(m_paramInfo.GetMaxValue(), out);
    else if (IsToken(token, length, "{default}"))
        FormatNumber(m_paramInfo.GetDefaultValue(), out);
    else if (IsToken(token, length, "{comment}"))
        out.Append(m_paramInfo.GetComment());
    else if (IsToken(token, length, "{name}"))
        out.Append(m_paramInfo.GetName());
    else if (IsToken(token, length, "{text_value}"))
    {
        char* text = nullptr;
        // The description's formatter hands out a new array, released below with delete[].
        m_paramInfo.GetValueToText().ToText(&text, value);
        out.Append(text);
        delete[] text;
    }
    else
        return false;
    return true;
}

} // namespace Tavro::DataModel::Objects
