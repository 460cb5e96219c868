#include "Tavro/Math/FunctionsLibrary.h"

#include <cmath>

namespace Tavro::Math::FunctionsLibrary {

namespace {

inline float Truth(bool condition)
{
    return condition ? 1.0f : 0.0f;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Functions of one variable

float Identity(float x)
{
    return x;
}

float Negate(float x)
{
    return -x;
}

float Not(float x)
{
    return Truth(x == 0.0f);
}

float Round(float x)
{
    // The half is added in double precision so that the largest float below one half stays
    // below one half; a float addition would round it up to 1.
    double shifted = static_cast<double>(x);
    if (shifted > 0.0)
        shifted += 0.5;
    else
        shifted -= 0.5;
    // The result passes through a 32-bit integer; outside that range (and for NaN) the
    // conversion is undefined, and every float that large is already an integer.
    if (!(std::fabs(shifted) < 2147483648.0))
        return x;
    return static_cast<float>(static_cast<int>(shifted));
}

float Abs(float x)
{
    return std::fabs(x);
}

float Square(float x)
{
    return x * x;
}

float FromdB(float x)
{
    return std::pow(10.0f, x * 0.05f);
}

float Ceil(float x)
{
    return std::ceil(x);
}

float Floor(float x)
{
    return std::floor(x);
}

float Tanh(float x)
{
    return std::tanh(x);
}

float Cosh(float x)
{
    return std::cosh(x);
}

float Sinh(float x)
{
    return std::sinh(x);
}

float Tan(float x)
{
    return std::tan(x);
}

float Cos(float x)
{
    return std::cos(x);
}

float Sin(float x)
{
    return std::sin(x);
}

float TodB(float x)
{
    return static_cast<float>(20.0 * std::log10(static_cast<double>(x)));
}

// The curves multiply by the single-precision 1/k rather than divide by k: that choice
// decides the last bit, and stored response curves depend on it.

float NormLog3(float x)
{
    return std::log(1000.0f * x + 1.0f) / std::log(1001.0f);
}

float NormLog2(float x)
{
    return std::log(100.0f * x + 1.0f) / std::log(101.0f);
}

float NormLog1(float x)
{
    return std::log(10.0f * x + 1.0f) / std::log(11.0f);
}

float NormLog(float x)
{
    return std::log(x + 1.0f) / std::log(2.0f);
}

float NormExp3(float x)
{
    return (std::exp(std::log(1001.0f) * x) - 1.0f) * 0.001f;
}

float NormExp2(float x)
{
    return (std::exp(std::log(101.0f) * x) - 1.0f) * 0.01f;
}

float NormExp1(float x)
{
    return (std::exp(std::log(11.0f) * x) - 1.0f) * 0.1f;
}

float NormExp(float x)
{
    return std::exp(std::log(2.0f) * x) - 1.0f;
}

float Exp(float x)
{
    return std::exp(x);
}

float Log(float x)
{
    return std::log(x);
}

float SquareRoot(float x)
{
    if (x > 0.0f)
        return std::sqrt(x);
    return 0.0f;
}

// ---------------------------------------------------------------------------------------------
// Functions of two variables

float Average(float x, float y)
{
    return (x + y) * 0.5f;
}

float Sum(float x, float y)
{
    return x + y;
}

float Difference(float x, float y)
{
    return x - y;
}

float Product(float x, float y)
{
    return x * y;
}

float Division(float x, float y)
{
    return x / y;
}

float Distance(float x, float y)
{
    return std::fabs(x - y);
}

float Equality(float x, float y)
{
    return Truth(x == y);
}

float NotEqual(float x, float y)
{
    return Truth(x != y);
}

float LowerThan(float x, float y)
{
    return Truth(x < y);
}

float GreaterThan(float x, float y)
{
    return Truth(x > y);
}

float LowerThanEqual(float x, float y)
{
    return Truth(x <= y);
}

float GreaterThanEqual(float x, float y)
{
    return Truth(x >= y);
}

float And(float x, float y)
{
    return Truth(x != 0.0f && y != 0.0f);
}

float Or(float x, float y)
{
    return Truth(x != 0.0f || y != 0.0f);
}

float X(float x, float /*y*/)
{
    return x;
}

float Y(float /*x*/, float y)
{
    return y;
}

float Min(float x, float y)
{
    // Strict comparison: on a tie the first argument wins, which decides between +0 and -0.
    return y < x ? y : x;
}

float Max(float x, float y)
{
    return x < y ? y : x;
}

float Module(float x, float y)
{
    return std::sqrt(y * y + x * x);
}

float Power(float x, float y)
{
    return std::pow(x, y);
}

// ---------------------------------------------------------------------------------------------
// Functions of three variables

float Normalize(float x, float a, float b)
{
    float offset = x - a;
    // An empty range has no scale to divide by; the offset is the most useful answer.
    if (b != a)
        offset = offset / (b - a);
    return offset;
}

float Denormalize(float x, float a, float b)
{
    return (b - a) * x + a;
}

} // namespace Tavro::Math::FunctionsLibrary
