#pragma once

#include "Tavro/Math/IBinaryFunction.h"
#include "Tavro/Math/IConstant.h"
#include "Tavro/Math/IFunction.h"
#include "Tavro/SkinEngine/Formula/TIParametrizedFunction.h"

// The formula facade: one formula text through the recognizer and a builder. Every result is
// a new object owned by the caller, or null for a null formula, a text the recognizer
// refuses (over 4096 bytes, parentheses nested deeper than 64), a syntax error or a formula
// the builder cannot build. Validity is the parser's alone: text the lexer drops leaves the
// rest to be built (5.+1 is 1). Nothing is logged; callers word their own messages.
//
// No data: make one on the stack. Any thread: every call has its own recognizer and builder,
// and the only shared objects are the library's process-wide function instances, which are
// only cloned. Allocates; never throws (an allocation failure gives null).
class CFormulaParser
{
public:
    // A constant formula: numbers, "pi", "true", "false", operators, built-in functions.
    Tavro::Math::IConstant* ParseConstant(const char* formula) const;
    // A function of the variable variableName (a null name: no variable).
    Tavro::Math::IFunction* ParsePlainFunction(const char* formula, const char* variableName) const;

    // As above, with every other name a parameter of the result.
    Tavro::Math::TIParametrizedFunction<Tavro::Math::IConstant>* ParseParametrizedConstant(const char* formula) const;
    Tavro::Math::TIParametrizedFunction<Tavro::Math::IFunction>* ParseFunction(const char* formula,
                                                                               const char* variableName) const;
    // A function of the variables xName and yName; when both are equal the name means x.
    Tavro::Math::TIParametrizedFunction<Tavro::Math::IBinaryFunction>*
    ParseBinaryFunction(const char* formula, const char* xName, const char* yName) const;
};
