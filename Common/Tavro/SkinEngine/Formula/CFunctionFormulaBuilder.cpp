/*
 * Resolves bare names in one-variable formulas: pi first, then the configured variable name, which
 * becomes a clone of the library's Identity function. Any other name yields null, so it is
 * invalid.
 */
#include "Tavro/SkinEngine/Formula/CFunctionFormulaBuilder.h"

#include "Tavro/Math/FunctionsLibrary.h"
#include "Tavro/Math/TFunction.h"

#include <cstring>

using namespace Tavro::Math;

CFunctionFormulaBuilder::CFunctionFormulaBuilder() : CFunctionFormulaBuilder("x")
{
}

CFunctionFormulaBuilder::CFunctionFormulaBuilder(const char* variableName)
    : m_variableName(variableName != nullptr ? variableName : "")
{
}

IFunction* CFunctionFormulaBuilder::BuildParam(Node* node)
{
    const char* name = GetParamName(node);
    if (IFunction* pi = BuildPi(name))
        return pi;
    if (name != nullptr && std::strcmp(name, m_variableName.GetString()) == 0)
        return TFunction<&FunctionsLibrary::Identity>::GetInstance()->Clone();
    return nullptr;
}
