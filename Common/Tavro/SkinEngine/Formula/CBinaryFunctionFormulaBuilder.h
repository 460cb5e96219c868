#pragma once

#include "Tavro/Core/CCharString.h"
#include "Tavro/SkinEngine/Formula/TLocalFormulaBuilder.h"

// Builds a function of two variables: the x name stands for x (X), the y name for y (Y), "pi"
// for its constant; every other name is invalid. "pi" is tested first, then x, so when both
// names are equal the name means x.
class CBinaryFunctionFormulaBuilder : public TLocalFormulaBuilder<Tavro::Math::IBinaryFunction>
{
public:
    // The variables "x" and "y".
    CBinaryFunctionFormulaBuilder();
    // A null name gives the empty name, which no identifier matches.
    CBinaryFunctionFormulaBuilder(const char* xName, const char* yName);

    Tavro::Math::IBinaryFunction* BuildParam(Node* node) override;

private:
    Tavro::Core::CCharString m_xName;
    Tavro::Core::CCharString m_yName;
};
