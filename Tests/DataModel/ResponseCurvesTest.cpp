/*
 * Checks that GetResponseCurveFunctions maps each response-curve kind to a pair of shared direct
 * and inverse function instances, and that the name tables agree with that mapping. Kinds outside
 * the enum fall back to the identity for both outputs, and a null output pointer is simply not
 * written. Further checks confirm that each inverse undoes its direct function over 0 ... 1, and
 * that the fast curves rise early while the slow ones rise late.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tavro/DataModel/EParamValueCurve.h"
#include "Tavro/DataModel/ResponseCurves.h"
#include "Tavro/Math/FunctionsLibrary.h"
#include "Tavro/Math/TFunction.h"

using Tavro::DataModel::GetResponseCurveFunctions;
using Tavro::DataModel::kResponseCurveDisplayNames;
using Tavro::DataModel::kResponseCurveNames;
using Tavro::Math::IFunction;
using Tavro::Math::TFunction;
namespace FL = Tavro::Math::FunctionsLibrary;

namespace {

// Returns the singleton from TFunction<F>::GetInstance, so the tests compare pointers: a matching
// curve must be the very same shared instance, not just an equal function.
template <float (*F)(float)>
const IFunction* Shared()
{
    return TFunction<F>::GetInstance();
}

// One expected row: the kind's index, its two name-table entries and the two functions it must
// yield.
struct CurveKind
{
    int kind;
    const char* name;
    const char* displayName;
    const IFunction* direct;
    const IFunction* inverse;
};

// Rows are in enum order. Kind k and kind 12 - k mirror each other: the direct function of one is
// the inverse of the other, for example NormLog3 for kind 0 and NormExp3 for kind 12. Kinds 3, 6
// and 9 all use the identity.
std::vector<CurveKind> Kinds()
{
    return {
        {0, "Log3", "Fast 5", Shared<&FL::NormLog3>(), Shared<&FL::NormExp3>()},
        {1, "Log2", "Fast 4", Shared<&FL::NormLog2>(), Shared<&FL::NormExp2>()},
        {2, "Log1", "Fast 3", Shared<&FL::NormLog1>(), Shared<&FL::NormExp1>()},
        {3, "Log0", "Fast 2", Shared<&FL::Identity>(), Shared<&FL::Identity>()},
        {4, "Square Root", "Fast 1", Shared<&FL::SquareRoot>(), Shared<&FL::Square>()},
        {5, "Log", "Fast", Shared<&FL::NormLog>(), Shared<&FL::NormExp>()},
        {6, "Linear", "Linear", Shared<&FL::Identity>(), Shared<&FL::Identity>()},
        {7, "Exp", "Slow", Shared<&FL::NormExp>(), Shared<&FL::NormLog>()},
        {8, "Square", "Slow 1", Shared<&FL::Square>(), Shared<&FL::SquareRoot>()},
        {9, "Exp0", "Slow 2", Shared<&FL::Identity>(), Shared<&FL::Identity>()},
        {10, "Exp1", "Slow 3", Shared<&FL::NormExp1>(), Shared<&FL::NormLog1>()},
        {11, "Exp2", "Slow 4", Shared<&FL::NormExp2>(), Shared<&FL::NormLog2>()},
        {12, "Exp3", "Slow 5", Shared<&FL::NormExp3>(), Shared<&FL::NormLog3>()},
    };
}

TEST(ResponseCurves, EachKindGivesItsSharedFunctionsAndNames)
{
    const std::vector<CurveKind> kinds = Kinds();
    // ASSERT rather than EXPECT: if the table and the enum count disagree, the loop stops before
    // k.kind is used to index the name arrays.
    ASSERT_EQ(static_cast<size_t>(Tavro::DataModel::eParamValueCurveCount), kinds.size());
    for (const CurveKind& k : kinds)
    {
        SCOPED_TRACE(k.kind);
        const IFunction* direct = nullptr;
        const IFunction* inverse = nullptr;
        GetResponseCurveFunctions(k.kind, &direct, &inverse);
        EXPECT_EQ(k.direct, direct);
        EXPECT_EQ(k.inverse, inverse);
        EXPECT_STREQ(k.name, kResponseCurveNames[k.kind]);
        EXPECT_STREQ(k.displayName, kResponseCurveDisplayNames[k.kind]);
    }
    EXPECT_EQ(6, Tavro::DataModel::eParamValueCurveLinear);
    EXPECT_EQ(4, Tavro::DataModel::eParamValueCurveSquareRoot);
    EXPECT_EQ(12, Tavro::DataModel::eParamValueCurveExp3);
}

TEST(ResponseCurves, UnknownKindsGiveIdentityAndNullOutputsAreSkipped)
{
    // The last value is the smallest int, written as a subtraction because the literal 2147483648
    // does not fit in an int.
    for (int kind : {-1, 13, 1000, -2147483647 - 1})
    {
        SCOPED_TRACE(kind);
        const IFunction* direct = nullptr;
        const IFunction* inverse = nullptr;
        GetResponseCurveFunctions(kind, &direct, &inverse);
        EXPECT_EQ(Shared<&FL::Identity>(), direct);
        EXPECT_EQ(Shared<&FL::Identity>(), inverse);
    }
    const IFunction* direct = nullptr;
    // A null inverse pointer must still let the direct one be filled; the call with both null
    // passes if it simply returns.
    GetResponseCurveFunctions(0, &direct, nullptr);
    EXPECT_EQ(Shared<&FL::NormLog3>(), direct);
    GetResponseCurveFunctions(0, nullptr, nullptr);
}

TEST(ResponseCurves, InverseUndoesDirectOverTheUnitInterval)
{
    for (int kind = 0; kind < Tavro::DataModel::eParamValueCurveCount; ++kind)
    {
        const IFunction* direct = nullptr;
        const IFunction* inverse = nullptr;
        GetResponseCurveFunctions(kind, &direct, &inverse);
        // 129 samples in steps of 1/128, so both ends 0 and 1 are included. The extra 1e-6 above 1
        // and the 2e-5 round-trip tolerance absorb float rounding.
        for (int i = 0; i <= 128; ++i)
        {
            const float p = static_cast<float>(i) / 128.0f;
            const float value = direct->Evaluate(p);
            SCOPED_TRACE(std::to_string(kind) + " at " + std::to_string(p));
            EXPECT_GE(value, 0.0f);
            EXPECT_LE(value, 1.0f + 1e-6f);
            EXPECT_NEAR(p, inverse->Evaluate(value), 2e-5f);
        }
    }
}

TEST(ResponseCurves, FastAndSlowCurvesBendAsNamed)
{
    const IFunction* direct = nullptr;
    const IFunction* inverse = nullptr;
    GetResponseCurveFunctions(Tavro::DataModel::eParamValueCurveLog3, &direct, &inverse);
    // Log3 carries 0.25 up to about 0.80, and Exp3 carries 0.80 back down to 0.25, which shows the
    // mirroring numerically. The square root gives exact values: sqrt(0.25) = 0.5.
    EXPECT_NEAR(0.80f, direct->Evaluate(0.25f), 0.005f);
    GetResponseCurveFunctions(Tavro::DataModel::eParamValueCurveExp3, &direct, &inverse);
    EXPECT_NEAR(0.25f, direct->Evaluate(0.80f), 0.005f);
    EXPECT_NEAR(0.80f, inverse->Evaluate(0.25f), 0.005f);
    GetResponseCurveFunctions(Tavro::DataModel::eParamValueCurveSquareRoot, &direct, &inverse);
    EXPECT_FLOAT_EQ(0.5f, direct->Evaluate(0.25f));
    EXPECT_FLOAT_EQ(0.25f, inverse->Evaluate(0.5f));
}

} // namespace
