#pragma once

// The framework's scalar operators: pure functions on single-precision numbers.
//
// Any thread: no state, no allocation, no lock, no throw.
//
// The function objects of one and two variables (TFunction, TBinaryFunction) take the
// addresses of these functions as template arguments, and a stored model names a function
// object by its class GUID, so the names and formulas here are part of the stored-data
// contract: rebuilding a model must give the same numbers.
//
// Conventions:
// - Every argument and result is a float. Truth values are numbers: comparisons and logical
//   functions return exactly 1.0f or 0.0f, and take any value unequal to zero (-0 counts as
//   zero) as true.
// - Arithmetic is single precision except in Round and TodB (double precision, see there).
// - Transcendental routines are the platform's single-precision ones (double log10 in TodB).
//   Angles are in radians; Log is the natural logarithm.
// - Nothing is checked beyond the guards stated below: out-of-domain arguments give what
//   IEEE single-precision arithmetic gives (Division(1, 0) = +inf, Log(0) = -inf, Log(-1) = NaN,
//   overflow to +inf ...).
// - NaN arguments: comparisons are false (so Equality/LowerThan... give 0, NotEqual gives 1),
//   NaN counts as true in Not/And/Or, Min/Max return x unless y is strictly ordered below/above
//   it, and SquareRoot(NaN) is 0.

namespace Tavro::Math::FunctionsLibrary {

// ---------------------------------------------------------------------------------------------
// Functions of one variable

float Identity(float x);
// -x: the sign is inverted, so Negate(0) is -0.
float Negate(float x);
// 1 when x equals 0 (either sign), else 0.
float Not(float x);
// Nearest integer, halves away from zero. x is widened to double, 0.5 is added when x > 0
// and subtracted otherwise, and the sum is truncated through a 32-bit signed integer:
// 2.5 -> 3, -2.5 -> -3, -0 -> +0, 0.49999997 -> 0 (exact in double). When the sum lies
// outside the 32-bit range (|x| >= 2^31, where every float is already an integer), or x is
// NaN, x is returned unchanged.
float Round(float x);
// |x|: the sign is cleared, so Abs(-0) is +0.
float Abs(float x);
float Square(float x);
// 10 raised to x * 0.05 (single precision); overflows to +inf above about 770.
float FromdB(float x);
float Ceil(float x);
float Floor(float x);
float Tanh(float x);
float Cosh(float x);
float Sinh(float x);
float Tan(float x);
float Cos(float x);
float Sin(float x);
// 20 * log10(x) in double precision, rounded to float. TodB(0) = -inf, negative x gives NaN.
float TodB(float x);
// ln(k*x + 1) / ln(k + 1) for k = 1000, 100, 10 and 1 (NormLog): maps [0, 1] onto [0, 1],
// rising fast near 0. -inf when k*x + 1 is 0, NaN when it is negative.
float NormLog3(float x);
float NormLog2(float x);
float NormLog1(float x);
float NormLog(float x);
// (exp(ln(k + 1) * x) - 1) * (1/k): the inverses of the NormLog curves on [0, 1].
float NormExp3(float x);
float NormExp2(float x);
float NormExp1(float x);
float NormExp(float x);
float Exp(float x);
// Natural logarithm.
float Log(float x);
// 0 when x <= 0 (and for NaN), else the correctly rounded square root.
float SquareRoot(float x);

// ---------------------------------------------------------------------------------------------
// Functions of two variables

// (x + y) * 0.5: the sum is formed first.
float Average(float x, float y);
float Sum(float x, float y);
float Difference(float x, float y);
float Product(float x, float y);
// x / y with no guard: +-inf for a zero divisor, NaN for 0 / 0.
float Division(float x, float y);
// |x - y|
float Distance(float x, float y);
float Equality(float x, float y);
float NotEqual(float x, float y);
float LowerThan(float x, float y);
float GreaterThan(float x, float y);
float LowerThanEqual(float x, float y);
float GreaterThanEqual(float x, float y);
float And(float x, float y);
float Or(float x, float y);
// The first argument; y is ignored.
float X(float x, float y);
// The second argument; x is ignored.
float Y(float x, float y);
// y when y < x, else x. One argument is returned unchanged, so Min(+0, -0) = +0 and
// Min(-0, +0) = -0.
float Min(float x, float y);
// y when x < y, else x. Max(+0, -0) = +0 and Max(-0, +0) = -0.
float Max(float x, float y);
// sqrt(x*x + y*y), the length of the vector (x, y), not a remainder. No scaling: large
// arguments overflow to +inf.
float Module(float x, float y);
// x raised to the power y, with the IEEE 754 pow special cases.
float Power(float x, float y);

// ---------------------------------------------------------------------------------------------
// Functions of three variables: moving a value between the range [a, b] and the unit interval.
// Neither clamps, and b may be below a.

// (x - a) / (b - a); for an empty range (b == a) the difference x - a itself.
float Normalize(float x, float a, float b);
// (b - a) * x + a: the inverse of Normalize, maps 0 to a and 1 to b.
float Denormalize(float x, float a, float b);

} // namespace Tavro::Math::FunctionsLibrary
