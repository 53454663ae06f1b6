/*
 * Checks how tolerance shifts and tilts entered in the box reach the per-surface arrays TolDx,
 * TolDy, TolDz and TolDw. A value goes to the selected surface or group, the other surfaces are
 * set to zero, and the box value is kept apart so that a later selection can take it up. A tilted
 * group is turned as one rigid body, which also adds to its shift and decentre. The tests set up
 * the selection first, because the setters read it from the model.
 */
#include "engine/editing/tolerances.h"
#include "engine/model/resets.h"
#include "tests/engine/test_systems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

using namespace kv;
using namespace kv::test;

namespace {

// The gaps are named because the rigid-body test derives its expected vertex positions from the
// same numbers.
constexpr double kD1 = 0.02, kD2 = 0.01;

// A cemented doublet (surfaces 1..3, gaps d1 and d2) behind a flat surface in air.
std::unique_ptr<Model> doubletBehindAPlate()
{
    // Row 0 lies before the system, row 1 is the flat surface, rows 2 to 4 are the doublet and row
    // 5 is the image row.
    return makeSystem({air(1e12, 0), air(1e12, 0.1), glass(0.45, kD1, 1.52), glass(-0.45, kD2, 1.62),
                       air(-7.8, 0.97)});
}

void selectSurface(Model& m, int i)
{
    StDefBool(m);
    m.SelAktiv = m.SelRadius = true;
    m.SelFlaeche = i;
}

// SelGruppeAnz counts the surfaces after the first, so 2 and 2 select rows 2, 3 and 4.
void selectDoublet(Model& m)
{
    StDefBool(m);
    m.SelAktiv = m.SelGruppe = m.SelRadius = true;
    m.SelFlaeche = 2;
    m.SelGruppeAnz = 2;
}

// Returns a reference, so the same helper serves to plant old values and to read the results.
SurfaceReal& field(Model& m, Verschiebung v)
{
    return v == Verschiebung::Dx ? m.TolDx : v == Verschiebung::Dy ? m.TolDy : m.TolDz;
}
double boxValue(const Model& m, Verschiebung v)
{
    return v == Verschiebung::Dx ? m.TolDxWert : v == Verschiebung::Dy ? m.TolDyWert : m.TolDzWert;
}

TEST(Tolerances, AShiftGoesToTheSelectionAndNowhereElse)
{
    const struct {
        const char* what;
        void (*select)(Model&);
        // A case that expects no surface uses 1 and 0, an empty range that no row satisfies.
        int first, last; // the surfaces that take the value
    } selections[] = {
        {"surface 3", [](Model& m) { selectSurface(m, 3); }, 3, 3},
        {"the doublet", [](Model& m) { selectDoublet(m); }, 2, 4},
        {"nothing", [](Model& m) { StDefBool(m); }, 1, 0},
        {"a distance", [](Model& m) { StDefBool(m), m.SelAbstand = true, m.SelAbstandNr = 2; }, 1, 0},
        {"a tilt", [](Model& m) { StDefBool(m), m.SelWinkel = true, m.SelWinkelNr = m.SelFlaeche = 2; }, 1, 0},
        // The image row is no element: a tolerance there would outlast every clear.
        {"the image surface", [](Model& m) { selectSurface(m, 5); }, 1, 0},
    };
    for (const auto& s : selections) {
        for (Verschiebung v : {Verschiebung::Dx, Verschiebung::Dy, Verschiebung::Dz}) {
            auto m = doubletBehindAPlate();
            s.select(*m);
            // The 9 stands for an older tolerance: rows 0 to 4 must lose it, and row 5 must still
            // hold it afterwards.
            for (int i = 0; i <= 5; ++i) field(*m, v)[i] = 9;
            m->SystemGeaendert = false;
            SetzeVerschiebung(*m, v, 0.01);
            // The box value is stored even when the selection takes no shift.
            EXPECT_EQ(boxValue(*m, v), 0.01) << s.what;
            for (int i = 0; i <= 4; ++i)
                EXPECT_EQ(field(*m, v)[i], i >= s.first && i <= s.last ? 0.01 : 0) << s.what << " row " << i;
            EXPECT_EQ(field(*m, v)[5], 9) << s.what; // beyond the surfaces, never written
            EXPECT_TRUE(m->SystemGeaendert) << s.what;
        }
    }
}

TEST(Tolerances, AShiftLeavesTheOtherArraysAlone)
{
    auto m = doubletBehindAPlate();
    selectSurface(*m, 2);
    m->TolDy[3] = 0.5;
    m->TolDw[2] = 1;
    SetzeVerschiebung(*m, Verschiebung::Dx, 0.01);
    EXPECT_EQ(m->TolDy[3], 0.5);
    EXPECT_EQ(m->TolDw[2], 1);
}

TEST(Tolerances, TiltedDoubletTurnsAsARigidBodyAboutItsFirstVertex)
{
    auto m = doubletBehindAPlate();
    selectDoublet(*m);
    m->TolDxWert = 0.003;
    m->TolDyWert = -0.002;
    m->TolDz[3] = 0.4;
    SetzeKippung(*m, 1);
    // TolDw holds degrees, while the sine and cosine below need radians.
    const double w = std::numbers::pi / 180;
    // Distance of each vertex from the pivot, the group's first vertex: 0, 0.02 and 0.03.
    const double z[] = {0, kD1, kD1 + kD2};
    for (int k = 0; k < 3; ++k) {
        const int j = 2 + k;
        EXPECT_EQ(m->TolDw[j], 1) << j;
        // The tilt adds to the box values. For the last vertex, sin 1° × 0.03 is about 0.000524,
        // so the decentre goes from -0.002 to about -0.002524; the shift changes only by (cos 1° -
        // 1) × 0.03, about -0.0000046.
        EXPECT_NEAR(m->TolDy[j], -0.002 - std::sin(w) * z[k], 1e-17) << j;
        EXPECT_NEAR(m->TolDx[j], 0.003 + (std::cos(w) - 1) * z[k], 1e-17) << j;
    }
    EXPECT_EQ(m->TolDw[1], 0);
    EXPECT_EQ(m->TolDy[1], 0);
    EXPECT_EQ(m->TolDz[3], 0.4); // across the drawing plane nothing moves
    EXPECT_EQ(m->TolDwWert, 1);
}

TEST(Tolerances, UntiltedGroupTakesTheBoxShiftAndDecentreUnchanged)
{
    auto m = doubletBehindAPlate();
    selectDoublet(*m);
    m->TolDxWert = 0.003;
    m->TolDyWert = -0.002;
    // At tilt 0 both the sine and the cosine term vanish exactly, which is why the comparisons
    // below need no tolerance.
    SetzeKippung(*m, 0);
    for (int j = 2; j <= 4; ++j) {
        EXPECT_EQ(m->TolDx[j], 0.003) << j;
        EXPECT_EQ(m->TolDy[j], -0.002) << j;
        EXPECT_EQ(m->TolDw[j], 0) << j;
    }
}

TEST(Tolerances, SingleSurfaceTiltAndNoSelection)
{
    auto m = doubletBehindAPlate();
    selectSurface(*m, 3);
    // A leftover tilt on an unselected surface, which the next call has to clear.
    m->TolDw[1] = 7;
    SetzeKippung(*m, -0.5);
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(m->TolDw[i], i == 3 ? -0.5 : 0) << i;
    EXPECT_EQ(m->TolDx[3], 0); // a single surface turns about its own vertex

    StDefBool(*m);
    // With nothing selected the -0.5 on surface 3 is cleared too, and only the box remembers the
    // 2.
    SetzeKippung(*m, 2);
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(m->TolDw[i], 0) << i;
    EXPECT_EQ(m->TolDwWert, 2);
}

TEST(Tolerances, ANewSelectionTakesTheBoxShiftsButNotTheTilt)
{
    auto m = doubletBehindAPlate();
    m->TolDxWert = 0.1;
    m->TolDyWert = 0.2;
    m->TolDzWert = 0.3;
    m->TolDwWert = 4;
    for (int i = 0; i <= 4; ++i) m->TolDx[i] = m->TolDw[i] = 9;
    m->TolAnalyse = true;
    m->SystemGeaendert = false;
    // The arguments are the first surface and the number of further ones, here rows 2 to 4.
    ToleranzenNeuAnwenden(*m, 2, 2);
    for (int i = 0; i <= 4; ++i) {
        const bool group = i >= 2;
        EXPECT_EQ(m->TolDx[i], group ? 0.1 : 0) << i;
        EXPECT_EQ(m->TolDy[i], group ? 0.2 : 0) << i;
        EXPECT_EQ(m->TolDz[i], group ? 0.3 : 0) << i;
        // The box still holds 4, yet the old tilts are zeroed and the new group gets none.
        EXPECT_EQ(m->TolDw[i], 0) << i;
    }
    EXPECT_TRUE(m->SystemGeaendert);

    // With TolAnalyse off the arrays still follow the selection, but the system is not marked as
    // changed.
    m->TolAnalyse = false;
    m->SystemGeaendert = false;
    ToleranzenNeuAnwenden(*m, 1, 0);
    EXPECT_EQ(m->TolDx[1], 0.1);
    EXPECT_EQ(m->TolDx[2], 0);
    EXPECT_FALSE(m->SystemGeaendert);
}

TEST(Tolerances, ResetZeroesArraysAndBoxValues)
{
    auto m = doubletBehindAPlate();
    m->TolDxWert = m->TolDyWert = m->TolDzWert = m->TolDwWert = 1;
    for (int i = 0; i <= 4; ++i) m->TolDx[i] = m->TolDy[i] = m->TolDz[i] = m->TolDw[i] = 1;
    ToleranzenZuruecksetzen(*m);
    EXPECT_EQ(m->TolDxWert + m->TolDyWert + m->TolDzWert + m->TolDwWert, 0);
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(m->TolDx[i] + m->TolDy[i] + m->TolDz[i] + m->TolDw[i], 0) << i;
}

} // namespace
