#pragma once

#include "Tavro/DataModel/TCaptureObjectLink.h"
#include "Tavro/DataModel/TICaptureObject.h"

namespace Tavro::DataModel::Objects {

// Copies one text into another. Behaviour, threads and ownership as for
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
};

} // namespace Tavro::DataModel::Objects
