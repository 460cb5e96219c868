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

#include <memory>

// What the formula builders make for each kind of result T (IConstant, IFunction or
// IBinaryFunction): its constant class, and the owned combination and composition of T.
// Every maker takes the parts as owners and releases them only once the new object holds
// them, so an allocation failure leaks nothing.
template <class T>
struct TFormulaKind;

template <>
struct TFormulaKind<Tavro::Math::IConstant>
{
    using Constant = Tavro::Math::CConstant;

    // op(left, right), owned.
    static Tavro::Math::IConstant* Combine(std::unique_ptr<Tavro::Math::IConstant>& left,
                                           std::unique_ptr<Tavro::Math::IConstant>& right,
                                           std::unique_ptr<Tavro::Math::IBinaryFunction>& op)
    {
        auto* result = new Tavro::Math::CConstantsCombination(left.get(), right.get(), op.get(), true);
        left.release();
        right.release();
        op.release();
        return result;
    }

    // function(argument), owned.
    static Tavro::Math::IConstant* Apply(std::unique_ptr<Tavro::Math::IFunction>& function,
                                         std::unique_ptr<Tavro::Math::IConstant>& argument)
    {
        auto* result = new Tavro::Math::CConstantComposition(function.get(), argument.get(), true);
        function.release();
        argument.release();
        return result;
    }
};

template <>
struct TFormulaKind<Tavro::Math::IFunction>
{
    using Constant = Tavro::Math::CConstantFunction;

    static Tavro::Math::IFunction* Combine(std::unique_ptr<Tavro::Math::IFunction>& left,
                                           std::unique_ptr<Tavro::Math::IFunction>& right,
                                           std::unique_ptr<Tavro::Math::IBinaryFunction>& op)
    {
        auto* result = new Tavro::Math::CFunctionsCombination(left.get(), right.get(), op.get(), true);
        left.release();
        right.release();
        op.release();
        return result;
    }

    // A composition of two entries, the argument first: function(argument(x)).
    static Tavro::Math::IFunction* Apply(std::unique_ptr<Tavro::Math::IFunction>& function,
                                         std::unique_ptr<Tavro::Math::IFunction>& argument)
    {
        auto* result = new Tavro::Math::CFunctionsComposition(2, true);
        result->SetFunction(0, argument.release());
        result->SetFunction(1, function.release());
        return result;
    }
};

template <>
struct TFormulaKind<Tavro::Math::IBinaryFunction>
{
    using Constant = Tavro::Math::CConstantBinaryFunction;

    static Tavro::Math::IBinaryFunction* Combine(std::unique_ptr<Tavro::Math::IBinaryFunction>& left,
                                                 std::unique_ptr<Tavro::Math::IBinaryFunction>& right,
                                                 std::unique_ptr<Tavro::Math::IBinaryFunction>& op)
    {
        auto* result =
            new Tavro::Math::CBinaryFunctionsCombination(left.get(), right.get(), op.get(), true);
        left.release();
        right.release();
        op.release();
        return result;
    }

    static Tavro::Math::IBinaryFunction* Apply(std::unique_ptr<Tavro::Math::IFunction>& function,
                                               std::unique_ptr<Tavro::Math::IBinaryFunction>& argument)
    {
        auto* result =
            new Tavro::Math::CBinaryFunctionComposition(function.get(), argument.get(), true);
        function.release();
        argument.release();
        return result;
    }
};
