#pragma once

#include "Tavro/DataModel/Controls/IParamViewer.h"
#include "Tavro/DataModel/TIConstCaptureValue.h"

namespace Tavro::DataModel::Controls {

// One parameter shown as text (such as "440.0 Hz" or an enumeration's label), kept current: an
// observable text whose value is the formatted parameter value, with the parameter's capture
// state republished.
//
// Main thread: no lock; events fire synchronously on the caller's thread.
class IParamTextViewer : public virtual TIConstCaptureValue<const char*>
{
public:
    ~IParamTextViewer() override = default;

    // The parameter shown. Never null; not owned.
    virtual IConstParamObject& GetParam() const = 0;
};

} // namespace Tavro::DataModel::Controls
