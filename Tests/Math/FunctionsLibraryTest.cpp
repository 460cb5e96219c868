/*
 * Checks the free functions of FunctionsLibrary against a table of cases, each naming a function,
 * up to three arguments, an expected result and a tolerance. Call lets one table hold functions of
 * one, two or three variables. A tolerance of kExact means bit-identical comparison. The table is
 * followed by property tests: Round on many halves, the NormLog/NormExp curves as inverse pairs,
 * decibel round trips, and Denormalize undoing Normalize.
 */
#include "Tavro/Math/FunctionsLibrary.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

namespace FL = Tavro::Math::FunctionsLibrary;

namespace {

const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// The largest float below one half: a single-precision "+ 0.5" would round it up to 1.
const float kBelowHalf = std::nextafter(0.5f, 0.0f);

// Copies the bits rather than comparing floats, so 0.0f (bits 0) and -0.0f (bits 0x80000000) count
// as different, and equal values compare exactly. memcpy avoids breaking the aliasing rules.
std::uint32_t Bits(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// A library function of one, two or three variables, called with up to three arguments.
struct Call
{
    // The converting constructors let a table row give a bare function pointer; overload
    // resolution picks the constructor by the pointer's arity. Each sets one pointer, and the
    // other two stay null.
    Call(float (*f)(float)) : one(f) {}
    Call(float (*f)(float, float)) : two(f) {}
    Call(float (*f)(float, float, float)) : three(f) {}

    // The pointers are tested in order and the first one that is set is called. Reading a[1] and
    // a[2] is always valid, because aggregate initialisation fills the unused elements of args
    // with zero.
    float operator()(const float* a) const
    {
        if (one)
            return one(a[0]);
        if (two)
            return two(a[0], a[1]);
        return three(a[0], a[1], a[2]);
    }

    float (*one)(float) = nullptr;
    float (*two)(float, float) = nullptr;
    float (*three)(float, float, float) = nullptr;
};

// tolerance < 0: the result must be bit-identical (the sign of zero matters);
// a NaN expectation matches any NaN.
const float kExact = -1.0f;

struct Case
{
    const char* name;
    Call function;
    float args[3];
    float expected;
    float tolerance;
};

// Expands to the two fields a row starts with: the name as a string and the address of the library
// function.
#define FN(name) #name, &FL::name

// Some rows pin down behaviour that is easy to change by accident. Round(kBelowHalf) must give 0,
// and values beyond the 32-bit int range such as 3.0e9 must come back unchanged. Normalize(0, 10,
// 0) gives (0-10)/(0-10) = 1, and Denormalize(1, 10, 0) gives 10 + 1*(0-10) = 0. The empty range
// (2, 2) is expected to give 3 for x = 5, not an infinity.
const Case kCases[] = {
    // Round: halves away from zero, through double precision.
    {FN(Round), {0.5f}, 1.0f, kExact},
    {FN(Round), {-0.5f}, -1.0f, kExact},
    {FN(Round), {1.5f}, 2.0f, kExact},
    {FN(Round), {2.5f}, 3.0f, kExact},
    {FN(Round), {-2.5f}, -3.0f, kExact},
    {FN(Round), {2.4f}, 2.0f, kExact},
    {FN(Round), {kBelowHalf}, 0.0f, kExact},
    {FN(Round), {-kBelowHalf}, 0.0f, kExact},
    {FN(Round), {-0.0f}, 0.0f, kExact},
    {FN(Round), {0.0f}, 0.0f, kExact},
    {FN(Round), {-2147483520.0f}, -2147483520.0f, kExact},
    {FN(Round), {3.0e9f}, 3.0e9f, kExact},
    {FN(Round), {-3.0e9f}, -3.0e9f, kExact},
    {FN(Round), {kInf}, kInf, kExact},
    {FN(Round), {-kInf}, -kInf, kExact},
    {FN(Round), {kNaN}, kNaN, kExact},

    // Signs, logic and simple arithmetic.
    {FN(Identity), {-0.0f}, -0.0f, kExact},
    {FN(Negate), {0.0f}, -0.0f, kExact},
    {FN(Negate), {-3.0f}, 3.0f, kExact},
    {FN(Abs), {-0.0f}, 0.0f, kExact},
    {FN(Abs), {-2.5f}, 2.5f, kExact},
    {FN(Square), {-3.0f}, 9.0f, kExact},
    {FN(Not), {0.0f}, 1.0f, kExact},
    {FN(Not), {-0.0f}, 1.0f, kExact},
    {FN(Not), {0.001f}, 0.0f, kExact},
    {FN(Not), {-5.0f}, 0.0f, kExact},
    {FN(Ceil), {1.2f}, 2.0f, kExact},
    {FN(Ceil), {-1.2f}, -1.0f, kExact},
    {FN(Floor), {1.8f}, 1.0f, kExact},
    {FN(Floor), {-1.2f}, -2.0f, kExact},
    {FN(SquareRoot), {-4.0f}, 0.0f, kExact},
    {FN(SquareRoot), {-0.0f}, 0.0f, kExact},
    {FN(SquareRoot), {0.0f}, 0.0f, kExact},
    {FN(SquareRoot), {4.0f}, 2.0f, kExact},
    {FN(SquareRoot), {2.0f}, 1.41421354f, kExact},

    // Transcendental functions.
    {FN(Exp), {0.0f}, 1.0f, kExact},
    {FN(Exp), {1.0f}, 2.7182817f, 1e-6f},
    {FN(Exp), {100.0f}, kInf, kExact},
    {FN(Log), {1.0f}, 0.0f, kExact},
    {FN(Log), {0.0f}, -kInf, kExact},
    {FN(Log), {-1.0f}, kNaN, kExact},
    {FN(Sin), {0.0f}, 0.0f, kExact},
    {FN(Sin), {1.5707964f}, 1.0f, 1e-6f},
    {FN(Cos), {0.0f}, 1.0f, kExact},
    {FN(Cos), {3.1415927f}, -1.0f, 1e-6f},
    {FN(Tan), {0.7853982f}, 1.0f, 1e-6f},
    {FN(Sinh), {1.0f}, 1.1752012f, 1e-6f},
    {FN(Cosh), {1.0f}, 1.5430806f, 1e-6f},
    {FN(Tanh), {1.0f}, 0.7615942f, 1e-6f},
    {FN(Tanh), {-100.0f}, -1.0f, kExact},

    // Decibels.
    {FN(FromdB), {0.0f}, 1.0f, kExact},
    {FN(FromdB), {20.0f}, 10.0f, 1e-5f},
    {FN(FromdB), {-6.0f}, 0.5012f, 1e-4f},
    {FN(FromdB), {800.0f}, kInf, kExact},
    {FN(TodB), {1.0f}, 0.0f, kExact},
    {FN(TodB), {10.0f}, 20.0f, kExact},
    {FN(TodB), {0.0f}, -kInf, kExact},
    {FN(TodB), {-1.0f}, kNaN, kExact},

    // Normalised curves: both ends fixed, bend set by the factor.
    {FN(NormLog3), {0.0f}, 0.0f, kExact},
    {FN(NormLog3), {1.0f}, 1.0f, kExact},
    {FN(NormLog3), {0.5f}, 0.8998f, 1e-4f},
    {FN(NormLog3), {-0.001f}, -kInf, kExact},
    {FN(NormLog3), {-0.5f}, kNaN, kExact},
    {FN(NormLog2), {1.0f}, 1.0f, kExact},
    {FN(NormLog1), {1.0f}, 1.0f, kExact},
    {FN(NormLog), {1.0f}, 1.0f, kExact},
    {FN(NormLog), {-1.0f}, -kInf, kExact},
    {FN(NormExp3), {0.0f}, 0.0f, kExact},
    {FN(NormExp3), {1.0f}, 1.0f, 1e-6f},
    {FN(NormExp2), {1.0f}, 1.0f, 1e-6f},
    {FN(NormExp1), {1.0f}, 1.0f, 1e-6f},
    {FN(NormExp), {1.0f}, 1.0f, 1e-6f},
    {FN(NormExp), {0.0f}, 0.0f, kExact},
    {FN(NormExp3), {1000.0f}, kInf, kExact},

    // Functions of two variables.
    {FN(Average), {1.0f, 2.0f}, 1.5f, kExact},
    {FN(Average), {3.0e38f, 3.0e38f}, kInf, kExact}, // the sum is formed before halving
    {FN(Sum), {1.0f, 2.0f}, 3.0f, kExact},
    {FN(Difference), {5.0f, 2.0f}, 3.0f, kExact},
    {FN(Difference), {2.0f, 5.0f}, -3.0f, kExact},
    {FN(Product), {-2.0f, 3.0f}, -6.0f, kExact},
    {FN(Division), {5.0f, 2.0f}, 2.5f, kExact},
    {FN(Division), {1.0f, 0.0f}, kInf, kExact},
    {FN(Division), {-1.0f, 0.0f}, -kInf, kExact},
    {FN(Division), {0.0f, 0.0f}, kNaN, kExact},
    {FN(Distance), {2.0f, 5.0f}, 3.0f, kExact},
    {FN(Distance), {5.0f, 2.0f}, 3.0f, kExact},
    {FN(Module), {3.0f, 4.0f}, 5.0f, kExact},
    {FN(Module), {-3.0f, -4.0f}, 5.0f, kExact},
    {FN(Module), {3.0e20f, 4.0e20f}, kInf, kExact},
    {FN(Power), {2.0f, 10.0f}, 1024.0f, kExact},
    {FN(Power), {-8.0f, 0.5f}, kNaN, kExact},
    {FN(Power), {0.0f, -1.0f}, kInf, kExact},
    {FN(Power), {-2.0f, 3.0f}, -8.0f, kExact},
    {FN(X), {5.0f, 2.0f}, 5.0f, kExact},
    {FN(Y), {5.0f, 2.0f}, 2.0f, kExact},

    // Comparisons and logic return exactly 1 or 0.
    {FN(Equality), {1.0f, 1.0f}, 1.0f, kExact},
    {FN(Equality), {1.0f, 2.0f}, 0.0f, kExact},
    {FN(Equality), {0.0f, -0.0f}, 1.0f, kExact},
    {FN(NotEqual), {1.0f, 1.0f}, 0.0f, kExact},
    {FN(NotEqual), {1.0f, 2.0f}, 1.0f, kExact},
    {FN(LowerThan), {2.0f, 2.0f}, 0.0f, kExact},
    {FN(LowerThan), {1.0f, 2.0f}, 1.0f, kExact},
    {FN(GreaterThan), {2.0f, 2.0f}, 0.0f, kExact},
    {FN(GreaterThan), {3.0f, 2.0f}, 1.0f, kExact},
    {FN(LowerThanEqual), {2.0f, 2.0f}, 1.0f, kExact},
    {FN(LowerThanEqual), {3.0f, 2.0f}, 0.0f, kExact},
    {FN(GreaterThanEqual), {2.0f, 2.0f}, 1.0f, kExact},
    {FN(GreaterThanEqual), {1.0f, 2.0f}, 0.0f, kExact},
    {FN(And), {2.0f, -3.0f}, 1.0f, kExact},
    {FN(And), {0.0f, 5.0f}, 0.0f, kExact},
    {FN(And), {5.0f, -0.0f}, 0.0f, kExact},
    {FN(Or), {0.0f, 0.0f}, 0.0f, kExact},
    {FN(Or), {0.0f, -1.0f}, 1.0f, kExact},
    {FN(Or), {-0.0f, 0.0f}, 0.0f, kExact},

    // Min and Max return one argument unchanged; on a tie, the first.
    {FN(Min), {1.0f, 2.0f}, 1.0f, kExact},
    {FN(Min), {2.0f, 1.0f}, 1.0f, kExact},
    {FN(Max), {1.0f, 2.0f}, 2.0f, kExact},
    {FN(Max), {2.0f, 1.0f}, 2.0f, kExact},
    {FN(Min), {0.0f, -0.0f}, 0.0f, kExact},
    {FN(Max), {0.0f, -0.0f}, 0.0f, kExact},
    {FN(Min), {-0.0f, 0.0f}, -0.0f, kExact},
    {FN(Max), {-0.0f, 0.0f}, -0.0f, kExact},
    {FN(Min), {-kInf, 1.0f}, -kInf, kExact},
    {FN(Max), {1.0f, kInf}, kInf, kExact},

    // Range mapping: no clamping, reversed and empty ranges.
    {FN(Normalize), {5.0f, 0.0f, 10.0f}, 0.5f, kExact},
    {FN(Normalize), {5.0f, 2.0f, 2.0f}, 3.0f, kExact},
    {FN(Normalize), {0.0f, 10.0f, 0.0f}, 1.0f, kExact},
    {FN(Normalize), {15.0f, 0.0f, 10.0f}, 1.5f, kExact},
    {FN(Normalize), {-5.0f, 0.0f, 10.0f}, -0.5f, kExact},
    {FN(Denormalize), {0.5f, 0.0f, 10.0f}, 5.0f, kExact},
    {FN(Denormalize), {2.0f, 0.0f, 10.0f}, 20.0f, kExact},
    {FN(Denormalize), {0.0f, 10.0f, 0.0f}, 10.0f, kExact},
    {FN(Denormalize), {1.0f, 10.0f, 0.0f}, 0.0f, kExact},
    {FN(Denormalize), {0.25f, -1.0f, 1.0f}, -0.5f, kExact},
};

#undef FN

} // namespace

// NaN is tested first because NaN equals nothing, not even NaN. After that, a negative tolerance
// selects the bit comparison, and anything else uses EXPECT_NEAR. The trace prints all three
// arguments even for a function of one variable.
TEST(FunctionsLibrary, TableOfValuesAndEdgeCases)
{
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(::testing::Message()
                     << c.name << "(" << c.args[0] << ", " << c.args[1] << ", " << c.args[2] << ")");
        const float result = c.function(c.args);
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(result)) << result;
        else if (c.tolerance < 0.0f)
            EXPECT_EQ(Bits(c.expected), Bits(result)) << "expected " << c.expected << ", got " << result;
        else
            EXPECT_NEAR(c.expected, result, c.tolerance);
    }
}

// Each half is formed away from zero and must round further away. For example, i = 2 gives 2.5 →
// 3, i = 0 gives 0.5 → 1, and i = -1 gives -1.5 → -2.
TEST(FunctionsLibrary, RoundIsExactOnEveryHalfInARange)
{
    for (int i = -2000; i <= 2000; ++i)
    {
        // Integers and halves of this size are exact in float, so the argument and the expected
        // value carry no rounding error.
        const float half = static_cast<float>(i) + (i < 0 ? -0.5f : 0.5f);
        const float expected = static_cast<float>(i < 0 ? i - 1 : i + 1);
        EXPECT_EQ(expected, FL::Round(half)) << half;
    }
}

// For x = 0, 0.01, …, 1, each curve must stay within [0, 1] (with 1e-6 of slack at the top). Both
// compositions, inverse after curve and curve after inverse, must return x within 2e-5.
TEST(FunctionsLibrary, NormalisedCurvesAreInversePairsOnTheUnitInterval)
{
    struct Pair
    {
        const char* name;
        float (*curve)(float);
        float (*inverse)(float);
    };
    // The empty name stands for the pair without a suffix, NormLog and NormExp.
    const Pair pairs[] = {
        {"3", &FL::NormLog3, &FL::NormExp3},
        {"2", &FL::NormLog2, &FL::NormExp2},
        {"1", &FL::NormLog1, &FL::NormExp1},
        {"", &FL::NormLog, &FL::NormExp},
    };
    for (const Pair& pair : pairs)
    {
        for (int i = 0; i <= 100; ++i)
        {
            const float x = static_cast<float>(i) / 100.0f;
            const float y = pair.curve(x);
            EXPECT_GE(y, 0.0f) << "NormLog" << pair.name << "(" << x << ")";
            EXPECT_LE(y, 1.0f + 1e-6f) << "NormLog" << pair.name << "(" << x << ")";
            EXPECT_NEAR(x, pair.inverse(y), 2e-5f) << "NormLog" << pair.name << "(" << x << ")";
            EXPECT_NEAR(x, pair.curve(pair.inverse(x)), 2e-5f) << "NormExp" << pair.name << "(" << x << ")";
        }
    }
}

// Every whole number of dB from -120 to 24 must survive FromdB and then TodB within 1e-4.
TEST(FunctionsLibrary, DecibelConversionsAreInverse)
{
    for (int i = -120; i <= 24; ++i)
    {
        const float db = static_cast<float>(i);
        EXPECT_NEAR(db, FL::TodB(FL::FromdB(db)), 1e-4f) << db;
    }
}

// The last range is reversed. The tolerance grows with the size of the upper bound: for {20,
// 20000} it is 1e-6 * 20000 + 1e-6 = 0.020001.
TEST(FunctionsLibrary, DenormalizeUndoesNormalize)
{
    const float ranges[][2] = {{0.0f, 1.0f}, {0.0f, 10.0f}, {-5.0f, 5.0f}, {20.0f, 20000.0f}, {10.0f, 0.0f}};
    for (const auto& range : ranges)
    {
        for (int i = -4; i <= 14; ++i)
        {
            // i runs past both ends, so points outside the range are checked too. For {0, 10}, i =
            // -4 gives x = -4 and t = -0.4, and i = 14 gives x = 14 and t = 1.4.
            const float x = range[0] + (range[1] - range[0]) * static_cast<float>(i) / 10.0f;
            const float t = FL::Normalize(x, range[0], range[1]);
            EXPECT_NEAR(x, FL::Denormalize(t, range[0], range[1]), 1e-6f * std::fabs(range[1]) + 1e-6f)
                << x << " in [" << range[0] << ", " << range[1] << "]";
        }
    }
}
