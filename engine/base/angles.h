#pragma once
// The engine's angle functions, computed in extended precision and returned as double.
namespace kv {

// arctan(x/sqrt(1-x²)); |x| = 1 divides by zero and |x| > 1 is an invalid operation (MathError).
double ArcSin(double x);
// arccos(|x|) for 0 < |x| < 1 (the sign of x is lost), 0 for |x| >= 1; x = 0 divides by zero.
double ArcCos(double x);
// sin(x)/cos(x), x in radians.
double Tan(double x);

} // namespace kv
