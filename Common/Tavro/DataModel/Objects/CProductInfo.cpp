/*
 * Holds a product description as four owned text copies. Every constructor ends in the first one,
 * which copies each text with CopyText. The destructor frees all four with array delete. The
 * changed event is only handed out.
 */
#include "Tavro/DataModel/Objects/CProductInfo.h"

#include "Tavro/DataModel/Objects/TextCopy.h"

namespace Tavro::DataModel::Objects {

CProductInfo::CProductInfo(const char* name, const char* version, const char* legalNotice, const char* comment)
    : m_name(CopyText(name)),
      m_version(CopyText(version)),
      m_legalNotice(CopyText(legalNotice)),
      m_comment(CopyText(comment))
{
}

CProductInfo::CProductInfo(const IConstProductInfo& other)
    : CProductInfo(other.GetName(), other.GetVersion(), other.GetLegalNotice(), other.GetComment())
{
}

// The cast selects the interface constructor; without it, this call would resolve back to the copy
// constructor itself.
CProductInfo::CProductInfo(const CProductInfo& other) : CProductInfo(static_cast<const IConstProductInfo&>(other))
{
}

CProductInfo::~CProductInfo()
{
    delete[] m_name;
    delete[] m_version;
    delete[] m_legalNotice;
    delete[] m_comment;
}

Core::IEventProvider& CProductInfo::GetChangedEvent() const
{
    return m_changedEvent;
}

} // namespace Tavro::DataModel::Objects
