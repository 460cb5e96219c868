#pragma once

#include "Tavro/DataModel/IObjectInfo.h"
#include "Tavro/DataModel/Objects/IConstParamInfo.h"

namespace Tavro::DataModel::Objects {

// The writable face of a parameter description.
//
// Notification: SetType and the three float setters fire the changed event only on a real
// change; the text setters and SetValueToText fire on every call; CopyFrom fires once, after
// every field is in place.
class IParamInfo : public virtual IConstParamInfo, public virtual IObjectInfo
{
public:
    ~IParamInfo() override = default;

    virtual void SetType(int type) = 0;
    // Also the implementation of IObjectInfo::SetName.
    void SetName(const char* name) override = 0;
    virtual void SetUnit(const char* unit) = 0;
    // Also the implementation of IObjectInfo::SetComment.
    void SetComment(const char* comment) override = 0;
    virtual void SetMinValue(float value) = 0;
    virtual void SetDefaultValue(float value) = 0;
    virtual void SetMaxValue(float value) = 0;
    // Replaces the formatter; with owned the description deletes it when it is replaced or
    // destroyed.
    virtual void SetValueToText(IParamValueToText* formatter, bool owned) = 0;
    // Every field of the source, the formatter as an owned clone.
    virtual void CopyFrom(const IConstParamInfo& source) = 0;
};

} // namespace Tavro::DataModel::Objects
