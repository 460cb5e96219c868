#pragma once

#include "Tavro/DataModel/Objects/CConstCaptureSurface.h"
#include "Tavro/DataModel/TICaptureObject.h"

namespace Tavro::DataModel::Objects {

// An observable function of two variables that can be set and captured. SetValue stores a clone
// of the given function and fires on every call, without comparing functions.
//
// Main thread; events fire synchronously on the caller's thread.
class CCaptureSurface : public CConstCaptureSurface,
                        public virtual TICaptureObject<const Math::IBinaryFunction&, IConstSurfaceInfo>
{
public:
    // Holds an owned clone of the two-variable average (`TBinaryFunction<&FunctionsLibrary::Average>`); empty description; free.
    CCaptureSurface();
    ~CCaptureSurface() override;

    // Holds an owned clone of function (the given object is never kept, so the caller may
    // destroy it afterwards) and fires the value-changed event. Setting the held function
    // itself is safe. May allocate.
    void SetValue(const Math::IBinaryFunction& function) override;

    // Only the edges fire: begin when free, end when captured.
    void BeginCapture() override;
    void EndCapture() override;
};

} // namespace Tavro::DataModel::Objects
