#pragma once

#include "Tavro/SkinEngine/Formula/TLocalFormulaBuilder.h"

// Builds a constant formula: numbers, "pi", "true" and "false", operators and the built-in
// functions. A constant has no variables, so every other name (x included) is invalid.
class CConstantFormulaBuilder : public TLocalFormulaBuilder<Tavro::Math::IConstant>
{
public:
    Tavro::Math::IConstant* BuildParam(Node* node) override;
};
