/*
 * Computes three angle functions in Real, using checked division, roots and narrowing so that
 * failures throw.
 */
#include "engine/base/angles.h"

#include "engine/base/checked.h"

#include <cmath>

namespace kv {

double ArcSin(double x)
{
    const Real xl = x;
    return store(std::atan(div(xl, sqrtChecked(1 - xl * xl))));
}

double ArcCos(double x)
{
    const Real xl = x;
    // For x = 0.5, t is 4 and atan(sqrt(3)) gives 1.0472.
    const Real t = div(div(1, xl), xl);
    return t > 1 ? store(std::atan(std::sqrt(t - 1))) : 0.0;
}

double Tan(double x)
{
    const Real xl = x;
    return store(div(std::sin(xl), std::cos(xl)));
}

} // namespace kv
