// New wavelengths give new indices to every row whose medium names a glass formula, all or
// nothing.
#include "engine/base/errors.h"
#include "engine/optics/glass.h"
#include "tests/engine/test_systems.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kv;
using namespace kv::test;

namespace {

// Air, a Sellmeier glass (B1 = 1, C1 = 0.01: n² = 1 + λ²/(λ² − 0.01)), air, a power series
// (A0 = 2.25, A1 = −0.01: n² = 2.25 − 0.01·λ²), air, an "n/L" glass, and the image row with no
// medium.
std::unique_ptr<Model> threeGlasses()
{
    auto m = makeSystem({{kInfinite, 0, 1, 1, 1, 0, 0, "Luft"},
                         {1, 0.1, 1.4, 1.4, 1.4, 0, 0, "Sel one term"},
                         {-1, 0.1, 1, 1, 1, 0, 0, "Luft"},
                         {2, 0.1, 1.5, 1.5, 1.5, 0, 0, "Schott K"},
                         {-2, 0.1, 1, 1, 1, 0, 0, "Luft"},
                         {kInfinite, 0.1, 1.46, 1.47, 1.465, 0, 0, "n/L Quarz"},
                         {kInfinite, 1, 1, 1, 1, 0, 0, "Luft"}});
    m->Koef1[1] = 1;
    m->Koef4[1] = 0.01;
    m->Koef1[3] = 2.25;
    m->Koef2[3] = -0.01;
    m->Koef1[5] = 1.46;
    m->Koef4[5] = 0.6562725;
    return m;
}

double sellmeier(double l) { return std::sqrt(1 + l * l / (l * l - 0.01)); }
double powerSeries(double l) { return std::sqrt(2.25 - 0.01 * l * l); }

TEST(WavelengthChange, ANewGreenGivesNewIndicesToFormulaRowsButNotToNLRows)
{
    auto m = threeGlasses();
    const SurfaceColours before = m->Brechz;
    const std::array<double, 3> lambda{0.6562725, 0.4358343, 0.5875618}; // green is now the d line
    SetzeWellenlaengen(*m, lambda);
    EXPECT_EQ(m->Lambda, lambda);
    // Columns 1 red, 2 blue, 3 green.
    EXPECT_DOUBLE_EQ(m->Brechz[1][3], sellmeier(0.5875618));
    EXPECT_DOUBLE_EQ(m->Brechz[1][1], sellmeier(0.6562725));
    EXPECT_DOUBLE_EQ(m->Brechz[1][2], sellmeier(0.4358343));
    EXPECT_DOUBLE_EQ(m->Brechz[3][3], powerSeries(0.5875618));
    EXPECT_DOUBLE_EQ(m->Brechz[3][2], powerSeries(0.4358343));
    EXPECT_DOUBLE_EQ(m->Lambda2[2], 0.5875618 * 0.5875618);
    // "n/L" keeps its given indices; air and the image row keep theirs.
    for (const int i : {0, 2, 4, 5, 6, 7})
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(m->Brechz[i][c], before[i][c]) << i << " " << c;
}

TEST(WavelengthChange, AWavelengthNotAboveZeroIsRefusedAndChangesNothing)
{
    for (const double bad : {0.0, -0.5, std::nan("")}) {
        auto m = threeGlasses();
        const Model before = *m;
        EXPECT_THROW(SetzeWellenlaengen(*m, {0.6562725, bad, 0.546074}), MathError) << bad;
        EXPECT_EQ(m->Lambda, before.Lambda);
        EXPECT_EQ(m->Brechz, before.Brechz);
    }
}

TEST(WavelengthChange, AnIndexThatCannotBeFormedLeavesEveryRowAsItWas)
{
    // At 16 µm the power series gives n² = 2.25 − 2.56 < 0; the Sellmeier row before it has
    // already been computed and must be restored.
    auto m = threeGlasses();
    const Model before = *m;
    try {
        SetzeWellenlaengen(*m, {16, 0.4358343, 0.546074});
        FAIL() << "no MathError";
    } catch (const MathError& e) {
        EXPECT_EQ(e.kind(), MathError::Kind::Invalid);
    }
    EXPECT_EQ(m->Lambda, before.Lambda);
    EXPECT_EQ(m->Lambda2, before.Lambda2);
    EXPECT_EQ(m->Lambda4, before.Lambda4);
    EXPECT_EQ(m->Brechz, before.Brechz);
}

} // namespace
