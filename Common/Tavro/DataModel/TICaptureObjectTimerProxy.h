#pragma once

#include "Tavro/DataModel/TICaptureObjectProxy.h"
#include "Tavro/DataModel/TIConstCaptureObjectTimerProxy.h"

namespace Tavro::DataModel {

// A writable proxy that publishes the other object's own changes on a periodic timer.
template <class C, class W>
class TICaptureObjectTimerProxy : public virtual TIConstCaptureObjectTimerProxy<C>,
                                  public virtual TICaptureObjectProxy<C, W>
{
public:
    ~TICaptureObjectTimerProxy() override = default;
};

} // namespace Tavro::DataModel
