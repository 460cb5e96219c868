// The formula facade and its builders: what each formula evaluates to, and which formulas
// give nothing.

#include "Tavro/SkinEngine/Formula/CFormulaParser.h"

#include "FormulaTestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace Tavro::Math;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// The empty optional used by rows and by Evaluate to mean that the facade built nothing.
constexpr std::optional<float> kNull;

// Bit-identical, or both NaN: the sign of zero and the last bit matter.
bool SameFloat(float a, float b)
{
    // Any NaN matches any other NaN, whatever its sign or payload.
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    std::uint32_t bitsA = 0;
    std::uint32_t bitsB = 0;
    // memcpy copies the representation without aliasing through a pointer cast. Comparing bits
    // makes -0.0f (sign bit set) differ from 0.0f, which == would call equal.
    std::memcpy(&bitsA, &a, sizeof a);
    std::memcpy(&bitsB, &b, sizeof b);
    return bitsA == bitsB;
}

// Chooses which facade method Evaluate calls for a row.
enum class EOperation
{
    Constant,             // ParseConstant
    PlainFunction,        // ParsePlainFunction(formula, name1)
    ParametrizedConstant, // ParseParametrizedConstant
    Function,             // ParseFunction(formula, name1)
    BinaryFunction,       // ParseBinaryFunction(formula, name1, name2)
};

// Default variable names for rows; a row can override them or pass nullptr to test a missing name.
const char* const X = "x";
const char* const Y = "y";

// One parameterized case; aggregate initialization lets a row omit the trailing point and names,
// so {E::Constant, "1 < 2", 1.0f} evaluates at (0, 0) with names x and y.
struct SValueRow
{
    EOperation operation;
    const char* formula;
    // Float rows are compared with SameFloat, so the literal must be the exact float expected,
    // sign of zero included.
    std::optional<float> value; // null: the facade returns nothing
    float x = 0.0f;
    float y = 0.0f;
    const char* name1 = X;
    const char* name2 = Y;
};

// Printer that gtest uses to name a failing parameter; null names are written as "null" because
// streaming a null char pointer is undefined.
std::ostream& operator<<(std::ostream& out, const SValueRow& row)
{
    return out << "operation " << static_cast<int>(row.operation) << " \"" << row.formula << "\" ("
               << (row.name1 != nullptr ? row.name1 : "null") << ", " << (row.name2 != nullptr ? row.name2 : "null")
               << ") at (" << row.x << ", " << row.y << ")";
}

// The value of the formula at the row's point, parameters unset, or nothing.
std::optional<float> Evaluate(const SValueRow& row)
{
    // A fresh const parser per row, so no state carries over from one formula to the next.
    const CFormulaParser parser;
    switch (row.operation)
    {
    case EOperation::Constant: {
        // Each built object is owned here and freed after its single evaluation.
        std::unique_ptr<IConstant> constant(parser.ParseConstant(row.formula));
        return constant ? std::optional<float>(constant->GetValue()) : kNull;
    }
    case EOperation::PlainFunction: {
        std::unique_ptr<IFunction> function(parser.ParsePlainFunction(row.formula, row.name1));
        return function ? std::optional<float>(function->Evaluate(row.x)) : kNull;
    }
    case EOperation::ParametrizedConstant: {
        std::unique_ptr<TIParametrizedFunction<IConstant>> constant(parser.ParseParametrizedConstant(row.formula));
        // The parametrized wrappers are evaluated through GetFunction with no parameter ever set,
        // so unset parameters take their defaults.
        return constant ? std::optional<float>(constant->GetFunction()->GetValue()) : kNull;
    }
    case EOperation::Function: {
        std::unique_ptr<TIParametrizedFunction<IFunction>> function(parser.ParseFunction(row.formula, row.name1));
        return function ? std::optional<float>(function->GetFunction()->Evaluate(row.x)) : kNull;
    }
    case EOperation::BinaryFunction: {
        std::unique_ptr<TIParametrizedFunction<IBinaryFunction>> function(
            parser.ParseBinaryFunction(row.formula, row.name1, row.name2));
        return function ? std::optional<float>(function->GetFunction()->Evaluate(row.x, row.y)) : kNull;
    }
    }
    // Reached only for a value outside the enumerators.
    return kNull;
}

class FormulaValues : public testing::TestWithParam<SValueRow>
{
};

TEST_P(FormulaValues, EvaluatesToThisValueOrNothing)
{
    const SValueRow& row = GetParam();
    const std::optional<float> value = Evaluate(row);
    // Presence is asserted first so the value is dereferenced below only when both sides hold one.
    ASSERT_EQ(value.has_value(), row.value.has_value()) << (value ? "built" : "nothing built");
    if (value)
    {
        // SameFloat rather than a tolerance, because rows expect -0, infinities and NaN exactly.
        EXPECT_TRUE(SameFloat(*value, *row.value)) << *value << " instead of " << *row.value;
    }
}

using E = EOperation;

// Traces: "10 - 4 - 3" is (10 - 4) - 3 = 3 and "2^3^2" is (2^3)^2 = 64, both left-associative.
// "-2^2" is (-2)^2 = 4 since the prefix binds tighter than the power. "0 or 0 and 1" is 0 or (0
// and 1) = 0. "!-2" stacks two prefix operators, which the grammar refuses. The 42-digit literal
// overflows to infinity, and "-0" must keep its sign.
INSTANTIATE_TEST_SUITE_P(
    Constants, FormulaValues,
    testing::Values(SValueRow{E::Constant, "2 + 3 * 4", 14.0f}, SValueRow{E::Constant, "10 - 4 - 3", 3.0f},
                    SValueRow{E::Constant, "2 / 4 / 2", 0.25f}, SValueRow{E::Constant, "2^10", 1024.0f},
                    SValueRow{E::Constant, "-2^2", 4.0f}, SValueRow{E::Constant, "2^3^2", 64.0f},
                    SValueRow{E::Constant, "2 ^ -1", 0.5f}, SValueRow{E::Constant, "-(-2)", 2.0f},
                    SValueRow{E::Constant, "1 < 2", 1.0f}, SValueRow{E::Constant, "1 == 2", 0.0f},
                    SValueRow{E::Constant, "1 <> 1", 0.0f}, SValueRow{E::Constant, "2 >= 2", 1.0f},
                    SValueRow{E::Constant, "2 > 2", 0.0f}, SValueRow{E::Constant, "2 <= 1", 0.0f},
                    SValueRow{E::Constant, "true && false", 0.0f}, SValueRow{E::Constant, "3 || 0", 1.0f},
                    SValueRow{E::Constant, "0 or 0 and 1", 0.0f}, SValueRow{E::Constant, "not 0", 1.0f},
                    SValueRow{E::Constant, "!(-2)", 0.0f}, SValueRow{E::Constant, "!-2", kNull},
                    SValueRow{E::Constant, "true + true", 2.0f}, SValueRow{E::Constant, ".5 + 007", 7.5f},
                    SValueRow{E::Constant, "0.1", 0.1f}, SValueRow{E::Constant, "pi", 3.1415927410125732421875f},
                    SValueRow{E::Constant, "2 * pi", 6.283185482025146484375f},
                    SValueRow{E::Constant, "999999999999999999999999999999999999999999", kInf},
                    SValueRow{E::Constant, "-0", -0.0f}));

// round goes half away from zero (2.5 → 3, -2.5 → -3). 4000000000 is above the 32-bit signed range
// and must come back unchanged. sqrt of a negative gives 0, not NaN. The min/max row is 2 × 10 + 3
// = 23.
INSTANTIATE_TEST_SUITE_P(
    BuiltInFunctions, FormulaValues,
    testing::Values(SValueRow{E::Constant, "round(2.5)", 3.0f}, SValueRow{E::Constant, "round(-2.5)", -3.0f},
                    SValueRow{E::Constant, "round(0.49)", 0.0f},
                    SValueRow{E::Constant, "round(4000000000.5)", 4000000000.0f},
                    SValueRow{E::Constant, "round(1/0)", kInf}, SValueRow{E::Constant, "sqrt(-4)", 0.0f},
                    SValueRow{E::Constant, "sqrt(2.25)", 1.5f}, SValueRow{E::Constant, "1/0", kInf},
                    SValueRow{E::Constant, "-1/0", -kInf}, SValueRow{E::Constant, "0/0", kNaN},
                    SValueRow{E::Constant, "log(0)", -kInf}, SValueRow{E::Constant, "exp(1000)", kInf},
                    SValueRow{E::Constant, "exp(0) + cos(0) + cosh(0)", 3.0f},
                    SValueRow{E::Constant, "sin(0) + tan(0) + sinh(0) + tanh(0) + log(1)", 0.0f},
                    SValueRow{E::Constant, "floor(-1.5) + ceil(1.2) + abs(-2.5)", 2.5f},
                    SValueRow{E::Constant, "min(3, 2) * 10 + max(3, 2)", 23.0f},
                    SValueRow{E::Constant, "max(min(1, 2), -5)", 1.0f}));

// Names are case-sensitive (PI, TRUE). The constant builder has no variable, so "x" fails. "%" is
// recognized as MOD but never built, as "x * z % 2" failing shows where "x * z" succeeds. Strings,
// dates, exponent notation, unknown names and wrong built-in arities give nothing. A plain
// function whose name is not the formula's variable, or is null, also gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Invalid, FormulaValues,
    testing::Values(SValueRow{E::Constant, "PI", kNull}, SValueRow{E::Constant, "x", kNull},
                    SValueRow{E::Constant, "7 % 2", kNull}, SValueRow{E::Constant, "'s'", kNull},
                    SValueRow{E::Constant, "#2020#", kNull}, SValueRow{E::Constant, "TRUE", kNull},
                    SValueRow{E::Constant, "", kNull}, SValueRow{E::Constant, "1 2", kNull},
                    SValueRow{E::Constant, "1.5e3", kNull}, SValueRow{E::Constant, "f(1)", kNull},
                    SValueRow{E::Constant, "sin(1, 2)", kNull}, SValueRow{E::Constant, "min(1)", kNull},
                    SValueRow{E::Constant, "max(1, 2, 3)", kNull}, SValueRow{E::Constant, "floor()", kNull},
                    SValueRow{E::Constant, "1 + sin('a')", kNull}, SValueRow{E::PlainFunction, "sin(x, 2)", kNull},
                    SValueRow{E::PlainFunction, "min(x)", kNull}, SValueRow{E::PlainFunction, "f(x)", kNull},
                    SValueRow{E::PlainFunction, "max(1, 2, 3)", kNull}, SValueRow{E::PlainFunction, "floor()", kNull},
                    SValueRow{E::PlainFunction, "x", kNull, 0, 0, "t"},
                    SValueRow{E::PlainFunction, "x", kNull, 0, 0, nullptr},
                    SValueRow{E::BinaryFunction, "x * z % 2", kNull},
                    SValueRow{E::ParametrizedConstant, "a % 2", kNull}, SValueRow{E::Function, "'s' + x", kNull},
                    SValueRow{E::Function, "curve(#1#)", kNull}, SValueRow{E::Function, "f() + x", kNull},
                    SValueRow{E::Function, "f(1, 2, 3)", kNull}, SValueRow{E::BinaryFunction, "g(x, y) y", kNull}));

// name1 renames the variable: "t * 2" at 3 gives 6. With the name "pi" the row at 5 still expects
// π, so the constant wins. "-sin(x)" at 0 keeps the sign: -0. "v - u" at (3, 7) with u first gives
// 7 − 3 = 4. With both names "a", a reads x: 3 × 2 = 6. With both names null, "x + y" at (3, 7)
// expects 0.
INSTANTIATE_TEST_SUITE_P(Variables, FormulaValues,
                         testing::Values(SValueRow{E::PlainFunction, "x * x", 9.0f, 3.0f},
                                         SValueRow{E::PlainFunction, "t * 2", 6.0f, 3.0f, 0, "t"},
                                         SValueRow{E::PlainFunction, "-sin(x)", -0.0f, 0.0f},
                                         SValueRow{E::PlainFunction, "x - 1 - x", -1.0f, 5.0f},
                                         SValueRow{E::PlainFunction, "pi", 3.1415927410125732421875f, 5.0f, 0, "pi"},
                                         SValueRow{E::PlainFunction, "2", 2.0f, 5.0f, 0, nullptr},
                                         SValueRow{E::BinaryFunction, "x - y", 3.0f, 5.0f, 2.0f},
                                         SValueRow{E::BinaryFunction, "y / x", 0.4f, 5.0f, 2.0f},
                                         SValueRow{E::BinaryFunction, "a * 2", 6.0f, 3.0f, 7.0f, "a", "a"},
                                         SValueRow{E::BinaryFunction, "v - u", 4.0f, 3.0f, 7.0f, "u", "v"},
                                         SValueRow{E::BinaryFunction, "x + y", 0.0f, 3.0f, 7.0f, nullptr, nullptr}));

// Unset parameters: constants 0, functions x, binary functions the average.
INSTANTIATE_TEST_SUITE_P(UnsetParameters, FormulaValues,
                         testing::Values(SValueRow{E::ParametrizedConstant, "gain * 2 + 1", 1.0f},
                                         SValueRow{E::ParametrizedConstant, "x", 0.0f},
                                         SValueRow{E::ParametrizedConstant, "pi", 3.1415927410125732421875f},
                                         SValueRow{E::ParametrizedConstant, "f(3)", 3.0f},
                                         SValueRow{E::Function, "curve(x)", 3.0f, 3.0f},
                                         SValueRow{E::Function, "sin(x, 2)", 3.0f, 4.0f},
                                         SValueRow{E::Function, "min(x) + sin(x)", 0.0f, 0.0f},
                                         SValueRow{E::Function, "a + a(x)", 2.0f, 2.0f},
                                         SValueRow{E::Function, "x + 1", 1.0f, 5.0f, 0, nullptr},
                                         SValueRow{E::BinaryFunction, "g(x, y)", 2.0f, 1.0f, 3.0f},
                                         SValueRow{E::BinaryFunction, "x * z", 0.0f, 3.0f, 7.0f}));

// Validity is the parser's alone: text that the lexer drops leaves the rest valid.
INSTANTIATE_TEST_SUITE_P(LexicalErrorsOnly, FormulaValues,
                         testing::Values(SValueRow{E::Constant, "5.+1", 1.0f}, SValueRow{E::Constant, "1 | 2", 1.0f},
                                         SValueRow{E::Constant, "2@", 2.0f},
                                         SValueRow{E::Function, "curve(x) +? 2", 4.0f, 2.0f}));

// The sum grows by two characters from 1 and stops at 4097. Its 4095-character prefix is "1" plus
// 2047 "+1", i.e. 2048 ones, which is accepted and sums to 2048. Two trailing spaces make 4097
// characters and the result is refused, although spaces alone are otherwise harmless.
TEST(FormulaParser, NullAndOversizedFormulasGiveNothing)
{
    const CFormulaParser parser;
    EXPECT_EQ(parser.ParseConstant(nullptr), nullptr);
    EXPECT_EQ(parser.ParsePlainFunction(nullptr, "x"), nullptr);
    EXPECT_EQ(parser.ParseParametrizedConstant(nullptr), nullptr);
    EXPECT_EQ(parser.ParseFunction(nullptr, "x"), nullptr);
    EXPECT_EQ(parser.ParseBinaryFunction(nullptr, "x", "y"), nullptr);

    std::string sum = "1";
    while (sum.size() < 4096)
        sum += "+1";
    std::unique_ptr<IConstant> longest(parser.ParseConstant(sum.substr(0, 4095).c_str()));
    ASSERT_NE(longest, nullptr);
    EXPECT_EQ(longest->GetValue(), 2048.0f);
    EXPECT_EQ(parser.ParseConstant((sum.substr(0, 4095) + "  ").c_str()), nullptr);
}

// Built-in calls nested as deep as the recognizer allows, around an invalid argument: every
// level is built once, so failing takes no longer than succeeding.
TEST(FormulaParser, DeeplyNestedInvalidCallsFailAtOnce)
{
    // Sixty levels alternating sin(...) and min(..., 1); the two strings differ only in the
    // innermost leaf, where the string literal 's' cannot be built.
    std::string valid = "x";
    std::string invalid = "'s'";
    for (int i = 0; i < 60; ++i)
    {
        valid = i % 2 == 0 ? "sin(" + valid + ")" : "min(" + valid + ", 1)";
        invalid = i % 2 == 0 ? "sin(" + invalid + ")" : "min(" + invalid + ", 1)";
    }
    const CFormulaParser parser;
    std::unique_ptr<TIParametrizedFunction<IFunction>> built(parser.ParseFunction(valid.c_str(), "x"));
    EXPECT_NE(built, nullptr);
    // Both builders must refuse the same text, the binary one with an extra y variable that the
    // formula never uses.
    EXPECT_EQ(parser.ParseFunction(invalid.c_str(), "x"), nullptr);
    EXPECT_EQ(parser.ParseBinaryFunction(invalid.c_str(), "x", "y"), nullptr);
}

TEST(FormulaParser, NumbersReadThePointWhateverTheLocale)
{
    // setlocale returns null when the locale is not installed, so the test tries two comma-decimal
    // locales before skipping.
    const char* comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    if (comma == nullptr)
        comma = std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    if (comma == nullptr)
        GTEST_SKIP() << "no comma-decimal locale installed";
    std::unique_ptr<IConstant> value(CFormulaParser().ParseConstant("1.5 + .25"));
    // Restored before any assertion, so a failure cannot leave the comma locale active for later
    // tests.
    std::setlocale(LC_NUMERIC, "C");
    ASSERT_NE(value, nullptr);
    // 1.5 + 0.25 = 1.75 is exact in float, so a comma-reading parse would show up as a different
    // value or as nothing.
    EXPECT_EQ(value->GetValue(), 1.75f);
}

} // namespace
