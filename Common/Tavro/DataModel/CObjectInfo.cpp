#include "Tavro/DataModel/CObjectInfo.h"

namespace Tavro::DataModel {

CObjectInfo::CObjectInfo(const char* name, const char* comment)
{
    // Assign(null) clears, so a null text reads as "" like an empty one.
    m_name.Assign(name);
    m_comment.Assign(comment);
}

CObjectInfo& CObjectInfo::operator=(const CObjectInfo& other)
{
    CopyFrom(other);
    return *this;
}

CObjectInfo::~CObjectInfo() = default;

const char* CObjectInfo::GetName() const
{
    return m_name.GetString();
}

const char* CObjectInfo::GetComment() const
{
    return m_comment.GetString();
}

Core::IEventProvider& CObjectInfo::GetChangedEvent() const
{
    return m_changedEvent;
}

void CObjectInfo::SetName(const char* name)
{
    // The framework string copies texts that point into its own buffer safely, so a caller
    // may hand back GetName().
    m_name.Assign(name);
    m_changedEvent.Notify();
}

void CObjectInfo::SetComment(const char* comment)
{
    m_comment.Assign(comment);
    m_changedEvent.Notify();
}

void CObjectInfo::CopyFrom(const IConstObjectInfo& other)
{
    Assign(other);
    m_changedEvent.Notify();
}

void CObjectInfo::Assign(const IConstObjectInfo& other)
{
    if (&other == static_cast<const IConstObjectInfo*>(this))
        return;
    m_name.Assign(other.GetName());
    m_comment.Assign(other.GetComment());
}

} // namespace Tavro::DataModel
