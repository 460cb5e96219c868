// Parametrized formulas: which names become parameters of which kind, and what setting them
// does to the function.

#include "Tavro/SkinEngine/Formula/CFormulaParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Tavro::Math;
using Tavro::Containers::TIConstValueIterator;

// The names an iterator yields, sorted (their order is not specified).
std::string Names(TIConstValueIterator<const char*>* created)
{
    // Takes ownership of the created iterator, so it is deleted when Names returns.
    std::unique_ptr<TIConstValueIterator<const char*>> iterator(created);
    std::vector<std::string> names;
    for (iterator->First(); !iterator->IsEnd(); iterator->Next())
        names.emplace_back(iterator->GetValue());
    std::sort(names.begin(), names.end());
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : " ") + name;
    return list;
}

template <class T>
std::string AllNames(TIParametrizedFunction<T>& function)
{
    // Yields for example "constants: gain; functions: curve; binary: " for "sin(x) * gain +
    // curve(x)".
    return "constants: " + Names(function.CreateConstantParametersIterator()) +
           "; functions: " + Names(function.CreateFunctionParametersIterator()) +
           "; binary: " + Names(function.CreateBinaryFunctionParametersIterator());
}

std::unique_ptr<TIParametrizedFunction<IFunction>> ParseFunction(const char* formula)
{
    // "x" is the formula's variable. The caller owns the result, and the tests treat a null result
    // as a failed parse.
    return std::unique_ptr<TIParametrizedFunction<IFunction>>(CFormulaParser().ParseFunction(formula, "x"));
}

std::unique_ptr<IFunction> Plain(const char* formula)
{
    // A formula parsed without parameter tables, used here as a value to pass into the setters.
    return std::unique_ptr<IFunction>(CFormulaParser().ParsePlainFunction(formula, "x"));
}

TEST(ParametrizedFormula, NamesGoToTheTableOfTheirUse)
{
    // Expectations per row: one name can appear in two tables, as "a" does, and names are
    // case-sensitive. Calls to known names with a matching argument count stay built in, as min(x)
    // does not, while sin with two arguments becomes a binary parameter. pi and true are no
    // constants, and dotted names and $v$ names are allowed.
    struct
    {
        const char* formula;
        const char* names;
    } const rows[] = {
        {"sin(x) * gain + curve(x)", "constants: gain; functions: curve; binary: "},
        {"a + a(x)", "constants: a; functions: a; binary: "},
        {"sin(x, 2) + min(x) + max(x, 1)", "constants: ; functions: min; binary: sin"},
        {"Gain + gain", "constants: Gain gain; functions: ; binary: "},
        {"pi * x + true", "constants: ; functions: ; binary: "},
        {"blend(f(a), b.c) + $v$", "constants: $v$ a b.c; functions: f; binary: blend"},
    };
    for (const auto& row : rows)
    {
        auto function = ParseFunction(row.formula);
        ASSERT_NE(function, nullptr) << row.formula;
        EXPECT_EQ(AllNames(*function), row.names) << row.formula;
    }

    // With no variable, "x" becomes a constant parameter, y with one argument a function and z
    // with two arguments a binary function.
    std::unique_ptr<TIParametrizedFunction<IConstant>> constant(
        CFormulaParser().ParseParametrizedConstant("x + y(2) + z(1, 2)"));
    ASSERT_NE(constant, nullptr);
    EXPECT_EQ(AllNames(*constant), "constants: x; functions: y; binary: z");

    // u and v are the two variables here, so only w is a parameter.
    std::unique_ptr<TIParametrizedFunction<IBinaryFunction>> surface(
        CFormulaParser().ParseBinaryFunction("u * v + w(u, v)", "u", "v"));
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(AllNames(*surface), "constants: ; functions: ; binary: w");
}

TEST(ParametrizedFormula, SettingAConstantSetsEveryOccurrence)
{
    std::unique_ptr<TIParametrizedFunction<IConstant>> constant(
        CFormulaParser().ParseParametrizedConstant("a + a * a"));
    ASSERT_NE(constant, nullptr);
    EXPECT_EQ(AllNames(*constant), "constants: a; functions: ; binary: ");
    // Every occurrence takes the value: with a = 2, 2 + 2 * 2 = 6.
    EXPECT_TRUE(constant->SetConstantParameter("a", 2.0f));
    EXPECT_EQ(constant->GetFunction()->GetValue(), 6.0f);
    // Setting the same value again still returns true; then a = 3 gives 3 + 3 * 3 = 12.
    EXPECT_TRUE(constant->SetConstantParameter("a", 2.0f));
    EXPECT_TRUE(constant->SetConstantParameter("a", 3.0f));
    EXPECT_EQ(constant->GetFunction()->GetValue(), 12.0f);

    std::unique_ptr<TIParametrizedFunction<IConstant>> gain(CFormulaParser().ParseParametrizedConstant("gain * 2"));
    ASSERT_NE(gain, nullptr);
    // An unset constant reads as 0, so gain * 2 is 0 until gain is set to 3, giving 6.
    EXPECT_EQ(gain->GetFunction()->GetValue(), 0.0f);
    EXPECT_TRUE(gain->SetConstantParameter("gain", 3.0f));
    EXPECT_EQ(gain->GetFunction()->GetValue(), 6.0f);
}

// Unknown names, a null name and a name of the other table are refused and change nothing.
TEST(ParametrizedFormula, SettersRefuseNamesTheyDoNotHold)
{
    auto function = ParseFunction("k * 10 + f(x) + g(x, 1)");
    ASSERT_NE(function, nullptr);
    auto twice = Plain("2 * x");
    std::unique_ptr<TIParametrizedFunction<IBinaryFunction>> productFormula(
        CFormulaParser().ParseBinaryFunction("x * y", "x", "y"));
    const IBinaryFunction& product = *productFormula->GetFunction();

    // Unset, k reads 0, f(x) acts as x and g(x, 1) averages its arguments: 0 * 10 + 4 + (4 + 1) /
    // 2.
    const float before = function->GetFunction()->Evaluate(4.0f); // 0 + 4 + 2.5
    EXPECT_EQ(before, 6.5f);
    EXPECT_FALSE(function->SetConstantParameter(nullptr, 1.0f));
    // "K" differs from "k" only by case, "f" sits in the function table and "x" is the variable,
    // so each is refused.
    EXPECT_FALSE(function->SetConstantParameter("K", 1.0f));
    EXPECT_FALSE(function->SetConstantParameter("f", 1.0f));
    EXPECT_FALSE(function->SetConstantParameter("x", 1.0f));
    EXPECT_FALSE(function->SetFunctionParameter(nullptr, *twice));
    EXPECT_FALSE(function->SetFunctionParameter("k", *twice));
    EXPECT_FALSE(function->SetFunctionParameter("g", *twice));
    EXPECT_FALSE(function->SetFunctionParameter("sin", *twice));
    EXPECT_FALSE(function->SetBinaryFunctionParameter(nullptr, product));
    EXPECT_FALSE(function->SetBinaryFunctionParameter("f", product));
    // An empty name is refused just like a null one.
    EXPECT_FALSE(function->SetBinaryFunctionParameter("", product));
    EXPECT_EQ(function->GetFunction()->Evaluate(4.0f), before);

    EXPECT_TRUE(function->SetConstantParameter("k", 1.0f));
    EXPECT_TRUE(function->SetFunctionParameter("f", *twice));
    EXPECT_TRUE(function->SetBinaryFunctionParameter("g", product));
    // With k = 1, f = 2x and g = x * y: 1 * 10 + 2 * 4 + 4 * 1 = 22.
    EXPECT_EQ(function->GetFunction()->Evaluate(4.0f), 10.0f + 8.0f + 4.0f);
}

// A function object that counts its clones and deletions.
class CCountingFunction : public virtual IFunction
{
public:
    // The counters are static and shared by every instance, so each test that reads them resets
    // them first.
    static inline int clones = 0;
    static inline int deletions = 0;

    explicit CCountingFunction(float factor) : m_factor(factor) {}
    ~CCountingFunction() override { ++deletions; }

    bool Serialize(Tavro::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Tavro::Serialization::IReadDataStream&) override { return true; }
    const char* GetTypeId() const override { return "{00000000-0000-0000-0000-00000000C0DE}"; }
    float Evaluate(float x) const override { return m_factor * x; }
    IFunction* Clone() const override
    {
        ++clones;
        return new CCountingFunction(m_factor);
    }

private:
    float m_factor;
};

TEST(ParametrizedFormula, AllOccurrencesShareOneCloneThatIsFreedOnce)
{
    // Reset because the counters keep their values across tests in the same process.
    CCountingFunction::clones = 0;
    CCountingFunction::deletions = 0;
    {
        auto function = ParseFunction("f(x) + f(2 * x)");
        ASSERT_NE(function, nullptr);
        EXPECT_EQ(function->GetFunction()->Evaluate(1.0f), 3.0f); // unset: x + 2x
        {
            // The function keeps its own clone of ten; ten itself is destroyed at the end of this
            // block, which is the one deletion counted below.
            const CCountingFunction ten(10.0f);
            EXPECT_TRUE(function->SetFunctionParameter("f", ten));
        }
        EXPECT_EQ(CCountingFunction::clones, 1);
        EXPECT_EQ(CCountingFunction::deletions, 1); // the caller's own object only
        // Both occurrences use the same clone: 10 * 1 + 10 * 2 = 30.
        EXPECT_EQ(function->GetFunction()->Evaluate(1.0f), 30.0f);

        const CCountingFunction hundred(100.0f);
        // Each set makes one new clone and deletes the clone it replaces; 5000 sets give 1 + 5000
        // clones and 5000 replaced clones deleted, plus ten.
        for (int i = 0; i < 5000; ++i)
            ASSERT_TRUE(function->SetFunctionParameter("f", hundred));
        EXPECT_EQ(CCountingFunction::clones, 5001);
        EXPECT_EQ(CCountingFunction::deletions, 1 + 5000);
        // 100 * 1 + 100 * 2 = 300. When the block closes, the function deletes its last clone and
        // hundred is destroyed, giving deletions = 5001 + 2.
        EXPECT_EQ(function->GetFunction()->Evaluate(1.0f), 300.0f);
    }
    // The last clone went with the function, then the caller's object.
    EXPECT_EQ(CCountingFunction::deletions, CCountingFunction::clones + 2);
}

TEST(ParametrizedFormula, BinaryParametersTakeTheirOwnClone)
{
    std::unique_ptr<TIParametrizedFunction<IBinaryFunction>> surface(
        CFormulaParser().ParseBinaryFunction("g(x, y) * g(y, x)", "x", "y"));
    ASSERT_NE(surface, nullptr);
    // Unset, g averages: g(1, 3) = 2 and g(3, 1) = 2, so the product is 4.
    EXPECT_EQ(surface->GetFunction()->Evaluate(1.0f, 3.0f), 4.0f); // unset: averages
    {
        std::unique_ptr<TIParametrizedFunction<IBinaryFunction>> difference(
            CFormulaParser().ParseBinaryFunction("x - y", "x", "y"));
        // difference is destroyed when this block closes, so the later evaluation relies on the
        // clone surface took.
        EXPECT_TRUE(surface->SetBinaryFunctionParameter("g", *difference->GetFunction()));
    }
    // With g = x - y: (1 - 3) * (3 - 1) = -4.
    EXPECT_EQ(surface->GetFunction()->Evaluate(1.0f, 3.0f), -4.0f);
}

TEST(ParametrizedFormula, TwoParsesOfOneTextShareNothing)
{
    // Two parses of the same text; the test expects them to have separate parameter tables and
    // separate clones.
    auto first = ParseFunction("gain * curve(x)");
    auto second = ParseFunction("gain * curve(x)");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->SetConstantParameter("gain", 2.0f));
    // The Plain result is a temporary destroyed at the end of this statement, so first must hold
    // its own clone.
    EXPECT_TRUE(first->SetFunctionParameter("curve", *Plain("x + 1")));
    // first gives 2 * (3 + 1) = 8, while second still has gain unset: 0 * 3 = 0.
    EXPECT_EQ(first->GetFunction()->Evaluate(3.0f), 8.0f);
    EXPECT_EQ(second->GetFunction()->Evaluate(3.0f), 0.0f);
    EXPECT_TRUE(second->SetConstantParameter("gain", 1.0f));
    // With gain = 1 and curve unset, which acts as x: 1 * 3 = 3.
    EXPECT_EQ(second->GetFunction()->Evaluate(3.0f), 3.0f);
    first.reset();
    // Destroying first leaves second unchanged.
    EXPECT_EQ(second->GetFunction()->Evaluate(3.0f), 3.0f);
}

TEST(ParametrizedFormula, LongAndManyTimesRepeatedNamesStayOneParameter)
{
    // A single parameter name 3000 characters long.
    const std::string name(3000, 'n');
    std::string sum = "a";
    // "a" followed by 1000 "+a", so a appears 1001 times.
    for (int i = 0; i < 1000; ++i)
        sum += "+a";
    struct
    {
        std::string formula;
        const char* name;
        float value; // after setting the name to 1
    } const rows[] = {
        {name + " * 2", name.c_str(), 2.0f},
        {sum, "a", 1001.0f},
    };
    for (const auto& row : rows)
    {
        std::unique_ptr<TIParametrizedFunction<IConstant>> constant(
            CFormulaParser().ParseParametrizedConstant(row.formula.c_str()));
        ASSERT_NE(constant, nullptr);
        EXPECT_EQ(Names(constant->CreateConstantParametersIterator()), row.name);
        EXPECT_TRUE(constant->SetConstantParameter(row.name, 1.0f));
        // After setting the name to 1: 1 * 2 = 2 for the long name, and 1001 * 1 for the sum.
        EXPECT_EQ(constant->GetFunction()->GetValue(), row.value);
    }
}

} // namespace
