#include "Tavro/DataModel/Objects/CParamInfo.h"

#include "Tavro/DataModel/Objects/CParamValueToText.h"
#include "Tavro/DataModel/Objects/TextCopy.h"

namespace Tavro::DataModel::Objects {

namespace {

// The number format a description picks for itself when given no formatter: the two-state
// kinds and integers print without decimals, anything else as a continuous value.
const char* DefaultNumberFormat(int type)
{
    return (type == 0 || type == 1 || type == 3) ? "%.0f" : "%.2f";
}

// Ordered comparison: true only when both are numbers and they differ.
bool Differs(float a, float b)
{
    return a < b || a > b;
}

} // namespace

CParamInfo::CParamInfo(int type, const char* name, const char* unit, const char* comment, IParamValueToText* formatter,
                       bool owned, float minValue, float maxValue, float defaultValue)
    : m_type(type),
      m_name(CopyText(name)),
      m_unit(CopyText(unit)),
      m_comment(CopyText(comment)),
      m_minValue(minValue),
      m_maxValue(maxValue),
      m_defaultValue(defaultValue),
      m_formatter(formatter, owned ? 1 : 0)
{
    if (formatter == nullptr)
        m_formatter.Set(new CParamValueToText(DefaultNumberFormat(type), false, "{value}"), 1);
}

CParamInfo::CParamInfo(const IConstParamInfo& source)
    : m_type(source.GetType()),
      m_name(CopyText(source.GetName())),
      m_unit(CopyText(source.GetUnit())),
      m_comment(CopyText(source.GetComment())),
      m_minValue(source.GetMinValue()),
      m_maxValue(source.GetMaxValue()),
      m_defaultValue(source.GetDefaultValue()),
      m_formatter(source.GetValueToText().Clone(), 1)
{
}

CParamInfo::CParamInfo(const CParamInfo& source) : CParamInfo(static_cast<const IConstParamInfo&>(source))
{
}

CParamInfo& CParamInfo::operator=(const CParamInfo& source)
{
    CopyFrom(source);
    return *this;
}

CParamInfo::~CParamInfo()
{
    delete[] m_name;
    delete[] m_unit;
    delete[] m_comment;
}

Core::IEventProvider& CParamInfo::GetChangedEvent() const
{
    return m_changedEvent;
}

void CParamInfo::SetType(int type)
{
    if (type == m_type)
        return;
    m_type = type;
    m_changedEvent.Notify();
}

void CParamInfo::SetName(const char* name)
{
    ReplaceText(m_name, name);
    m_changedEvent.Notify();
}

void CParamInfo::SetUnit(const char* unit)
{
    ReplaceText(m_unit, unit);
    m_changedEvent.Notify();
}

void CParamInfo::SetComment(const char* comment)
{
    ReplaceText(m_comment, comment);
    m_changedEvent.Notify();
}

void CParamInfo::SetMinValue(float value)
{
    if (!Differs(value, m_minValue))
        return;
    m_minValue = value;
    m_changedEvent.Notify();
}

void CParamInfo::SetDefaultValue(float value)
{
    if (!Differs(value, m_defaultValue))
        return;
    m_defaultValue = value;
    m_changedEvent.Notify();
}

void CParamInfo::SetMaxValue(float value)
{
    if (!Differs(value, m_maxValue))
        return;
    m_maxValue = value;
    m_changedEvent.Notify();
}

void CParamInfo::SetValueToText(IParamValueToText* formatter, bool owned)
{
    // Without a formatter every reader of the description would dereference null.
    if (formatter == nullptr)
        return;
    // Handing back the formatter already held keeps it alive; only its flag changes.
    m_formatter.Set(formatter, owned ? 1 : 0);
    m_changedEvent.Notify();
}

void CParamInfo::CopyFrom(const IConstParamInfo& source)
{
    if (&source != static_cast<const IConstParamInfo*>(this))
    {
        // The clone is made before the old formatter goes, and each text is copied before its
        // old copy is released, so a source that hands out this description's own texts or
        // formatter (a forwarding wrapper) is copied safely.
        IParamValueToText* formatter = source.GetValueToText().Clone();
        ReplaceText(m_comment, source.GetComment());
        m_defaultValue = source.GetDefaultValue();
        m_maxValue = source.GetMaxValue();
        m_minValue = source.GetMinValue();
        ReplaceText(m_name, source.GetName());
        m_type = source.GetType();
        ReplaceText(m_unit, source.GetUnit());
        m_formatter.Set(formatter, 1);
    }
    m_changedEvent.Notify();
}

} // namespace Tavro::DataModel::Objects
