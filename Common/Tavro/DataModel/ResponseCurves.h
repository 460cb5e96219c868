#pragma once

#include "Tavro/DataModel/EParamValueCurve.h"

namespace Tavro::Math {
class IFunction;
}

namespace Tavro::DataModel {

// The direct and inverse functions of a response-curve kind (EParamValueCurve): direct maps
// a position in [0, 1] to a value in [0, 1], inverse maps it back. A position p becomes a
// value in [min, max] as min + (max - min) * direct(p); a value v goes back to a position as
// inverse((v - min) / (max - min)). Reversal, zoom and clamping belong to the callers.
//
// Both are the shared library function objects (TFunction<...>::GetInstance): never owned,
// never deleted, alive until the end of the program. A kind outside 0 to 12 gives Identity for
// both. A null output is skipped.
//
// Any thread, the audio thread included: no lock, no allocation after the first call.
void GetResponseCurveFunctions(int kind, const Math::IFunction** direct, const Math::IFunction** inverse);

// The names of the kinds, indexed by kind: the curve names, stored as text (the MIDI
// controller settings write and match them under "curve"): "Log3" ... "Linear" ... "Exp3".
extern const char* const kResponseCurveNames[eParamValueCurveCount];

// The names shown in the curve menu of the MIDI controller settings: "Fast 5" ... "Linear"
// ... "Slow 5".
extern const char* const kResponseCurveDisplayNames[eParamValueCurveCount];

} // namespace Tavro::DataModel
