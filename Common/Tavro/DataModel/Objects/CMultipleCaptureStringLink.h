#pragma once

#include "Tavro/Core/CCharString.h"
#include "Tavro/DataModel/Objects/CLinkedTextLimit.h"
#include "Tavro/DataModel/TICaptureObject.h"
#include "Tavro/DataModel/TMultipleCaptureObjectLink.h"

namespace Tavro::DataModel::Objects {

// Writes the texts of any number of source strings, joined by a separator, into any number
// of target strings: "a", "b", "c" with ", " give "a, b, c". Every target receives the
// text, a source among them included, cut to CLinkedTextLimit::kMaxLength bytes (the first
// cut is reported to the log set with SetMessageLog).
//
// Behaviour, threads and ownership of the ends as for TMultipleCaptureObjectLink.
class CMultipleCaptureStringLink
    : public TMultipleCaptureObjectLink<TIConstCaptureObject<const char*, IConstStringInfo>,
                                        TICaptureObject<const char*, IConstStringInfo>>
{
public:
    typedef TIConstCaptureObject<const char*, IConstStringInfo> CSource;
    typedef TICaptureObject<const char*, IConstStringInfo> CTarget;

    // Empty, disabled; empty separator.
    CMultipleCaptureStringLink();
    ~CMultipleCaptureStringLink() override;

    // When the text differs from the separator (null counts as ""): stored; recomputes
    // when enabled and not modify-only.
    void SetSeparator(const char* separator);

    // Where the first cut text is reported (null: nowhere); not owned.
    void SetMessageLog(Core::IMessageLog* log) { m_limit.SetMessageLog(log); }

protected:
    // Joins the sources' texts in order (empty without sources) and writes the text into
    // every target. The changed source does not matter. Allocates the text.
    void Update(CSource* changed) override;

private:
    Core::CCharString m_separator;
    CLinkedTextLimit m_limit;
};

} // namespace Tavro::DataModel::Objects
