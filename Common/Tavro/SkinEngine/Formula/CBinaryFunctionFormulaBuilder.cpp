/*
 * Resolves bare names in two-variable formulas: pi first, then the x name as a clone of X and the
 * y name as a clone of Y; any other name yields null, marking it invalid.
 */
#include "Tavro/SkinEngine/Formula/CBinaryFunctionFormulaBuilder.h"

#include "Tavro/Math/FunctionsLibrary.h"
#include "Tavro/Math/TBinaryFunction.h"

#include <cstring>

using namespace Tavro::Math;

CBinaryFunctionFormulaBuilder::CBinaryFunctionFormulaBuilder() : CBinaryFunctionFormulaBuilder("x", "y")
{
}

CBinaryFunctionFormulaBuilder::CBinaryFunctionFormulaBuilder(const char* xName, const char* yName)
    : m_xName(xName != nullptr ? xName : ""),
      m_yName(yName != nullptr ? yName : "")
{
}

IBinaryFunction* CBinaryFunctionFormulaBuilder::BuildParam(Node* node)
{
    const char* name = GetParamName(node);
    if (IBinaryFunction* pi = BuildPi(name))
        return pi;
    // The null check comes after BuildPi, so a null name reaches BuildPi before it is rejected
    // here.
    if (name == nullptr)
        return nullptr;
    if (std::strcmp(name, m_xName.GetString()) == 0)
        return TBinaryFunction<&FunctionsLibrary::X>::GetInstance()->Clone();
    if (std::strcmp(name, m_yName.GetString()) == 0)
        return TBinaryFunction<&FunctionsLibrary::Y>::GetInstance()->Clone();
    return nullptr;
}
