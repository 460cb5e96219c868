#pragma once

#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/DataModel/IObjectInfo.h"

namespace Tavro::DataModel {

// The reusable description: a name and a comment kept as framework strings, and the changed
// event it owns. A base only: of the string description, the action description and the
// descriptions of a filter's inputs and outputs.
//
// The getters never return null: a missing or empty text reads as "". Null texts are
// accepted everywhere and stored as empty texts.
//
// One thread at a time; listeners run synchronously inside the setters and see the new
// values.
class CObjectInfo : public virtual IObjectInfo
{
public:
    // Either text may be null.
    CObjectInfo(const char* name, const char* comment);
    // A description has identity (listeners hold on to its event): only assignment copies.
    CObjectInfo(const CObjectInfo&) = delete;
    // CopyFrom of the other, so it fires once.
    CObjectInfo& operator=(const CObjectInfo& other);
    ~CObjectInfo() override;

    // ---- description

    const char* GetName() const override;
    const char* GetComment() const override;
    Core::IEventProvider& GetChangedEvent() const override;

    // Store a copy (null stores "") and fire, without comparing.
    void SetName(const char* name) override;
    void SetComment(const char* comment) override;

    // Name, then comment, then one firing of the changed event (also when copying from
    // itself, which changes nothing).
    virtual void CopyFrom(const IConstObjectInfo& other);

    // The two copies of CopyFrom without firing, for derived classes that fire once after
    // copying their own fields. Copying from itself does nothing.
    void Assign(const IConstObjectInfo& other);

protected:
    // Fires the changed event.
    void NotifyChanged() const { m_changedEvent.Notify(); }

private:
    mutable Core::CEventProvider m_changedEvent;
    Core::CCharString m_name;
    Core::CCharString m_comment;
};

} // namespace Tavro::DataModel
