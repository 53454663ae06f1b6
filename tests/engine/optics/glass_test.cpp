/*
 * Checks how the refractive indices of one surface row are formed from six coefficients, three
 * wavelengths and the index already stored there. rowWith prepares row 1; RechneBrech then applies
 * the Sellmeier formula or RechneBrechz the power series, while RechneGlasformel picks between
 * them by the medium name. The stored index gives the result its sign, so it must be nonzero
 * before a formula runs.
 */
#include "engine/base/errors.h"
#include "engine/optics/glass.h"
#include "tests/engine/test_systems.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kv;
using namespace kv::test;

namespace {

// A model with the default wavelengths and row 1 holding the given coefficients and indices.
std::unique_ptr<Model> rowWith(std::array<double, 6> koef, double storedIndex, const char* medium = "")
{
    auto m = std::make_unique<Model>();
    Initialize(*m);
    m->Koef1[1] = koef[0];
    m->Koef2[1] = koef[1];
    m->Koef3[1] = koef[2];
    m->Koef4[1] = koef[3];
    m->Koef5[1] = koef[4];
    m->Koef6[1] = koef[5];
    // Colour columns 1, 2, 3 are red, blue, green, while Lambda and its powers count from 0:
    // column 3 belongs to Lambda[2].
    m->Brechz[1][1] = m->Brechz[1][2] = m->Brechz[1][3] = storedIndex;
    m->Medium[1] = medium;
    return m;
}

double sellmeierOneTerm(double lambda) // B1 = 1, C1 = 0.01
{
    const double l2 = lambda * lambda;
    return std::sqrt(1 + l2 / (l2 - 0.01));
}

} // namespace

TEST(Glass, SellmeierAtTheDefaultWavelengths)
{
    for (const double sign : {1.0, -1.0}) {
        auto m = rowWith({1, 0, 0, 0.01, 0, 0}, sign);
        RechneBrech(*m, 1);
        // By hand for red: L² = 0.43069, n² = 1 + 0.43069/0.42069 = 2.02377, n = 1.42259.
        EXPECT_NEAR(m->Brechz[1][1], sign * 1.42259, 5e-6); // red 0.6562725 µm
        EXPECT_NEAR(m->Brechz[1][2], sign * 1.43373, 5e-6); // blue 0.4358343 µm
        EXPECT_NEAR(m->Brechz[1][3], sign * 1.42643, 5e-6); // green 0.546074 µm
        EXPECT_DOUBLE_EQ(m->Brechz[1][1], sign * sellmeierOneTerm(0.6562725));
        EXPECT_DOUBLE_EQ(m->Brechz[1][2], sign * sellmeierOneTerm(0.4358343));
        EXPECT_DOUBLE_EQ(m->Brechz[1][3], sign * sellmeierOneTerm(0.546074));
        EXPECT_DOUBLE_EQ(m->Lambda2[2], 0.546074 * 0.546074);
    }
}

TEST(Glass, PowerSeries)
{
    auto flat = rowWith({2.25, 0, 0, 0, 0, 0}, 1);
    RechneBrechz(*flat, 1);
    for (int c = 1; c <= 3; ++c) EXPECT_DOUBLE_EQ(flat->Brechz[1][c], 1.5) << c;

    // Each term with its own power of the wavelength: at 0.5 µm L² = 1/4, so
    // n² = 2 + 0.04·(1/4) + 0.01·4 + 0.001·16 + 0.0001·64 + 0.00001·256.
    auto m = rowWith({2, 0.04, 0.01, 0.001, 0.0001, 0.00001}, -1);
    m->Lambda = {0.5, 0.5, 0.5};
    RechneBrechz(*m, 1);
    const double n = -std::sqrt(2 + 0.01 + 0.04 + 0.016 + 0.0064 + 0.00256);
    for (int c = 1; c <= 3; ++c) EXPECT_DOUBLE_EQ(m->Brechz[1][c], n) << c;
    // Only Lambda was set by hand, so the call itself must have formed its powers anew.
    EXPECT_DOUBLE_EQ(m->Lambda4[0], 0.0625);
}

TEST(Glass, ZeroStoredIndexHasNoSign)
{
    // Red is computed first, then green fails; blue keeps its old value.
    auto m = rowWith({2.25, 0, 0, 0, 0, 0}, 1);
    m->Brechz[1][3] = 0;
    m->Brechz[1][2] = 7;
    // Catching by hand allows checks of the error kind and of the partly updated row; FAIL leaves
    // the test if nothing is thrown.
    try {
        RechneBrechz(*m, 1);
        FAIL() << "no MathError";
    } catch (const MathError& e) {
        EXPECT_EQ(e.kind(), MathError::Kind::Invalid);
    }
    EXPECT_DOUBLE_EQ(m->Brechz[1][1], 1.5);
    EXPECT_EQ(m->Brechz[1][3], 0);
    EXPECT_EQ(m->Brechz[1][2], 7);
}

TEST(Glass, FormulaChosenByTheMediumName)
{
    // Coefficients that mean n = 1.5 as a power series and something else as Sellmeier.
    const std::array<double, 6> koef{1.25, 0, 0, 0, 0, 0};
    // With C = 0 the term L²/(L² - C) is 1 at any wavelength, so Sellmeier gives 1.5 and the
    // series about 1.118.
    const double sellmeier = std::sqrt(2.25); // B1 = 1.25, C = 0: n² = 1.25 + 1
    const double powerSeries = std::sqrt(1.25);
    struct Case {
        const char* medium;
        bool applies;
        double n;
    } cases[] = {
        {"N-BK7 Schott", true, powerSeries}, {"Cauchy", true, powerSeries},   {"Sellmeier", true, sellmeier},
        {"Dsp glass", true, sellmeier},      {"Sel and Schott", true, powerSeries}, {"Luft", false, 1.0},
        {"n/L", false, 1.0},                 {"schott", false, 1.0},
    };
    for (const Case& c : cases) {
        auto m = rowWith(koef, 1, c.medium);
        // Tags are case-sensitive, and Schott wins over Sel when both occur. Without a match the
        // call returns false and the stored index stays 1.
        EXPECT_EQ(RechneGlasformel(*m, 1), c.applies) << c.medium;
        EXPECT_DOUBLE_EQ(m->Brechz[1][3], c.n) << c.medium;
    }
}
