#pragma once

#include "Tavro/Math/CBinaryFunctionComposition.h"
#include "Tavro/Math/CBinaryFunctionsCombination.h"
#include "Tavro/Math/CConstant.h"
#include "Tavro/Math/CConstantBinaryFunction.h"
#include "Tavro/Math/CConstantComposition.h"
#include "Tavro/Math/CConstantFunction.h"
#include "Tavro/Math/CConstantsCombination.h"
#include "Tavro/Math/CFunctionsCombination.h"
#include "Tavro/Math/CFunctionsComposition.h"
#include "Tavro/Math/IBinaryFunction.h"
#include "Tavro/Math/IConstant.h"
#include "Tavro/Math/IFunction.h"

// The classes the formula builders make for each kind of result T (IConstant, IFunction or
// IBinaryFunction): its constant (numbers, "pi", constant parameters), the combination of two
// results by a function of two variables (operators, min, max, binary parameters) and the
// composition that applies a function of one variable to a result (built-in functions, unary
// minus, not, function parameters).
template <class T>
struct TFormulaKind;

template <>
struct TFormulaKind<Tavro::Math::IConstant>
{
    using Constant = Tavro::Math::CConstant;
    using Combination = Tavro::Math::CConstantsCombination;
    using Composition = Tavro::Math::CConstantComposition;
};

template <>
struct TFormulaKind<Tavro::Math::IFunction>
{
    using Constant = Tavro::Math::CConstantFunction;
    using Combination = Tavro::Math::CFunctionsCombination;
    // A list of two entries, the argument first: function(argument(x)).
    using Composition = Tavro::Math::CFunctionsComposition;
};

template <>
struct TFormulaKind<Tavro::Math::IBinaryFunction>
{
    using Constant = Tavro::Math::CConstantBinaryFunction;
    using Combination = Tavro::Math::CBinaryFunctionsCombination;
    using Composition = Tavro::Math::CBinaryFunctionComposition;
};
