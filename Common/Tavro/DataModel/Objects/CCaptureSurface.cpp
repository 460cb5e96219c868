/*
 * Implements the settable captured surface. It passes each new function to the base's
 * store-and-notify step and each capture call to the base's edge handling.
 */
#include "Tavro/DataModel/Objects/CCaptureSurface.h"

namespace Tavro::DataModel::Objects {

CCaptureSurface::CCaptureSurface() = default;

CCaptureSurface::~CCaptureSurface() = default;

void CCaptureSurface::SetValue(const Math::IBinaryFunction& function)
{
    StoreAndNotify(function);
}

void CCaptureSurface::BeginCapture()
{
    BeginCaptureEdge();
}

void CCaptureSurface::EndCapture()
{
    EndCaptureEdge();
}

} // namespace Tavro::DataModel::Objects
