#include "engine/base/errors.h"
#include "engine/initialize.h"
#include "engine/base/parallel.h"
#include "engine/optics/paraxial.h"
#include "engine/trace/ray_tracer.h"
#include "tests/engine/test_systems.h"
#include "tests/engine/trace_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

using namespace kv;
using namespace kv::test;

namespace {

constexpr double pi = std::numbers::pi;
double radians(double degrees) { return degrees * pi / 180; }

StrahlBlock withField(StrahlBlock s, int feld)
{
    s.FeldNr = static_cast<std::uint8_t>(feld);
    return s;
}

StrahlBlock traced(const Model& m, StrahlBlock s)
{
    const TraceSetup setup(m);
    RechneStrahl(m, setup, s);
    return s;
}

// Every output of the ray and every result row of surfaces 1..AnzFl+1 is a finite number.
void expectFiniteOutputs(const Model& m, const StrahlBlock& s)
{
    for (double v : {s.StrahlX, s.StrahlY, s.StrahlZ, s.StrahlN, s.StrahlM, s.StrahlL, s.Weglaenge, s.OPDKorr})
        EXPECT_TRUE(std::isfinite(v));
    for (int i = 1; i <= m.AnzFl + 1; ++i)
        for (double v : {s.FlZ[i], s.FlX[i], s.FlCosI[i], s.FlSeite[i], s.FlWeg[i]}) EXPECT_TRUE(std::isfinite(v)) << i;
}

// The default concave mirror (R = -2, focus 1 in front of it, stop at the mirror) with clear
// apertures wide enough for heights up to 1.
class DefaultMirror : public ::testing::Test {
protected:
    void SetUp() override
    {
        Initialize(*m);
        prepareForTracing(*m, 20);
    }
    std::unique_ptr<Model> m = std::make_unique<Model>();
};

// Heights across the mirror, through the series form of the intersection (up to about 0.063)
// and the root form beyond.
const double kHeights[] = {0.01, 0.05, 0.2, 0.5, 1.0};

} // namespace

TEST_F(DefaultMirror, ParaboloidBringsEveryRayToTheFocusWithEqualPath)
{
    // Sag h²/4, normal (2, h)/√(4+h²): the reflected ray (N, M) = (4-h², 4h)/(4+h²) meets the
    // focus after a path of 1 from the vertex plane. The object at 1e12 adds h²/2e12.
    m->Deform[1] = -1;
    for (double h : kHeights) {
        for (double azimut : {0.0, 2.0}) {
            SCOPED_TRACE(::testing::Message() << "h " << h << " azimuth " << azimut);
            const StrahlBlock s = traced(*m, ray(h, azimut));
            EXPECT_EQ(s.Status, RayStatus::Passed);
            EXPECT_FALSE(s.Blockiert);
            EXPECT_NEAR(s.StrahlX, 0, 1e-14);
            EXPECT_NEAR(s.StrahlY, 0, 1e-14);
            EXPECT_NEAR(s.Weglaenge, 1 + h * h / 2e12, 1e-14);
            const double q = 4 + h * h;
            EXPECT_NEAR(s.StrahlN, (4 - h * h) / q, 1e-15);
            EXPECT_NEAR(s.StrahlM, 4 * h * std::cos(azimut) / q, 1e-15);
            EXPECT_NEAR(s.StrahlL, 4 * h * std::sin(azimut) / q, 1e-15);
            EXPECT_NEAR(s.FlZ[1], -h * h / 4, 1e-15);
            EXPECT_NEAR(s.FlWeg[1], -h * h / 4, 1e-15);
            // Behind the mirror the distance and the index are negative: t < 0, t·n > 0.
            EXPECT_NEAR(s.FlWeg[2], -q / 4, 1e-14);
            EXPECT_NEAR(s.FlCosI[1], 2 / std::sqrt(q), 1e-15);
        }
    }
}

TEST_F(DefaultMirror, SphereReflectsAsTheClosedForm)
{
    // Incidence θ with sin θ = h/2 at the point of sag s = 2(1 - cos θ); the ray leaves at 2θ
    // to the axis and meets the focal plane, 1 - s further on, at h - (1 - s)·tan 2θ. The series
    // form of the intersection is good to about 1e-10 at the largest height that takes it.
    for (double h : kHeights) {
        SCOPED_TRACE(h);
        const double theta = std::asin(h / 2);
        const double sag = 2 * (1 - std::cos(theta));
        const StrahlBlock s = traced(*m, ray(h, 0));
        EXPECT_EQ(s.Status, RayStatus::Passed);
        EXPECT_NEAR(s.FlZ[1], -sag, 1e-10);
        EXPECT_NEAR(s.FlCosI[1], std::cos(theta), 1e-10);
        EXPECT_NEAR(s.StrahlN, std::cos(2 * theta), 1e-10);
        EXPECT_NEAR(s.StrahlM, std::sin(2 * theta), 1e-10);
        EXPECT_NEAR(s.StrahlX, h - (1 - sag) * std::tan(2 * theta), 1e-10);
        EXPECT_NEAR(s.Weglaenge, -sag + (1 - sag) / std::cos(2 * theta), 1e-10);
    }
}

TEST_F(DefaultMirror, ConicsReflectAtTheirSagAndNormal)
{
    // z²K - 2Rz + h² = 0 with K = 1 + Deform: hyperboloid (K < 0, where Q = 1 + Deform·N² < 0
    // picks the other root), prolate and oblate ellipsoids. A ray parallel to the axis reflects
    // about the normal (1, -z')/√(1 + z'²), z' = h/(R - K z).
    for (double deform : {-3.0, -0.5, 2.0}) {
        for (double h : {0.05, 0.3, 0.8}) {
            SCOPED_TRACE(::testing::Message() << "Deform " << deform << " h " << h);
            m->Deform[1] = deform;
            const double k = 1 + deform, r = -2;
            const double z = (r + std::sqrt(r * r - k * h * h)) / k;
            const double slope = h / (r - k * z), norm = std::sqrt(1 + slope * slope);
            const double nz = 1 / norm, nx = -slope / norm;
            const StrahlBlock s = traced(*m, ray(h, 0));
            EXPECT_EQ(s.Status, RayStatus::Passed);
            EXPECT_NEAR(s.FlZ[1], z, 1e-10);
            EXPECT_NEAR(s.StrahlN, 2 * nz * nz - 1, 1e-10);
            EXPECT_NEAR(s.StrahlM, 2 * nz * nx, 1e-10);
        }
    }
}

TEST_F(DefaultMirror, TorusHasTheSectionRadiusAcrossTheDrawingPlane)
{
    // Asph4 = 1/2 on R = -2 makes the section across the drawing plane of radius
    // R/(1 - Asph4) = -4: sag h²/(2·(-4)) and focus 2 for a ray in y, while a ray in x still
    // meets R and its focus 1 on the image plane. Asph4 = 1 gives a cylinder: flat across.
    constexpr double h = 1e-3;
    struct Case {
        double asph4, sagY, imageY;
    };
    for (const Case& c : {Case{0.5, -h * h / 8, h / 2}, Case{1, 0, h}}) {
        SCOPED_TRACE(c.asph4);
        m->Asph4[1] = c.asph4;
        const StrahlBlock inY = traced(*m, ray(h, pi / 2));
        EXPECT_EQ(inY.Status, RayStatus::Passed);
        EXPECT_NEAR(inY.FlZ[1], c.sagY, 1e-12);
        EXPECT_NEAR(inY.StrahlY, c.imageY, 1e-9);
        const StrahlBlock inX = traced(*m, ray(h, 0));
        EXPECT_NEAR(inX.FlZ[1], -h * h / 4, 1e-12);
        EXPECT_NEAR(inX.StrahlX, 0, 1e-9);
    }
}

TEST_F(DefaultMirror, ImageSurfaceIgnoresAsphericColumnsLeftFromALongerSystem)
{
    const StrahlBlock plain = traced(*m, ray(0.04, 0.5));
    for (auto* column : {&m->Asph1, &m->Asph4}) {
        (*column)[2] = 0.5;
        const StrahlBlock stale = traced(*m, ray(0.04, 0.5));
        EXPECT_EQ(stale.StrahlX, plain.StrahlX);
        EXPECT_EQ(stale.StrahlY, plain.StrahlY);
        EXPECT_EQ(stale.Weglaenge, plain.Weglaenge);
        (*column)[2] = 0;
    }
}

TEST_F(DefaultMirror, PathCorrectionIsTakenFromTheRaysFieldAndColour)
{
    // OPDKorr = BildRichtung·((M - sin(β - arcsin(x/RB)))·dx + (y/RB + L)·dy), with dx, dy the
    // offsets from HauptX/HauptY of the ray's field in wavelengths of its colour; here on a
    // tilted image sphere.
    m->Radius[2] = -1.5;
    m->Winkel[2] = 2;
    m->HauptX = {0, 0.001, -0.002};
    m->HauptY = {0, 0.0005, 0.001};
    for (int farbe = 1; farbe <= 3; ++farbe) {
        for (int feld = 0; feld <= 2; ++feld) {
            SCOPED_TRACE(::testing::Message() << "colour " << farbe << " field " << feld);
            const StrahlBlock s = traced(*m, withField(ray(0.03, 0.8, radians(0.3), farbe), feld));
            const double perLength = m->Brennweite / (m->Lambda[farbe - 1] / 1000);
            const double dx = (s.StrahlX - m->HauptX[feld]) * perLength;
            const double dy = (s.StrahlY - m->HauptY[feld]) * perLength;
            const double expected =
                m->BildRichtung * ((s.StrahlM - std::sin(radians(2) - std::asin(s.StrahlX / -1.5))) * dx +
                                   (s.StrahlY / -1.5 + s.StrahlL) * dy);
            EXPECT_NEAR(s.OPDKorr, expected, 1e-12 * std::fabs(expected));
            EXPECT_GT(std::fabs(expected), 1);
        }
    }
}

TEST_F(DefaultMirror, NoArgumentFormTracesTheModelsBlockFromTheEntrancePupil)
{
    m->EPf = 0.25; // the pupil a quarter focal length behind the mirror's vertex plane
    m->Abstand[0] = 7;
    m->Strahl = ray(0.03, 0.4, radians(0.5));
    RechneStrahl(*m);
    EXPECT_EQ(m->Abstand[0], -0.25);
    const StrahlBlock s = traced(*m, ray(0.03, 0.4, radians(0.5)));
    EXPECT_EQ(m->Strahl.StrahlX, s.StrahlX);
    EXPECT_EQ(m->Strahl.StrahlY, s.StrahlY);
    EXPECT_EQ(m->Strahl.Weglaenge, s.Weglaenge);
    EXPECT_EQ(m->Strahl.OPDKorr, s.OPDKorr);
    // The ray starts 0.25 before the vertex: its first path parameter is about -0.25.
    EXPECT_NEAR(m->Strahl.FlWeg[1], -0.25, 1e-3);
}

TEST_F(DefaultMirror, PositionTolerancesMoveOnlyTheirOwnSurface)
{
    // A decentre δ of the mirror: the trace at r is the undecentred trace at r - δ moved by δ.
    constexpr double delta = 0.01, r = 0.03;
    const StrahlBlock plain = traced(*m, ray(r - delta, 0));
    m->TolDy[1] = delta;
    const StrahlBlock moved = traced(*m, ray(r, 0));
    EXPECT_NEAR(moved.FlX[1], plain.FlX[1] + delta, 1e-15);
    EXPECT_NEAR(moved.StrahlX, plain.StrahlX + delta, 1e-15);
    EXPECT_DOUBLE_EQ(moved.FlZ[1], plain.FlZ[1]);
    EXPECT_DOUBLE_EQ(moved.StrahlM, plain.StrahlM);
    EXPECT_NEAR(moved.Weglaenge, plain.Weglaenge, 1e-15);

    m->TolDy[1] = 0;
    m->TolDz[1] = delta;
    const StrahlBlock movedY = traced(*m, ray(r, pi / 2));
    EXPECT_NEAR(movedY.StrahlY, plain.StrahlX + delta, 1e-15);
    EXPECT_NEAR(movedY.StrahlL, plain.StrahlM, 1e-15);

    // An axial shift ε of the paraboloid leaves the image plane at its nominal place, ε short
    // of the focus: the ray crosses the axis and goes on by ε/N.
    constexpr double eps = 0.002, h = 0.3;
    m->TolDz[1] = 0;
    m->TolDx[1] = eps;
    m->Deform[1] = -1;
    const StrahlBlock axial = traced(*m, ray(0, 0));
    EXPECT_NEAR(axial.FlZ[1], eps, 1e-16);
    EXPECT_NEAR(axial.Weglaenge, 1 + 2 * eps, 1e-15);
    const StrahlBlock shifted = traced(*m, ray(h, 0));
    const double n = (4 - h * h) / (4 + h * h);
    EXPECT_NEAR(shifted.StrahlX, -eps * 4 * h / (4 - h * h), 1e-15);
    EXPECT_NEAR(shifted.Weglaenge, 1 + h * h / 2e12 + eps + eps / n, 1e-15);
    EXPECT_NEAR(shifted.FlZ[2], 0, 1e-15); // on the image plane, measured from its nominal vertex

    // A tilt tolerance is subtracted from the design tilt.
    m->TolDx[1] = 0;
    m->TolDw[1] = 0.3;
    const StrahlBlock tilted = traced(*m, ray(h, 0.7));
    m->TolDw[1] = 0;
    m->Winkel[1] = -0.3;
    const StrahlBlock designTilt = traced(*m, ray(h, 0.7));
    EXPECT_EQ(tilted.StrahlX, designTilt.StrahlX);
    EXPECT_EQ(tilted.StrahlY, designTilt.StrahlY);
    EXPECT_EQ(tilted.Weglaenge, designTilt.Weglaenge);
}

namespace {

struct TiltCase {
    double tilt;   // degrees
    double nAfter; // 1.5: refracting into glass, -1: a flat mirror
    bool gruppe;
};

class TiltPlane : public ::testing::TestWithParam<TiltCase> {};

} // namespace

TEST_P(TiltPlane, FlatSurfaceScalesTheBeamOnlyInItsTiltPlane)
{
    // A parallel beam through a flat surface tilted by θ leaves parallel to the turned axis,
    // its width in the tilt plane scaled by cos θ'/cos θ (sin θ' = sin θ/n'), across it
    // unchanged; a flat mirror keeps both. Without Gruppe the tilt plane is the drawing plane
    // (x), with it the plane across (y). Every ray keeps the axial ray's optical path. The flat
    // surfaces are spheres of radius 1e12, which bend a ray at 0.04 by some 1e-13.
    const TiltCase c = GetParam();
    const double d = 0.5 * c.nAfter / std::fabs(c.nAfter);
    auto m = makeSystem({air(1e12, 0), {1e12, d, c.nAfter, c.nAfter, c.nAfter, c.tilt}});
    m->Gruppe[1] = c.gruppe;
    m->Grenz[1] = 0.5; // an afocal system: a limit below 1 scales with FRel like the f-number
    m->EPf = -0.2;     // the surface 0.2 behind the entrance pupil
    prepareForTracing(*m, 1e6);
    const double theta = radians(c.tilt), thetaAfter = std::asin(std::sin(theta) / c.nAfter);
    const double h = 0.04, scaled = h * std::cos(thetaAfter) / std::cos(theta);

    const StrahlBlock axial = traced(*m, ray(0, 0));
    const StrahlBlock inX = traced(*m, ray(h, 0));
    const StrahlBlock inY = traced(*m, ray(h, pi / 2));
    EXPECT_NEAR(inX.StrahlX, c.gruppe ? h : scaled, 1e-12);
    EXPECT_NEAR(inX.StrahlY, 0, 1e-12);
    EXPECT_NEAR(inY.StrahlY, c.gruppe ? scaled : h, 1e-12);
    EXPECT_NEAR(inY.StrahlX, 0, 1e-12);
    for (const StrahlBlock* s : {&axial, &inX, &inY}) {
        EXPECT_EQ(s->Status, RayStatus::Passed);
        EXPECT_NEAR(s->StrahlN, 1, 1e-12);
        EXPECT_NEAR(s->StrahlM, 0, 1e-12);
        EXPECT_NEAR(s->StrahlL, 0, 1e-12);
        EXPECT_NEAR(s->Weglaenge, axial.Weglaenge, 1e-13);
    }
    EXPECT_NEAR(axial.Weglaenge, 0.2 + 0.5 * std::fabs(c.nAfter), 1e-13);
}

INSTANTIATE_TEST_SUITE_P(RayTracer, TiltPlane,
                         ::testing::Values(TiltCase{5, 1.5, false}, TiltCase{20, 1.5, false},
                                           TiltCase{-30, 1.5, false}, TiltCase{5, 1.5, true},
                                           TiltCase{-30, 1.5, true}, TiltCase{45, -1, false},
                                           TiltCase{-12, -1, true}));

TEST(RayTracer, CentredSystemIsRotationallySymmetric)
{
    auto m = asphericDoublet();
    for (double h : {0.0, 0.02, 0.05}) {
        for (double w : {0.0, radians(0.7)}) {
            for (int farbe = 1; farbe <= 3; ++farbe) {
                SCOPED_TRACE(::testing::Message() << "h " << h << " w " << w << " colour " << farbe);
                const StrahlBlock x = traced(*m, ray(h, 0, w, farbe));
                const StrahlBlock y = traced(*m, ray(h, pi / 2, w, farbe));
                EXPECT_EQ(x.Status, RayStatus::Passed);
                EXPECT_NEAR(y.StrahlY, x.StrahlX, 1e-15);
                EXPECT_NEAR(y.StrahlX, x.StrahlY, 1e-15);
                EXPECT_NEAR(y.StrahlL, x.StrahlM, 1e-15);
                EXPECT_NEAR(y.StrahlM, x.StrahlL, 1e-15);
                EXPECT_NEAR(y.StrahlN, x.StrahlN, 1e-15);
                EXPECT_NEAR(y.Weglaenge, x.Weglaenge, 1e-15);
                EXPECT_NEAR(y.OPDKorr, x.OPDKorr, 1e-9);
            }
        }
    }
    const StrahlBlock axial = traced(*m, ray(0, 0));
    for (int i = 1; i <= m->AnzFl + 1; ++i) {
        EXPECT_EQ(axial.FlX[i], 0) << i;
        EXPECT_NEAR(axial.FlCosI[i], 1, 1e-15) << i;
    }
}

namespace {

// Sag and slope of a conic with polynomial terms, from z² K - 2 R z + h² = 0.
struct AsphereProfile {
    double r, k, a1, a2, a3, a4;
    double conic(double h) const { return (r - std::copysign(std::sqrt(r * r - k * h * h), r)) / k; }
    double sag(double h) const
    {
        const double h2 = h * h;
        return conic(h) + a1 * h2 + a2 * h2 * h2 + a3 * h2 * h2 * h2 + a4 * h2 * h2 * h2 * h2;
    }
    double slope(double h) const
    {
        return h / (r - k * conic(h)) + 2 * a1 * h + 4 * a2 * h * h * h + 6 * a3 * std::pow(h, 5) +
               8 * a4 * std::pow(h, 7);
    }
};

} // namespace

TEST(RayTracer, AsphericIntersectionLiesOnTheRayAndOnTheSag)
{
    // Refraction into glass at an aspheric conic, 0.1 behind the entrance pupil, for oblique
    // rays in the drawing plane: the point lies on the incoming ray and on the sag, and the
    // new direction is Snell's law with the normal (1, -S')/√(1 + S'²).
    const AsphereProfile p{0.8, 0.5, 0.1, -0.3, 0.5, 2};
    auto m = makeSystem({air(1e12, 0), glass(p.r, 0.5, 1.5)});
    m->Deform[1] = p.k - 1;
    m->Asph1[1] = p.a1;
    m->Asph2[1] = p.a2;
    m->Asph3[1] = p.a3;
    m->Asph4[1] = p.a4;
    m->EPf = -0.1;
    prepareForTracing(*m, 1e6);
    const double w = radians(3);
    for (double h : {0.05, 0.15, 0.3}) {
        SCOPED_TRACE(h);
        const StrahlBlock s = traced(*m, ray(h, 0, w));
        ASSERT_EQ(s.Status, RayStatus::Passed);
        const double t = s.FlWeg[1], x = s.FlX[1], z = s.FlZ[1];
        EXPECT_NEAR(x, h + t * std::sin(w), 1e-15);
        EXPECT_NEAR(z, -0.1 + t * std::cos(w), 1e-10);
        EXPECT_NEAR(z, p.sag(x), 1e-14);

        const double slope = p.slope(x), norm = std::sqrt(1 + slope * slope);
        const double nz = 1 / norm, nx = -slope / norm;
        const double cosI = nz * std::cos(w) + nx * std::sin(w), mu = 1 / 1.5;
        const double g = -mu * cosI + std::sqrt(1 - mu * mu * (1 - cosI * cosI));
        EXPECT_NEAR(s.FlCosI[1], cosI, 1e-12);
        EXPECT_NEAR(s.StrahlN, g * nz + mu * std::cos(w), 1e-12);
        EXPECT_NEAR(s.StrahlM, g * nx + mu * std::sin(w), 1e-12);
    }
}

TEST(RayTracer, AsphereNearTheAxisFocusesWithTheParaxialCurvature)
{
    // The paraxial computation gives a surface the curvature c = 1/R + 2·Asph1: a mirror of
    // R = -2 with Asph1 = -1/8 has c = -3/4 and its focus 2/3 in front of it; a flat-based
    // surface with Asph1 = 1/4 into glass of 1.5 has c = 1/2 and the focus n'/((n'-1)c) = 6
    // behind it. A ray at 1e-4 crosses the axis there to third order.
    struct Case {
        double radius, asph1, n, focus;
    };
    for (const Case& c : {Case{-2, -0.125, -1, -2.0 / 3}, Case{1e12, 0.25, 1.5, 6}}) {
        SCOPED_TRACE(c.radius);
        auto m = makeSystem({air(1e12, 0), {c.radius, 1, c.n, c.n, c.n}});
        m->Asph1[1] = c.asph1;
        RechneParaxial(*m);
        EXPECT_NEAR(m->SchnittweiteParax, c.focus, 1e-9);
        m->Abstand[1] = m->SchnittweiteParax;
        prepareForTracing(*m, 1e6);
        const StrahlBlock s = traced(*m, ray(1e-4, 0));
        EXPECT_EQ(s.Status, RayStatus::Passed);
        EXPECT_NEAR(s.StrahlX, 0, 1e-11);
    }
}

TEST(RayTracer, CorrectorNeutralZoneConverges)
{
    // A corrector profile A1·h² + A2·h⁴ on a flat base is level at h0 = √(-A1/2A2): the ray
    // there meets the surface at its sag and passes undeviated.
    constexpr double h0 = 0.05, a2 = 1, a1 = -2 * a2 * h0 * h0;
    auto m = makeSystem({air(1e12, 0), glass(1e12, 0.5, 1.5)});
    m->Asph1[1] = a1;
    m->Asph2[1] = a2;
    prepareForTracing(*m, 1e6);
    for (double h : {0.02, 0.04, h0, 0.06}) {
        SCOPED_TRACE(h);
        const StrahlBlock s = traced(*m, ray(h, 0));
        ASSERT_EQ(s.Status, RayStatus::Passed);
        EXPECT_NEAR(s.FlZ[1], a1 * h * h + a2 * h * h * h * h, 1e-14); // the base adds h²/2e12
    }
    const StrahlBlock level = traced(*m, ray(h0, 0));
    EXPECT_NEAR(level.StrahlM, 0, 1e-12);
    EXPECT_NEAR(level.StrahlX, h0, 1e-12);
}

namespace {

struct FailureCase {
    const char* name;
    std::unique_ptr<Model> (*system)();
    StrahlBlock failing;
    std::optional<StrahlBlock> passing; // a ray of the same system that gets through
    int surface;                        // where the failing ray ends
};

StrahlBlock withColour(StrahlBlock s, int farbe)
{
    s.FarbNr = static_cast<std::uint8_t>(farbe);
    return s;
}

class FailedRay : public ::testing::TestWithParam<int> {};

const FailureCase& failureCase(int k)
{
    static const FailureCase cases[] = {
        {"ray beyond a steep sphere", steepLens, ray(0.15, 0), ray(0.05, 0), 1},
        {"total internal reflection", hemisphere, ray(0.25, 0), ray(0.15, 0), 2},
        {"axis reflected inside", tiltedExit, ray(0, 0), std::nullopt, 2},
        {"aspheric iteration not converged", stallingAsphere, ray(0.5, 0), ray(0.1, 0), 1},
        {"colour 0", hemisphere, withColour(ray(0.1, 0), 0), ray(0.1, 0), 1},
        {"colour 4", hemisphere, withColour(ray(0.1, 0), 4), ray(0.1, 0), 1},
        {"field 3", hemisphere, withField(ray(0.1, 0), 3), ray(0.1, 0), 1},
    };
    return cases[k];
}

} // namespace

TEST_P(FailedRay, EndsFiniteAndFailedKeepingItsLastValidPoint)
{
    const FailureCase& c = failureCase(GetParam());
    SCOPED_TRACE(c.name);
    auto m = c.system();
    StrahlBlock s = c.failing;
    const TraceSetup setup(*m);
    EXPECT_NO_THROW(RechneStrahl(*m, setup, s));
    EXPECT_EQ(s.Status, RayStatus::Failed);
    EXPECT_TRUE(s.Blockiert);
    expectFiniteOutputs(*m, s);
    EXPECT_EQ(s.OPDKorr, 0);
    const double lastZ = c.surface == 1 ? 0 : s.FlZ[c.surface - 1];
    const double lastX = c.surface == 1 ? c.failing.PupillenRadius : s.FlX[c.surface - 1];
    for (int i = c.surface; i <= m->AnzFl + 1; ++i) {
        EXPECT_EQ(s.FlZ[i], lastZ) << i;
        EXPECT_EQ(s.FlX[i], lastX) << i;
        EXPECT_EQ(s.FlCosI[i], 1) << i;
        EXPECT_EQ(s.FlWeg[i], 0) << i;
    }
    EXPECT_EQ(s.StrahlX, lastX);
    EXPECT_EQ(s.StrahlZ, lastZ);

    if (c.passing) {
        StrahlBlock p = *c.passing;
        RechneStrahl(*m, setup, p);
        EXPECT_EQ(p.Status, RayStatus::Passed);
    }
}

INSTANTIATE_TEST_SUITE_P(RayTracer, FailedRay, ::testing::Range(0, 7));

namespace {

// A flat dummy surface in air 0.5 before the default mirror: it carries the aperture under test.
std::unique_ptr<Model> apertureBeforeMirror(const std::string& medium, double grenz)
{
    auto m = makeSystem({air(1e12, 0), air(1e12, 0.5), {-2, -1, -1, -1, -1}});
    m->Medium[1] = medium;
    m->Grenz[1] = grenz;
    prepareForTracing(*m, 20);
    m->HoehenFaktor[1] = 1;
    return m;
}

struct ApertureCase {
    const char* medium;
    double grenz, tolDy;
    double height, azimut;
    bool stopped;
};

class Aperture : public ::testing::TestWithParam<ApertureCase> {};

} // namespace

TEST_P(Aperture, StopsTheRayAndTracesItOnToTheImage)
{
    // The marginal height at f/10 is 0.05. An ordinary surface passes 1.01 times the layout's
    // height (Grenz >= 1) or Grenz·FRel times it; a stop passes, an obstruction stops, up to
    // Grenz times the marginal height from its decentred centre.
    const ApertureCase c = GetParam();
    auto m = apertureBeforeMirror(c.medium, c.grenz);
    m->TolDy[1] = c.tolDy;
    const StrahlBlock s = traced(*m, ray(c.height, c.azimut));
    EXPECT_EQ(s.Status, c.stopped ? RayStatus::Stopped : RayStatus::Passed);
    EXPECT_EQ(s.Blockiert, c.stopped);

    auto open = apertureBeforeMirror("Luft", c.grenz);
    open->TolDy[1] = c.tolDy;
    open->HoehenFaktor[1] = 1e6;
    const StrahlBlock free = traced(*open, ray(c.height, c.azimut));
    EXPECT_EQ(free.Status, RayStatus::Passed);
    EXPECT_EQ(s.StrahlX, free.StrahlX);
    EXPECT_EQ(s.Weglaenge, free.Weglaenge);
    EXPECT_EQ(s.FlX[2], free.FlX[2]);
}

INSTANTIATE_TEST_SUITE_P(
    RayTracer, Aperture,
    ::testing::Values(ApertureCase{"Luft", 1.05, 0, 0.05, 0, false}, ApertureCase{"Luft", 1.05, 0, 0.051, 0, true},
                      ApertureCase{"Luft", 0.5, 0, 0.024, 0, false}, ApertureCase{"Luft", 0.5, 0, 0.026, 0, true},
                      ApertureCase{"Blende", 0.5, 0, 0.024, 0, false}, ApertureCase{"Blende", 0.5, 0, 0.026, 0, true},
                      ApertureCase{"Blende", 0.5, 0.01, 0.03, 0, false},
                      ApertureCase{"Blende", 0.5, 0.01, 0.02, pi, true},
                      ApertureCase{"Luft/Obstr", 0.3, 0, 0.014, 0, true},
                      ApertureCase{"Luft/Obstr", 0.3, 0, 0.016, 0, false},
                      ApertureCase{"Schatten", 0.3, 0, 0.014, 1, true},
                      // a stop that is also an obstruction passes nothing off its rim
                      ApertureCase{"Blende/Obstr", 0.5, 0, 0.01, 0, true},
                      ApertureCase{"Blende/Obstr", 0.5, 0, 0.04, 0, true},
                      // the keywords are case-sensitive: an ordinary surface measures from the axis
                      ApertureCase{"blende", 0.5, 0.01, 0.03, 0, true}));

TEST(RayTracer, ImageSurfaceNeverStopsAndBlockiertIsOnlyEverSet)
{
    auto m = apertureBeforeMirror("Luft", 1.05);
    m->Medium[3] = "Blende";
    m->Grenz[3] = 0;
    StrahlBlock s = ray(0.04, 0);
    s.Blockiert = true; // left from an earlier ray: the tracer does not clear it
    const StrahlBlock t = traced(*m, s);
    EXPECT_EQ(t.Status, RayStatus::Passed);
    EXPECT_TRUE(t.Blockiert);
}

namespace {

struct RayResult {
    double x, y, z, n, m, l, weg, opd;
    RayStatus status;
    bool operator==(const RayResult&) const = default;
};

} // namespace

TEST(RayTracer, ManyThreadsGiveExactlyTheSingleThreadResults)
{
    auto m = asphericDoublet();
    m->Winkel[2] = 0.2;
    m->TolDz[3] = 0.001;
    m->HauptX[2] = 0.017;
    const TraceSetup setup(*m);
    constexpr int zones = 24, azimuths = 72;
    const std::size_t count = 2 * 3 * zones * azimuths;
    const auto rayOf = [&](std::size_t k) {
        const int a = static_cast<int>(k % azimuths), z = static_cast<int>(k / azimuths % zones);
        const int farbe = static_cast<int>(k / (azimuths * zones) % 3) + 1, feld = static_cast<int>(k / (azimuths * zones * 3)) + 1;
        StrahlBlock s = ray(0.05 * std::sqrt(z / (zones - 1.0)), 2 * pi * a / azimuths, 0, farbe);
        s.FeldNr = static_cast<std::uint8_t>(feld);
        s.StrahlN = std::cos(radians(feld - 1.0));
        s.StrahlM = std::sin(radians(feld - 1.0));
        s.StrahlL = 0;
        return s;
    };
    const auto traceBlock = [&](std::vector<RayResult>& out, std::size_t begin, std::size_t end) {
        StrahlBlock s;
        for (std::size_t k = begin; k < end; ++k) {
            s = rayOf(k);
            RechneStrahl(*m, setup, s);
            out[k] = {s.StrahlX, s.StrahlY, s.StrahlZ, s.StrahlN, s.StrahlM, s.StrahlL, s.Weglaenge, s.OPDKorr, s.Status};
        }
    };
    std::vector<RayResult> single(count), many(count);
    traceBlock(single, 0, count);
    parallelFor(count, 7, [&](std::size_t, std::size_t begin, std::size_t end) { traceBlock(many, begin, end); });
    std::size_t passed = 0;
    for (std::size_t k = 0; k < count; ++k) {
        ASSERT_EQ(single[k], many[k]) << k;
        passed += single[k].status == RayStatus::Passed;
    }
    EXPECT_EQ(passed, count);
}

TEST(RayTracer, SetupRefusesASystemItCannotTrace)
{
    auto m = makeSystem({air(1e12, 0), glass(0.5, 0.1, 1.5), air(-0.5, 1)});
    prepareForTracing(*m, 1);
    m->Radius[2] = 0;
    EXPECT_THROW(TraceSetup{*m}, MathError);
    m->Radius[2] = -0.5;
    m->OeffZahl = 0;
    EXPECT_THROW(TraceSetup{*m}, MathError);
}
