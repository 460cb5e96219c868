#pragma once

#include "Tavro/Core/CCharString.h"
#include "Tavro/SkinEngine/Formula/TLocalFormulaBuilder.h"

// Builds a function of one variable: the variable's name stands for x (Identity), "pi" for
// its constant; every other name is invalid. "pi" is tested first, so a variable named "pi"
// is never seen.
class CFunctionFormulaBuilder : public TLocalFormulaBuilder<Tavro::Math::IFunction>
{
public:
    // The variable "x".
    CFunctionFormulaBuilder();
    // A null name gives the empty name, which no identifier matches: no variable at all.
    explicit CFunctionFormulaBuilder(const char* variableName);

    Tavro::Math::IFunction* BuildParam(Node* node) override;

private:
    Tavro::Core::CCharString m_variableName;
};
