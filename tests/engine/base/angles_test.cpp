/*
 * Pins the angle functions at ordinary arguments and at the edges of their domains, where results
 * differ from the standard library's. Failures are expected as MathError, and mathErrorOf turns
 * such an exception into a kind that can be compared.
 */
#include "engine/base/angles.h"
#include "engine/base/errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace kv;

namespace {

MathError::Kind mathErrorOf(double (*f)(double), double x)
{
    try {
        f(x);
    } catch (const MathError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "no MathError for " << x;
    // Reached only after the failure is recorded, so the test fails even where Overflow is the
    // expected kind.
    return MathError::Kind::Overflow;
}

} // namespace

TEST(Angles, ArcSinInsideTheDomain)
{
    EXPECT_DOUBLE_EQ(ArcSin(0.5), std::numbers::pi / 6);
    EXPECT_DOUBLE_EQ(ArcSin(-0.5), -std::numbers::pi / 6);
    EXPECT_EQ(ArcSin(0.0), 0.0);
}

TEST(Angles, ArcSinFailsAtAndBeyondOne)
{
    EXPECT_EQ(mathErrorOf(ArcSin, 1.0), MathError::Kind::DivideByZero);
    EXPECT_EQ(mathErrorOf(ArcSin, -1.0), MathError::Kind::DivideByZero);
    EXPECT_EQ(mathErrorOf(ArcSin, 1.5), MathError::Kind::Invalid);
}

TEST(Angles, ArcCosLosesTheSignAndIsZeroFromOneOn)
{
    EXPECT_DOUBLE_EQ(ArcCos(0.5), std::numbers::pi / 3);
    // std::acos would give 2π/3 here.
    EXPECT_DOUBLE_EQ(ArcCos(-0.5), std::numbers::pi / 3);
    EXPECT_EQ(ArcCos(1.0), 0.0);
    EXPECT_EQ(ArcCos(-2.0), 0.0);
    EXPECT_EQ(mathErrorOf(ArcCos, 0.0), MathError::Kind::DivideByZero);
}

TEST(Angles, TanIsSineOverCosine)
{
    EXPECT_DOUBLE_EQ(Tan(std::numbers::pi / 4), 1.0);
    EXPECT_DOUBLE_EQ(Tan(-std::numbers::pi / 3), -std::sqrt(3.0));
}
