// Formulas parsed, evaluated and re-parametrized on two threads at once, from the first use of
// the library's shared function instances on. Meant for ThreadSanitizer.

#include "Tavro/SkinEngine/Formula/CFormulaParser.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

using namespace Tavro::Math;

// Parses and evaluates a set of formulas rounds times; the number of wrong results.
int ParseAndEvaluate(int rounds, float offset)
{
    const CFormulaParser parser;
    int wrong = 0;
    for (int round = 0; round < rounds; ++round)
    {
        std::unique_ptr<IConstant> constant(parser.ParseConstant("round(2.5) * max(1, 2) - sqrt(16)"));
        std::unique_ptr<IFunction> plain(parser.ParsePlainFunction("abs(t) + floor(t)", "t"));
        std::unique_ptr<TIParametrizedFunction<IFunction>> curve(
            parser.ParseFunction("gain * shape(x) + blend(x, 1)", "x"));
        std::unique_ptr<TIParametrizedFunction<IBinaryFunction>> surface(
            parser.ParseBinaryFunction("x * y + exp(0) - cos(0)", "x", "y"));
        if (!constant || !plain || !curve || !surface || parser.ParseConstant("7 % 2") != nullptr)
            return rounds;

        curve->SetConstantParameter("gain", offset);
        curve->SetFunctionParameter("shape", *plain);
        curve->SetBinaryFunctionParameter("blend", *surface->GetFunction());
        const float x = static_cast<float>(round % 8);
        // offset * (|x| + floor(x)) + x * 1
        if (constant->GetValue() != 2.0f || curve->GetFunction()->Evaluate(x) != offset * 2 * x + x)
            ++wrong;
    }
    return wrong;
}

TEST(FormulaStress, TwoThreadsParseAndEvaluateAtOnce)
{
    std::atomic<int> wrong{0};
    std::thread other([&] { wrong += ParseAndEvaluate(100, 3.0f); });
    wrong += ParseAndEvaluate(100, 0.5f);
    other.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
