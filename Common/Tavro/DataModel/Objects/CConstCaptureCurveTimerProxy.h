#pragma once

#include <memory>

#include "Tavro/DataModel/Objects/IConstCaptureCurveFactory.h"
#include "Tavro/DataModel/Objects/TConstCaptureTimerProxy.h"
#include "Tavro/DataModel/TIConstCaptureObject.h"
#include "Tavro/DataModel/TIConstCaptureObjectTimerProxy.h"

namespace Tavro::Math {
class IFunction;
}

namespace Tavro::DataModel::Objects {

class IConstCurveInfo;

// Carries a curve that changes on another thread (an output curve computed while audio is
// processed) over to the thread of a timer provider (the GUI thread), where it behaves as an
// ordinary read-only curve capture object. Publication order, coalescing, pause and threads
// as TConstCaptureTimerProxy (shared with CConstCaptureParamTimerProxy); the capture events
// are those of the curve's producer, the source is its factory.
//
// The curve is only reachable through the factory's copies. The proxy keeps the copy taken
// at construction and replaces it only at a tick that follows a change (or on UpdateValue),
// so its value read returns the same object until then; taking a copy allocates.
class CConstCaptureCurveTimerProxy
    : public TConstCaptureTimerProxy<
          TIConstCaptureObjectTimerProxy<TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>>,
          IConstCaptureCurveFactory>
{
public:
    // Listens to the factory's capture begin, capture end and value change (in that order),
    // registers a 50 ms timer, takes the capture state and the first copy. Fires nothing.
    CConstCaptureCurveTimerProxy(const IConstCaptureCurveFactory* source, System::ITimerProvider* timers);
    // Drops the copy; removes and deletes the three listeners and the timer command.
    ~CConstCaptureCurveTimerProxy() override;

    // ---- value and description

    // The copy taken at the last publication; valid until the next one.
    const Math::IFunction& GetValue() const override { return *m_cachedCurve; }
    // The factory's description, asked at every call.
    const IConstObjectInfo& GetObjectInfo() const override;
    const IConstCurveInfo& GetInfo() const override;

protected:
    // Drops the old copy and takes a new one from the factory.
    void TakeValue() override;

private:
    std::unique_ptr<Math::IFunction> m_cachedCurve;
};

} // namespace Tavro::DataModel::Objects
