#pragma once

#include "Tavro/Core/CCharString.h"
#include "Tavro/DataModel/Objects/CLinkedTextLimit.h"
#include "Tavro/DataModel/TCaptureObjectLink.h"
#include "Tavro/DataModel/TICaptureObject.h"

namespace Tavro::DataModel::Objects {

// Copies one text into another, at most CLinkedTextLimit::kMaxLength bytes of it (the first
// cut is reported to the log set with SetMessageLog). Behaviour, threads and ownership as for
// TBaseCaptureObjectLink.
class CCaptureStringLink : public TCaptureObjectLink<TIConstCaptureObject<const char*, IConstStringInfo>,
                                                     TICaptureObject<const char*, IConstStringInfo>>
{
public:
    // Either end may be null; a new link is disabled and writes nothing.
    CCaptureStringLink(TIConstCaptureObject<const char*, IConstStringInfo>* source,
                       TICaptureObject<const char*, IConstStringInfo>* destination)
        : TCaptureObjectLink(source, destination)
    {
    }
    ~CCaptureStringLink() override = default;

    // Where the first cut text is reported (null: nowhere); not owned.
    void SetMessageLog(Core::IMessageLog* log) { m_limit.SetMessageLog(log); }

protected:
    void Update() override
    {
        TIConstCaptureObject<const char*, IConstStringInfo>* source = GetSource();
        TICaptureObject<const char*, IConstStringInfo>* destination = GetDestination();
        if (source == nullptr || destination == nullptr)
            return;
        Core::CCharString text(source->GetValue());
        m_limit.Cap(text);
        destination->SetValue(text.GetString());
    }

private:
    CLinkedTextLimit m_limit;
};

} // namespace Tavro::DataModel::Objects
