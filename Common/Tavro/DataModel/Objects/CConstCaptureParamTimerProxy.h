#pragma once

#include "Tavro/DataModel/Objects/TConstCaptureTimerProxy.h"
#include "Tavro/DataModel/TIConstCaptureObject.h"
#include "Tavro/DataModel/TIConstCaptureObjectTimerProxy.h"

namespace Tavro::DataModel::Objects {

class IConstParamInfo;

// Carries a float parameter that changes on another thread (host automation, the audio
// side) over to the thread of a timer provider (the GUI thread), where it behaves as an
// ordinary read-only parameter. Publication, pause and threads as TConstCaptureTimerProxy.
//
// Reads of the value and the description go to the source at every call, so a client may
// read a newer value than it has been told of.
class CConstCaptureParamTimerProxy
    : public TConstCaptureTimerProxy<TIConstCaptureObjectTimerProxy<TIConstCaptureObject<float, IConstParamInfo>>,
                                     TIConstCaptureObject<float, IConstParamInfo>>
{
public:
    typedef TIConstCaptureObject<float, IConstParamInfo> TSource;

    // Listens to the source's capture begin, capture end and value change (in that order),
    // registers a 50 ms timer and takes over the source's capture state. Fires nothing.
    CConstCaptureParamTimerProxy(const TSource* source, System::ITimerProvider* timers);
    // Removes and deletes the three listeners and the timer command.
    ~CConstCaptureParamTimerProxy() override;

    // ---- value and description (read from the source at every call)

    float GetValue() const override;
    const IConstObjectInfo& GetObjectInfo() const override;
    const IConstParamInfo& GetInfo() const override;
};

} // namespace Tavro::DataModel::Objects
