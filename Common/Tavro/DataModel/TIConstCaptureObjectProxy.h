#pragma once

#include "Tavro/DataModel/IProxyValueUpdate.h"

namespace Tavro::DataModel {

// A capture object (O, a TIConstCaptureObject instance) that re-publishes another one on a
// different thread or at a different pace. Clients bind to it exactly as to the object it
// stands for. Instantiated for the float parameter and the curve capture objects; the
// thread-marshalling proxies of the plug-in GUI offer the same face.
template <class O>
class TIConstCaptureObjectProxy : public virtual O, public virtual IProxyValueUpdate
{
public:
    ~TIConstCaptureObjectProxy() override = default;
};

} // namespace Tavro::DataModel
