#pragma once

#include "Tavro/SkinEngine/Formula/CBinaryFunctionFormulaBuilder.h"
#include "Tavro/SkinEngine/Formula/CConstantFormulaBuilder.h"
#include "Tavro/SkinEngine/Formula/CFunctionFormulaBuilder.h"
#include "Tavro/SkinEngine/Formula/TParametrizedFunction.h"

// The plain builder of each kind.
template <class T>
struct TPlainFormulaBuilder;
template <>
struct TPlainFormulaBuilder<Tavro::Math::IConstant>
{
    using Type = CConstantFormulaBuilder;
};
template <>
struct TPlainFormulaBuilder<Tavro::Math::IFunction>
{
    using Type = CFunctionFormulaBuilder;
};
template <>
struct TPlainFormulaBuilder<Tavro::Math::IBinaryFunction>
{
    using Type = CBinaryFunctionFormulaBuilder;
};

// Builds like the plain builder of kind T ("pi", the variables, the built-in functions), but
// turns every other name into a parameter of the target instead of failing: a bare name into
// a new constant 0, a call with one argument into a new function proxy applied to the
// argument, a call with two into a new binary function proxy combining them. Each occurrence
// gets its own object, listed in the target under its name in the order built (depth first,
// left before right, a call's proxy before its arguments).
//
// A built-in name with the other number of arguments becomes a parameter too: sin(a, b) is a
// binary function parameter named sin, min(a) a function parameter named min.
//
// The target is not owned; without one this builds exactly like the plain builder.
template <class T>
class TParametrizedFunctionFormulaBuilder : protected TPlainFormulaBuilder<T>::Type
{
public:
    using Plain = typename TPlainFormulaBuilder<T>::Type;
    using Node = typename Plain::Node;

    // names: the plain builder's variable names, if any.
    template <class... Names>
    explicit TParametrizedFunctionFormulaBuilder(TParametrizedFunction<T>* target, Names... names)
        : Plain(names...),
          m_target(target)
    {
    }

    using Plain::Build;

    T* BuildParam(Node* node) override;
    T* BuildUnaryCall(Node* node) override;
    T* BuildBinaryCall(Node* node) override;

private:
    // The name of a call of count arguments that is to become a parameter; null for a
    // built-in, a node of another shape or when there is no target.
    const char* GetCallParameterName(Node* node, unsigned count) const;

    TParametrizedFunction<T>* m_target;
};

class CParametrizedFunctionFormulaBuilder : public TParametrizedFunctionFormulaBuilder<Tavro::Math::IFunction>
{
public:
    using TParametrizedFunctionFormulaBuilder::TParametrizedFunctionFormulaBuilder;
};

class CParametrizedBinaryFunctionFormulaBuilder
    : public TParametrizedFunctionFormulaBuilder<Tavro::Math::IBinaryFunction>
{
public:
    using TParametrizedFunctionFormulaBuilder::TParametrizedFunctionFormulaBuilder;
};
