#pragma once

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/DataModel/Objects/IConstProductInfo.h"

namespace Tavro::DataModel::Objects {

// A product description: four private copies of its texts, fixed at construction. A null
// text stays null (the getters then return null); "" stays "". The changed event exists for
// the interface's sake and never fires: there are no setters.
//
// Immutable after construction, so it may be read from any thread once built.
class CProductInfo : public virtual IConstProductInfo
{
public:
    // Each non-null text is copied; a null one stays null.
    CProductInfo(const char* name, const char* version, const char* legalNotice, const char* comment);
    // Copies the other's four texts as read through its getters (nulls stay null).
    explicit CProductInfo(const IConstProductInfo& other);
    CProductInfo(const CProductInfo& other);
    CProductInfo& operator=(const CProductInfo&) = delete;
    ~CProductInfo() override;

    // ---- description

    const char* GetName() const override { return m_name; }
    const char* GetComment() const override { return m_comment; }
    Core::IEventProvider& GetChangedEvent() const override;
    const char* GetVersion() const override { return m_version; }
    const char* GetLegalNotice() const override { return m_legalNotice; }

private:
    char* m_name;
    char* m_version;
    char* m_legalNotice;
    char* m_comment;
    mutable Core::CEventProvider m_changedEvent;
};

} // namespace Tavro::DataModel::Objects
