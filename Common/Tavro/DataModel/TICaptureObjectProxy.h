#pragma once

#include "Tavro/DataModel/TIConstCaptureObjectProxy.h"

namespace Tavro::DataModel {

// A writable proxy: reads as C (a TIConstCaptureObject instance) and writes as W (the
// matching TICaptureObject), forwarding the writes to the object it stands for.
template <class C, class W>
class TICaptureObjectProxy : public virtual TIConstCaptureObjectProxy<C>, public virtual W
{
public:
    ~TICaptureObjectProxy() override = default;
};

} // namespace Tavro::DataModel
