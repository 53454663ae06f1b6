#pragma once
// Checked arithmetic: the points where a computation can fail raise MathError instead of
// carrying an infinity or a NaN on. Work values are long double; results stored in the model
// go through store(), which also catches an overflow on the way to double.
#include "engine/base/errors.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace kv {

using Real = long double;

// One subtraction and a comparison with zero on the way through: x - x is NaN for NaN and the
// infinities.
inline Real finite(Real x)
{
    if (x - x == 0) [[likely]]
        return x;
    if (std::isnan(x)) throw MathError(MathError::Kind::Invalid);
    throw MathError(MathError::Kind::Overflow);
}

inline Real div(Real a, Real b)
{
    if (b == 0) throw MathError(a == 0 || std::isnan(a) ? MathError::Kind::Invalid : MathError::Kind::DivideByZero);
    return finite(a / b);
}

inline Real sqrtChecked(Real x)
{
    if (!(x >= 0)) throw MathError(MathError::Kind::Invalid);
    return std::sqrt(x);
}

// Narrows a work value to the double the model stores.
inline double store(Real x)
{
    if (std::fabs(x) <= std::numeric_limits<double>::max()) [[likely]]
        return static_cast<double>(x);
    finite(x);
    throw MathError(MathError::Kind::Overflow);
}

// Narrows a work value to single precision, for the members the model holds as float.
inline float storeSingle(Real x)
{
    if (std::fabs(x) <= std::numeric_limits<float>::max()) [[likely]]
        return static_cast<float>(x);
    finite(x);
    throw MathError(MathError::Kind::Overflow);
}

// Rounds half to even to a 32-bit integer; a value outside its range is an invalid operation.
inline std::int32_t roundToInt(Real x)
{
    const Real r = std::nearbyint(finite(x));
    if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
        throw MathError(MathError::Kind::Invalid);
    return static_cast<std::int32_t>(r);
}

// Truncates towards zero to a 32-bit integer, range-checked like roundToInt.
inline std::int32_t truncToInt(Real x)
{
    const Real r = std::trunc(finite(x));
    if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
        throw MathError(MathError::Kind::Invalid);
    return static_cast<std::int32_t>(r);
}

// The sum and the difference of two 32-bit integers (pixel coordinates and their offsets); a
// result outside their range is an invalid operation, as a rounding to such a value is.
inline std::int32_t addInt(std::int64_t a, std::int64_t b)
{
    const std::int64_t sum = a + b;
    if (sum < std::numeric_limits<std::int32_t>::min() || sum > std::numeric_limits<std::int32_t>::max())
        throw MathError(MathError::Kind::Invalid);
    return static_cast<std::int32_t>(sum);
}

inline std::int32_t subInt(std::int64_t a, std::int64_t b) { return addInt(a, -b); }

} // namespace kv
