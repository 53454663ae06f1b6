#include "engine/trace/ray_tracer.h"
#include "engine/trace/tilt_group.h"
#include "tests/engine/test_systems.h"
#include "tests/engine/trace_fixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <numbers>

using namespace kv;
using namespace kv::test;

namespace {

double radians(double degrees) { return degrees * std::numbers::pi / 180; }
double degrees(double radians) { return radians * 180 / std::numbers::pi; }

constexpr double kThickness = 0.05, kIndex = 1.5;

// A plane-parallel glass plate, surfaces 1 and 2, selected as the group.
std::unique_ptr<Model> plateGroup()
{
    auto m = makeSystem({air(1e12, 0), glass(1e12, kThickness, kIndex), air(1e12, 0.5)});
    prepareForTracing(*m, 1e6);
    m->SelFlaeche = 1;
    m->SelGruppeAnz = 1;
    return m;
}

// The angle inside the plate of a ray meeting it at w (radians).
double inside(double w) { return std::asin(std::sin(w) / kIndex); }

} // namespace

TEST(GroupTilt, PlateTurnsToTheStepRay)
{
    // The step ray leaves the vertex of surface 1 at w: the plate's surfaces take its angles of
    // incidence, -w and -w' (sin w' = sin w/n), and the inner distance its path d/cos w'.
    for (double step : {1.0, -1.0, 3.0}) {
        SCOPED_TRACE(step);
        auto m = plateGroup();
        m->EPfN = 0.3;
        KippeGruppe(*m, step);
        const double w = radians(step);
        EXPECT_EQ(m->EPfN, 0);
        EXPECT_EQ(m->Abstand[0], 0);
        EXPECT_NEAR(m->Winkel[1], -step, 1e-12);
        EXPECT_NEAR(m->Winkel[2], -degrees(inside(w)), 1e-12);
        EXPECT_NEAR(m->Abstand[1], kThickness / std::cos(inside(w)), 1e-15);
        EXPECT_EQ(m->Abstand[2], 0.5);
        EXPECT_EQ(m->Winkel[3], 0);
    }
}

TEST(GroupTilt, GroupBehindAnotherSurfaceKeepsTheDistanceToIt)
{
    // The plate as surfaces 2 and 3, 0.1 behind a flat surface in air: the step ray leaves that
    // surface's vertex and meets the flat front at w all the same.
    auto m = makeSystem({air(1e12, 0), air(1e12, 0.1), glass(1e12, kThickness, kIndex), air(1e12, 0.5)});
    prepareForTracing(*m, 1e6);
    m->SelFlaeche = 2;
    m->SelGruppeAnz = 1;
    KippeGruppe(*m, 1);
    const double w = radians(1);
    EXPECT_EQ(m->Winkel[1], 0);
    EXPECT_EQ(m->Abstand[1], 0.1);
    EXPECT_NEAR(m->Winkel[2], -1, 1e-12);
    EXPECT_NEAR(m->Winkel[3], -degrees(inside(w)), 1e-12);
    EXPECT_NEAR(m->Abstand[2], kThickness / std::cos(inside(w)), 1e-15);
}

TEST(GroupTilt, TwoStepsAddUp)
{
    // The tilted plate stays plane-parallel in the tracer's frames: a second step of w meets
    // it at 2w.
    auto m = plateGroup();
    KippeGruppe(*m, 2);
    KippeGruppe(*m, 2);
    const double w = radians(4);
    EXPECT_NEAR(m->Winkel[1], -4, 1e-12);
    EXPECT_NEAR(m->Winkel[2], -degrees(inside(w)), 1e-12);
    EXPECT_NEAR(m->Abstand[1], kThickness / std::cos(inside(w)), 1e-15);
}

TEST(GroupTilt, FailedRayLeavesTheGroupAsItWas)
{
    // An exit tilted beyond the critical angle: the step ray cannot leave the plate.
    auto m = makeSystem({air(1e12, 0), glass(1e12, kThickness, kIndex), air(1e12, 0.5, 60)});
    addImageRow(*m, 1e6);
    m->SelFlaeche = 1;
    m->SelGruppeAnz = 1;
    const auto winkel = m->Winkel;
    const auto abstand = m->Abstand;
    EXPECT_NO_THROW(KippeGruppe(*m, 1));
    EXPECT_EQ(m->Strahl.Status, RayStatus::Failed);
    EXPECT_EQ(m->Winkel, winkel);
    for (int i = 1; i <= m->AnzFl + 1; ++i) EXPECT_EQ(m->Abstand[i], abstand[i]) << i;
}

TEST(GroupTilt, SurfaceMetAtCosineZeroKeepsItsTilt)
{
    auto m = plateGroup();
    m->Winkel[2] = 4;
    StrahlBlock& s = m->Strahl;
    s.Status = RayStatus::Passed;
    s.FlCosI[1] = 0.8;
    s.FlSeite[1] = -1;
    s.FlCosI[2] = 0;
    s.FlSeite[2] = 1;
    s.FlWeg[2] = 0.07;
    EXPECT_NO_THROW(UebernimmKippStrahl(*m));
    EXPECT_NEAR(m->Winkel[1], -degrees(std::acos(0.8)), 1e-12);
    EXPECT_EQ(m->Winkel[2], 4);
    EXPECT_EQ(m->Abstand[1], 0.07);
}

TEST(RechneKippStrahl, TracesOnlyTheGroupsSurfaces)
{
    // A group of surface 2 alone: the ray starts at the vertex of surface 1, inside the glass,
    // and meets the exit after d/cos w. Only row 2 of the results changes.
    auto m = plateGroup();
    m->SelFlaeche = 2;
    m->SelGruppeAnz = 0;
    m->EPfN = 0.3;
    StrahlBlock& s = m->Strahl;
    for (double step : {2.0, -2.0}) {
        SCOPED_TRACE(step);
        const double w = radians(step);
        s = {.FarbNr = 3, .StrahlN = std::cos(w), .StrahlM = std::sin(w), .OPDKorr = 42};
        for (StrahlZeilen* rows : {&s.FlZ, &s.FlX, &s.FlCosI, &s.FlSeite, &s.FlWeg}) rows->fill(7);
        RechneKippStrahl(*m);
        EXPECT_EQ(m->Abstand[0], -0.3);
        EXPECT_NEAR(s.FlWeg[2], kThickness / std::cos(w), 1e-15);
        EXPECT_NEAR(s.FlX[2], kThickness * std::tan(w), 1e-15);
        EXPECT_NEAR(s.FlCosI[2], std::cos(w), 1e-15);
        EXPECT_EQ(s.FlSeite[2], step > 0 ? -1 : 1); // the ray turns further than the normal
        EXPECT_NEAR(s.Weglaenge, kIndex * kThickness / std::cos(w), 1e-14);
        EXPECT_EQ(s.OPDKorr, 42);
        for (int i : {0, 1, 3, 4})
            for (const StrahlZeilen* rows : {&s.FlZ, &s.FlX, &s.FlCosI, &s.FlSeite, &s.FlWeg})
                EXPECT_EQ((*rows)[i], 7) << i;
    }
}

TEST(RechneKippStrahl, NearObjectStartsWithTheDifferenceOfItsDistances)
{
    // Object 2 before the entrance row, seen at φ: the start value is sign(O) times the
    // distance from the object point (O, O·tan φ) to the start point less that to the pupil
    // centre. Surface 1 lies in the start plane and adds nothing.
    auto m = plateGroup();
    m->ObjWeite = -2;
    m->SelGruppeAnz = 0;
    const double o = -2, phi = 0.01, r = 0.1;
    for (double azimut : {0.0, 1.0, 3.0}) {
        SCOPED_TRACE(azimut);
        m->Strahl = ray(r, azimut, 0);
        m->Strahl.FeldWinkel = phi;
        RechneKippStrahl(*m);
        const double x = r * std::cos(azimut), y = r * std::sin(azimut);
        const double toStart = std::hypot(o, x - o * std::tan(phi), y), toCentre = std::fabs(o) / std::cos(phi);
        EXPECT_NEAR(m->Strahl.Weglaenge, -(toStart - toCentre), 1e-13);
    }
}

namespace {

// Centre of curvature of surface `row` in the drawing plane, with surface 1's vertex at the
// origin and the incoming axis along z: the axis runs from vertex to vertex and turns at each
// surface by θ - θ', sin θ' = (n/n')·sin θ in the design colour.
std::array<double, 2> centreOfCurvature(const Model& m, int row)
{
    double z = 0, x = 0, axis = 0;
    for (int i = 1;; ++i) {
        const double theta = radians(m.Winkel[i]);
        if (i == row) return {z + m.Radius[i] * std::cos(axis + theta), x + m.Radius[i] * std::sin(axis + theta)};
        axis += theta - std::asin(m.Brechz[i - 1][3] / m.Brechz[i][3] * std::sin(theta));
        z += m.Abstand[i] * std::cos(axis);
        x += m.Abstand[i] * std::sin(axis);
    }
}

// A Mangin element: front surface 1 into glass, mirror 2 on its back, return pass 3 through
// the front surface; the return distance and tilt hold stale values.
std::unique_ptr<Model> manginElement(double frontTilt, double mirrorTilt, double frontRadius)
{
    return makeSystem({air(1e12, 0), glass(frontRadius, 0.05, 1.5, frontTilt),
                       {-3, -0.04, -1.5, -1.5, -1.5, mirrorTilt}, {frontRadius, -1, -1, -1, -1, 5}});
}

struct ManginCase {
    double frontTilt, mirrorTilt, frontRadius;
};

class ManginTrim : public ::testing::TestWithParam<ManginCase> {};

} // namespace

TEST_P(ManginTrim, ReturnSurfaceIsTheFrontSurfaceMetAgain)
{
    const ManginCase c = GetParam();
    auto m = manginElement(c.frontTilt, c.mirrorTilt, c.frontRadius);
    TrimMangin(*m);
    const auto front = centreOfCurvature(*m, 1), back = centreOfCurvature(*m, 3);
    EXPECT_NEAR(back[0], front[0], 1e-12);
    EXPECT_NEAR(back[1], front[1], 1e-12);
    EXPECT_LT(m->Abstand[2], 0);
}

INSTANTIATE_TEST_SUITE_P(TiltGroup, ManginTrim,
                         ::testing::Values(ManginCase{0, 0, 1.5}, ManginCase{1, 0, 1.5}, ManginCase{0, 1, 1.5},
                                           ManginCase{1, 1, -1.5}, ManginCase{-1, 0.5, 3}, ManginCase{3, -2, 1.5}));

TEST(TrimMangin, UntiltedElementReturnsAlongItsOwnThickness)
{
    auto m = manginElement(0, 0, 1.5);
    TrimMangin(*m);
    EXPECT_EQ(m->Abstand[2], -0.05);
    EXPECT_EQ(m->Winkel[3], 0);
}

TEST(TrimMangin, LeavesWhatIsNoSlightlyTiltedManginMirror)
{
    struct Case {
        const char* name;
        std::unique_ptr<Model> m;
    };
    auto tooFew = manginElement(1, 1, 1.5);
    tooFew->AnzFl = 2;
    auto inAir = makeSystem({air(1e12, 0), air(1e12, 0.05, 1), {-3, -0.04, -1, -1, -1, 1}, {1e12, -1, -1, -1, -1, 5}});
    auto tilted10 = manginElement(1, 10, 1.5);
    auto tiltedMinus10 = manginElement(1, -10, 1.5);
    auto noMirror = makeSystem({air(1e12, 0), glass(1.5, 0.05, 1.5, 1), glass(-3, 0.04, 1.6, 1), air(1.5, 1, 5)});
    Case cases[] = {{"fewer than three surfaces", std::move(tooFew)},
                    {"mirror in air", std::move(inAir)},
                    {"tilted by 10°", std::move(tilted10)},
                    {"tilted by -10°", std::move(tiltedMinus10)},
                    {"no mirror", std::move(noMirror)}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto abstand = c.m->Abstand;
        const auto winkel = c.m->Winkel;
        TrimMangin(*c.m);
        EXPECT_EQ(c.m->Abstand, abstand);
        EXPECT_EQ(c.m->Winkel, winkel);
    }
}

TEST(TrimMangin, MirrorAtAnArcsineBeyondOneIsLeftAndTheNextIsTrimmed)
{
    // Element A (surfaces 1 to 3): a steep front of radius -0.02 over 0.05 of glass and a mirror
    // tilted by 9° put sin b·q/R = sin 18°·0.07/(-0.02) beyond -1. Element B (4 to 6), light
    // running backwards, untilted: its return distance becomes -Abstand[4].
    auto m = makeSystem({air(1e12, 0),
                         glass(-0.02, 0.05, 1.5),
                         {-3, -0.06, -1.5, -1.5, -1.5, 9},
                         {-0.02, -0.5, -1, -1, -1, 2},
                         {1.5, -0.05, -1.5, -1.5, -1.5},
                         glass(3, 0.07, 1.5),
                         {1.5, 1, 1, 1, 1, 3}});
    EXPECT_NO_THROW(TrimMangin(*m));
    EXPECT_EQ(m->Abstand[2], -0.06);
    EXPECT_EQ(m->Winkel[3], 2);
    EXPECT_EQ(m->Abstand[5], 0.05);
    EXPECT_EQ(m->Winkel[6], 0);
}

TEST(TrimMangin, FrontRefractionBeyondOneLeavesTheMirror)
{
    // The front surface 2 leads from glass of 1.8 into 1.5 at 70°: sin 70°·1.8/1.5 > 1.
    auto m = makeSystem({air(1e12, 0), glass(1e12, 0.01, 1.8), glass(1.5, 0.05, 1.5, 70),
                         {-3, -0.06, -1.5, -1.5, -1.5}, {1.5, -1, -1.8, -1.8, -1.8, 2}});
    const auto abstand = m->Abstand;
    const auto winkel = m->Winkel;
    EXPECT_NO_THROW(TrimMangin(*m));
    EXPECT_EQ(m->Abstand, abstand);
    EXPECT_EQ(m->Winkel, winkel);
}
