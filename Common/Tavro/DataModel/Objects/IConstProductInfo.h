#pragma once

#include "Tavro/DataModel/IConstObjectInfo.h"

namespace Tavro::DataModel::Objects {

// The description of a product (the plug-in) or of an audio filter: name, version, legal
// notice and, as the comment, a web address or a one-line description.
class IConstProductInfo : public virtual IConstObjectInfo
{
public:
    // May be null when the text was never given.
    virtual const char* GetVersion() const = 0;
    virtual const char* GetLegalNotice() const = 0;

    ~IConstProductInfo() override = default;
};

} // namespace Tavro::DataModel::Objects
