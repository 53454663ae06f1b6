#include "engine/base/errors.h"
#include "engine/optics/paraxial.h"
#include "tests/engine/test_systems.h"

#include <gtest/gtest.h>

using namespace kv;
using namespace kv::test;

namespace {

struct Sums {
    float oeffn, koma, astig, kruemm, verz;
};

void expectSums(const Model& m, const Sums& s)
{
    EXPECT_FLOAT_EQ(m.SeidelOeffn, s.oeffn);
    EXPECT_FLOAT_EQ(m.SeidelKoma, s.koma);
    EXPECT_FLOAT_EQ(m.SeidelAstig, s.astig);
    EXPECT_FLOAT_EQ(m.SeidelKruemm, s.kruemm);
    // The object at 1e12 instead of infinity leaves a distortion of order 1e-12.
    EXPECT_NEAR(m.SeidelVerz, s.verz, 1e-9);
}

} // namespace

TEST(Seidel, DefaultSphericalMirror)
{
    // Q = -1/2, h = 1, T = 1/Q = -2, U = -1: spherical 1/4, coma T/4, astigmatism T²/4,
    // curvature 2·astigmatism + U, distortion (astigmatism + U)·T.
    auto m = std::make_unique<Model>();
    Initialize(*m);
    expectSums(*m, {0.25f, -0.5f, 1.0f, 1.0f, 0.0f});
    EXPECT_EQ(m->FarbChr, 0);
    EXPECT_EQ(m->FarbSek, 0);
    EXPECT_EQ(m->FarbCVD, 0);
}

TEST(Seidel, ParaboloidHasNoSphericalAberration)
{
    // The conic part h⁴·(Deform/r³)·(n' - n) = (-1/-8)·(-2) = -1/4 cancels the sphere's;
    // with the stop at the mirror (P = 0) the other sums keep their spherical parts.
    auto m = std::make_unique<Model>();
    Initialize(*m);
    m->Deform[1] = -1;
    RechneParaxial(*m);
    expectSums(*m, {0.0f, -0.5f, 1.0f, 1.0f, 0.0f});
}

TEST(Seidel, ObjectAtTheCentreOfCurvature)
{
    // Q = 0 exactly gives T = 1e12: the spherical parts vanish, curvature is U and
    // distortion U·1e12. Normalised radius -1, U = -(1/r)(1/n' - 1/n) = -2.
    auto m = makeSystem({air(1e12, 0), {-2, -2, -1, -1, -1}});
    m->ObjWeite = -2;
    RechneParaxial(*m);
    expectSums(*m, {0.0f, 0.0f, 0.0f, -2.0f, -2e12f});
}

TEST(Seidel, CorrectorPlateCancelsTheMirror)
{
    // A thin flat plate at the centre of curvature of the default mirror, in the parallel beam
    // (a Schmidt camera): the factor k on its
    // rear face gives X = 2k/(1.5 - 1)/(-2)³ = -k/2 and the term h⁴·(0 - X)·(1 - 1.5) = -k/4,
    // which cancels the mirror's 1/4 for k = 1.
    for (const double k : {0.0, 0.5, 1.0}) {
        auto m = makeSystem({air(1e12, 0), glass(1e12, 0, 1.5), air(1e12, 2), {-2, -1, -1, -1, -1}});
        m->SchmidtFakt[2] = k;
        RechneParaxial(*m);
        EXPECT_NEAR(m->SeidelOeffn, 0.25 - k / 4, 1e-6) << k;
    }
}

TEST(Seidel, ColourErrorsOfAThinLens)
{
    // Thin lens 1/R1 - 1/R2 = 1 normalised to the green focal length: the back focus of colour
    // c is (n_green - 1)/(n_c - 1), and so is its magnification product.
    auto m = makeSystem({air(1e12, 0), {2, 0, 1.50, 1.52, 1.51}, air(-2, 2)});
    RechneParaxial(*m);
    const double red = 0.51 / 0.50, blue = 0.51 / 0.52;
    EXPECT_NEAR(m->SBildRot, red, 1e-10);
    EXPECT_NEAR(m->SBildBlau, blue, 1e-10);
    EXPECT_NEAR(m->FarbChr, red - blue, 1e-7);
    EXPECT_NEAR(m->FarbSek, (red + blue - 2) / 2, 1e-7);
    EXPECT_NEAR(m->FarbCVD, red - blue, 1e-7);
}

TEST(Seidel, ThinLensWithTheStopAtTheLens)
{
    // Normalised radii ±1, n = 1.5, object at infinity. Surface 1: Q = 1, s' = 3, spherical
    // 1/4.5 = 2/9, T = 1. Surface 2: s = 3, Q = 1.5·(-1 - 1/3) = -2, s' = 1, spherical
    // 4·(1 - 2/9) = 28/9, T = -1/2. U = 1/3 on both. Sums: 10/3, -4/3, 1, 8/3, 0.
    auto m = thinBiconvexLens();
    RechneParaxial(*m);
    EXPECT_FLOAT_EQ(m->SeidelOeffn, 10.0f / 3);
    EXPECT_FLOAT_EQ(m->SeidelKoma, -4.0f / 3);
    EXPECT_FLOAT_EQ(m->SeidelAstig, 1.0f);
    EXPECT_FLOAT_EQ(m->SeidelKruemm, 8.0f / 3);
    EXPECT_NEAR(m->SeidelVerz, 0.0f, 1e-6);
}
