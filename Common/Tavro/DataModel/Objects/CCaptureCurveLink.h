#pragma once

#include "Tavro/DataModel/TCaptureObjectLink.h"
#include "Tavro/DataModel/TICaptureObject.h"

namespace Tavro::DataModel::Objects {

// Copies one curve into another: the destination keeps its own copy of the source's function
// (a capture curve clones what it is given). Behaviour, threads and ownership as for
// TBaseCaptureObjectLink.
class CCaptureCurveLink : public TCaptureObjectLink<TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>,
                                                    TICaptureObject<const Math::IFunction&, IConstCurveInfo>>
{
public:
    // Either end may be null; a new link is disabled and writes nothing.
    CCaptureCurveLink(TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>* source,
                      TICaptureObject<const Math::IFunction&, IConstCurveInfo>* destination)
        : TCaptureObjectLink(source, destination)
    {
    }
    ~CCaptureCurveLink() override = default;
};

} // namespace Tavro::DataModel::Objects
