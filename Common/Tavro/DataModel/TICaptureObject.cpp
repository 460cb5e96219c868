/*
 * Defines the writable face's interface id for each of the four value-and-description pairs
 * declared in the header, so each pair answers to an id distinct from its read-only face's.
 */
#include "Tavro/DataModel/TICaptureObject.h"

namespace Tavro::DataModel {

// Constant-initialised, so they hold before any static initialiser reads them.
template <>
const char* const TICaptureObject<float, Objects::IConstParamInfo>::GUID = "{0EDF723E-2CF6-4a83-A57A-8BEA35A7C866}";
template <>
const char* const TICaptureObject<const Math::IFunction&, Objects::IConstCurveInfo>::GUID =
    "{AED469E0-03FF-49c1-B1C6-EE8EFB1A691B}";
// The surface pair, whose value is a two-argument function passed by reference.
template <>
const char* const TICaptureObject<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>::GUID =
    "{98B642F9-935C-4f63-94FD-66A23E6E11B2}";
template <>
const char* const TICaptureObject<const char*, Objects::IConstStringInfo>::GUID =
    "{1D41C51D-D802-4836-BFC9-14D33EDE6974}";

} // namespace Tavro::DataModel
