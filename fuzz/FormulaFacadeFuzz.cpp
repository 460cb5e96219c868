// libFuzzer target: the formula facade. The first byte picks one of the five operations and
// the variable names, the rest is the formula (a zero-terminated copy). A result is evaluated
// at a few points; a parametrized one also has every parameter listed, set and set again
// (constants, functions, binary functions), and is evaluated again before it is deleted.
// Not part of the CI build: see run.sh.
#include "Tavro/Math/CConstantFunction.h"
#include "Tavro/Math/FunctionsLibrary.h"
#include "Tavro/Math/TBinaryFunction.h"
#include "Tavro/SkinEngine/Formula/CFormulaParser.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

using namespace Tavro::Math;
using Tavro::Containers::TIConstValueIterator;

const float Points[] = {0.0f, -1.5f, 2.0f, 1e30f};
const char* const Names[] = {"x", "y", "t", "pi", nullptr};

volatile float g_sink;

void Use(float value)
{
    g_sink = value;
}

void EvaluateAll(IConstant& constant)
{
    Use(constant.GetValue());
}
void EvaluateAll(IFunction& function)
{
    for (float x : Points)
        Use(function.Evaluate(x));
}
void EvaluateAll(IBinaryFunction& function)
{
    for (float x : Points)
        for (float y : Points)
            Use(function.Evaluate(x, y));
}

template <class Set>
void SetEach(TIConstValueIterator<const char*>* created, Set set)
{
    std::unique_ptr<TIConstValueIterator<const char*>> names(created);
    for (names->First(); !names->IsEnd(); names->Next())
    {
        set(names->GetValue());
        set(names->GetValue());
    }
}

template <class T>
void Exercise(TIParametrizedFunction<T>* created)
{
    std::unique_ptr<TIParametrizedFunction<T>> function(created);
    if (function == nullptr)
        return;
    EvaluateAll(*function->GetFunction());
    const CConstantFunction half(0.5f);
    SetEach(function->CreateConstantParametersIterator(),
            [&](const char* name) { function->SetConstantParameter(name, 2.0f); });
    SetEach(function->CreateFunctionParametersIterator(),
            [&](const char* name) { function->SetFunctionParameter(name, half); });
    SetEach(function->CreateBinaryFunctionParametersIterator(), [&](const char* name) {
        function->SetBinaryFunctionParameter(name, *TBinaryFunction<&FunctionsLibrary::Power>::GetInstance());
    });
    function->SetConstantParameter(nullptr, 1.0f);
    function->SetFunctionParameter("", half);
    EvaluateAll(*function->GetFunction());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const unsigned choice = data[0];
    const std::string formula(reinterpret_cast<const char*>(data + 1), size - 1);
    const char* first = Names[(choice / 5) % 5];
    const char* second = Names[(choice / 25) % 5];
    const CFormulaParser parser;
    switch (choice % 5)
    {
    case 0:
        if (std::unique_ptr<IConstant> constant{parser.ParseConstant(formula.c_str())})
            EvaluateAll(*constant);
        break;
    case 1:
        if (std::unique_ptr<IFunction> function{parser.ParsePlainFunction(formula.c_str(), first)})
            EvaluateAll(*function);
        break;
    case 2:
        Exercise(parser.ParseParametrizedConstant(formula.c_str()));
        break;
    case 3:
        Exercise(parser.ParseFunction(formula.c_str(), first));
        break;
    default:
        Exercise(parser.ParseBinaryFunction(formula.c_str(), first, second));
        break;
    }
    return 0;
}
