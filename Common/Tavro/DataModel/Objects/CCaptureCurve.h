#pragma once

#include "Tavro/DataModel/Objects/CConstCaptureCurve.h"
#include "Tavro/DataModel/TICaptureObject.h"

namespace Tavro::DataModel::Objects {

// An observable function of one variable that can be set and captured. SetValue stores a clone
// of the given function and fires on every call, without comparing functions.
//
// Main thread; events fire synchronously on the caller's thread.
class CCaptureCurve : public CConstCaptureCurve, public virtual TICaptureObject<const Math::IFunction&, IConstCurveInfo>
{
public:
    // Holds an owned clone of the identity (`TFunction<&FunctionsLibrary::Identity>`); empty description; free.
    CCaptureCurve();
    ~CCaptureCurve() override;

    // Holds an owned clone of function (the given object is never kept, so the caller may
    // destroy it afterwards) and fires the value-changed event. Setting the held function
    // itself is safe. May allocate.
    void SetValue(const Math::IFunction& function) override;

    // Only the edges fire: begin when free, end when captured.
    void BeginCapture() override;
    void EndCapture() override;
};

} // namespace Tavro::DataModel::Objects
