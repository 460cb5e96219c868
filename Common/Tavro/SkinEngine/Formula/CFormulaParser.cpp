/*
 * Implements the formula facade. Each call runs the text through a fresh CFormulaRecognizer and
 * hands its tree to a builder chosen by the result type. Build keeps the recognizer alive only
 * while the builder walks the tree. BuildParametrized wraps that in a parametrized function, which
 * the builder receives so that names can become its parameters. An allocation failure anywhere
 * ends as null.
 */
#include "Tavro/SkinEngine/Formula/CFormulaParser.h"

#include "Tavro/SkinEngine/Formula/CConstantFormulaBuilder.h"
#include "Tavro/SkinEngine/Formula/CFormulaRecognizer.h"
#include "Tavro/SkinEngine/Formula/CFunctionFormulaBuilder.h"
#include "Tavro/SkinEngine/Formula/TParametrizedFunctionFormulaBuilder.h"

#include <memory>
#include <new>

using namespace Tavro::Math;
using Tavro::SkinEngine::CFormulaRecognizer;

namespace {

// Recognizes formula and builds its tree while the recognizer still holds it.
template <class Builder>
auto Build(const char* formula, Builder& builder) -> decltype(builder.Build(nullptr))
{
    // The recognizer is a local of this block, so its tree is freed on exit: builder.Build must
    // finish before then. Text the recognizer rejects never reaches the builder.
    try
    {
        CFormulaRecognizer recognizer(formula);
        if (!recognizer.IsValid())
            return nullptr;
        return builder.Build(recognizer.GetTree());
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

template <class T, class... Names>
TIParametrizedFunction<T>* BuildParametrized(const char* formula, Names... names)
{
    if (formula == nullptr)
        return nullptr;
    try
    {
        // Until release, the unique_ptr deletes the wrapper on every early return and on
        // bad_alloc, so a failed parse leaks no wrapper.
        auto result = std::make_unique<TParametrizedFunction<T>>();
        TParametrizedFunctionFormulaBuilder<T> builder(result.get(), names...);
        T* function = Build(formula, builder);
        // A null function means the text did not parse or a name could not be built; the wrapper
        // is then discarded.
        if (function == nullptr)
            return nullptr;
        result->SetFunction(function);
        return result.release();
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

} // namespace

IConstant* CFormulaParser::ParseConstant(const char* formula) const
{
    // Returns before a builder is made; the recognizer's pre-check would refuse null as well.
    if (formula == nullptr)
        return nullptr;
    CConstantFormulaBuilder builder;
    return Build(formula, builder);
}

IFunction* CFormulaParser::ParsePlainFunction(const char* formula, const char* variableName) const
{
    if (formula == nullptr)
        return nullptr;
    CFunctionFormulaBuilder builder(variableName);
    return Build(formula, builder);
}

TIParametrizedFunction<IConstant>* CFormulaParser::ParseParametrizedConstant(const char* formula) const
{
    // No names are passed, so the builder has no variables and every identifier other than pi is
    // left to become a parameter.
    return BuildParametrized<IConstant>(formula);
}

TIParametrizedFunction<IFunction>* CFormulaParser::ParseFunction(const char* formula, const char* variableName) const
{
    return BuildParametrized<IFunction>(formula, variableName);
}

TIParametrizedFunction<IBinaryFunction>* CFormulaParser::ParseBinaryFunction(const char* formula, const char* xName,
                                                                             const char* yName) const
{
    return BuildParametrized<IBinaryFunction>(formula, xName, yName);
}
