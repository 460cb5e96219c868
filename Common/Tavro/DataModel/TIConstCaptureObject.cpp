/*
 * Defines the read-only face's interface id for each of the four pairs declared in the header; any
 * other instantiation has no definition and so no id.
 */
#include "Tavro/DataModel/TIConstCaptureObject.h"

namespace Tavro::DataModel {

// Constant-initialised, so they hold before any static initialiser reads them.
template <>
const char* const TIConstCaptureObject<float, Objects::IConstParamInfo>::GUID =
    "{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}";
template <>
const char* const TIConstCaptureObject<const Math::IFunction&, Objects::IConstCurveInfo>::GUID =
    "{AAFF14E1-90D5-4e7b-96A5-FB6FE8A42F04}";
// The surface pair, whose value is a two-argument function passed by reference like the curve's.
template <>
const char* const TIConstCaptureObject<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>::GUID =
    "{72BCFC64-1048-4321-BA13-3A56808BD2F3}";
template <>
const char* const TIConstCaptureObject<const char*, Objects::IConstStringInfo>::GUID =
    "{30196F3F-B5D5-4571-930A-83D3F0E32D16}";

} // namespace Tavro::DataModel
