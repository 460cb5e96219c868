#pragma once

#include "Tavro/Core/CCharString.h"
#include "Tavro/DataModel/CObjectInfo.h"
#include "Tavro/DataModel/Objects/IConstStringInfo.h"

namespace Tavro::DataModel::Objects {

// The description every string capture object embeds. Built with no name, no comment and an
// empty default text; the texts read as "" when empty, never null. One thread at a time.
class CStringInfo : public CObjectInfo, public virtual IConstStringInfo
{
public:
    CStringInfo();
    CStringInfo(const CStringInfo&) = delete;
    // CopyFrom of the other: all three texts, then one firing.
    CStringInfo& operator=(const CStringInfo& other);
    ~CStringInfo() override;

    // ---- description

    const char* GetDefaultValue() const override;

    // Replaces the default text (null stores "") and fires the changed event, without
    // comparing.
    void SetDefaultValue(const char* text);

    // Name and comment (without firing), then the default text, then one firing. Copying
    // from itself changes nothing and still fires once.
    void CopyFrom(const IConstStringInfo& other);
    using CObjectInfo::CopyFrom;

private:
    Core::CCharString m_defaultValue;
};

} // namespace Tavro::DataModel::Objects
