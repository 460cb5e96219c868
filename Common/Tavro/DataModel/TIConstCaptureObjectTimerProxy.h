#pragma once

#include "Tavro/Core/IRefreshTime.h"
#include "Tavro/DataModel/TIConstCaptureObjectProxy.h"

namespace Tavro::DataModel {

// A proxy that publishes on a periodic timer; the refresh time is the timer's period.
template <class O>
class TIConstCaptureObjectTimerProxy : public virtual TIConstCaptureObjectProxy<O>, public virtual Core::IRefreshTime
{
public:
    ~TIConstCaptureObjectTimerProxy() override = default;
};

} // namespace Tavro::DataModel
