/*
 * Maps each response-curve kind to a pair of shared function objects, the direct curve and its
 * inverse, and holds the stored and displayed names of the kinds, both indexed by kind. Every log
 * kind is paired with the exp of the same rank as its inverse and the reverse, and square is
 * paired with square root.
 */
#include "Tavro/DataModel/ResponseCurves.h"

#include "Tavro/Math/FunctionsLibrary.h"
#include "Tavro/Math/TFunction.h"

namespace Tavro::DataModel {

namespace {

namespace FL = Math::FunctionsLibrary;

// One library instance per function pointer; it is returned as is and never deleted here.
template <float (*Function)(float)>
const Math::IFunction* Shared()
{
    return Math::TFunction<Function>::GetInstance();
}

} // namespace

// Indexed by kind, so the entries follow the order of the kinds.
const char* const kResponseCurveNames[eParamValueCurveCount] = {
    "Log3", "Log2", "Log1", "Log0", "Square Root", "Log", "Linear", "Exp", "Square", "Exp0", "Exp1", "Exp2", "Exp3",
};

// Parallel to kResponseCurveNames entry for entry: index 6 is "Linear" in both.
const char* const kResponseCurveDisplayNames[eParamValueCurveCount] = {
    "Fast 5", "Fast 4", "Fast 3", "Fast 2", "Fast 1", "Fast",   "Linear",
    "Slow",   "Slow 1", "Slow 2", "Slow 3", "Slow 4", "Slow 5",
};

void GetResponseCurveFunctions(int kind, const Math::IFunction** direct, const Math::IFunction** inverse)
{
    const Math::IFunction* d = nullptr;
    const Math::IFunction* i = nullptr;
    // Mirrored kinds swap their pair: Log2 gives NormLog2 and NormExp2, Exp2 gives NormExp2 and
    // NormLog2.
    switch (kind)
    {
    case eParamValueCurveLog3:
        d = Shared<&FL::NormLog3>();
        i = Shared<&FL::NormExp3>();
        break;
    case eParamValueCurveLog2:
        d = Shared<&FL::NormLog2>();
        i = Shared<&FL::NormExp2>();
        break;
    case eParamValueCurveLog1:
        d = Shared<&FL::NormLog1>();
        i = Shared<&FL::NormExp1>();
        break;
    case eParamValueCurveSquareRoot:
        d = Shared<&FL::SquareRoot>();
        i = Shared<&FL::Square>();
        break;
    case eParamValueCurveLog:
        d = Shared<&FL::NormLog>();
        i = Shared<&FL::NormExp>();
        break;
    case eParamValueCurveExp:
        d = Shared<&FL::NormExp>();
        i = Shared<&FL::NormLog>();
        break;
    case eParamValueCurveSquare:
        d = Shared<&FL::Square>();
        i = Shared<&FL::SquareRoot>();
        break;
    case eParamValueCurveExp1:
        d = Shared<&FL::NormExp1>();
        i = Shared<&FL::NormLog1>();
        break;
    case eParamValueCurveExp2:
        d = Shared<&FL::NormExp2>();
        i = Shared<&FL::NormLog2>();
        break;
    case eParamValueCurveExp3:
        d = Shared<&FL::NormExp3>();
        i = Shared<&FL::NormLog3>();
        break;
    default:
        // Log0, Linear, Exp0 and every unknown kind.
        d = Shared<&FL::Identity>();
        // Identity is its own inverse, so both outputs get the same object.
        i = d;
        break;
    }
    // Written only after the switch, so a caller can pass null for the function it does not need.
    if (direct != nullptr)
        *direct = d;
    if (inverse != nullptr)
        *inverse = i;
}

} // namespace Tavro::DataModel
