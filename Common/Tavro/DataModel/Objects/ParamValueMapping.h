#pragma once

namespace Tavro::Math {
class IFunction;
}

namespace Tavro::DataModel::Objects {

class IConstParamInfo;

// The value mapping shared by the parameter link and the parameter connection: value v of a
// parameter described by from becomes a value for a parameter described by to, through the
// response function f. Both ranges are read at every call.
//
// Normalized: v is normalised in from's range, passed through f, mirrored (1 - y) when
// reversed, clamped to [0, 1] (a NaN becomes 0) and spread over to's range.
// Not normalized: f(v), mirrored within to's range ((max - y) + min) when reversed, not
// clamped (the receiving parameter clamps).
//
// Any thread; no lock, no allocation.
float MapParamValue(const Math::IFunction& f, bool normalized, bool reversed, float v, const IConstParamInfo& from,
                    const IConstParamInfo& to);

} // namespace Tavro::DataModel::Objects
