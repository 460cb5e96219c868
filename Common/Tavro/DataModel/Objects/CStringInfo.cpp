/*
 * Keeps a string object's description. Name and comment live in the CObjectInfo base, the default
 * text in a CCharString, and each change ends in NotifyChanged.
 */
#include "Tavro/DataModel/Objects/CStringInfo.h"

namespace Tavro::DataModel::Objects {

CStringInfo::CStringInfo() : CObjectInfo(nullptr, nullptr)
{
}

CStringInfo& CStringInfo::operator=(const CStringInfo& other)
{
    // The cast makes the call resolve to the string overload rather than the base CopyFrom brought
    // in by the using declaration.
    CopyFrom(static_cast<const IConstStringInfo&>(other));
    return *this;
}

CStringInfo::~CStringInfo() = default;

const char* CStringInfo::GetDefaultValue() const
{
    return m_defaultValue.GetString();
}

void CStringInfo::SetDefaultValue(const char* text)
{
    m_defaultValue.Assign(text);
    NotifyChanged();
}

void CStringInfo::CopyFrom(const IConstStringInfo& other)
{
    if (&other != static_cast<const IConstStringInfo*>(this))
    {
        // The default text is read through the getter, so any IConstStringInfo source works.
        Assign(other);
        m_defaultValue.Assign(other.GetDefaultValue());
    }
    NotifyChanged();
}

} // namespace Tavro::DataModel::Objects
