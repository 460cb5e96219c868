/*
 * Resolves names in constant formulas: only pi gives a leaf.
 */
#include "Tavro/SkinEngine/Formula/CConstantFormulaBuilder.h"

Tavro::Math::IConstant* CConstantFormulaBuilder::BuildParam(Node* node)
{
    return BuildPi(GetParamName(node));
}
