#include "engine/base/errors.h"
#include "engine/optics/paraxial.h"
#include "tests/engine/test_systems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace kv;
using namespace kv::test;

namespace {

double degrees(double d) { return d * std::numbers::pi / 180; }
double asinDegrees(double x) { return std::asin(x) * 180 / std::numbers::pi; }

} // namespace

TEST(Paraxial, DefaultMirror)
{
    auto m = makeSystem({air(1e12, 0), {-2, -1, -1, -1, -1}});
    m->ErsterSpiegel = 7; // the mirror search runs over k = 1..N-1 and finds nothing for N = 1
    m->FangFl = 8;
    RechneParaxial(*m);

    EXPECT_NEAR(m->FRel, 1, 1e-11);
    EXPECT_NEAR(m->SBild[1], -1, 1e-11);
    EXPECT_NEAR(m->SchnittweiteParax, -1, 1e-11);
    EXPECT_EQ(m->BildRichtung, -1);
    EXPECT_NEAR(m->BezugsAbstand, -1, 1e-11);
    EXPECT_NEAR(m->Brennweite, 1000, 1e-8);
    EXPECT_NEAR(m->OeffZahl, 10, 1e-10);
    EXPECT_EQ(m->AchsWinkel, 0);
    EXPECT_NEAR(m->AchsVerh, -1, 1e-11);
    EXPECT_EQ(m->Abstand[0], 0);
    EXPECT_EQ(m->HRel[1], 1);
    EXPECT_EQ(m->ParaxFarbe, 3);
    EXPECT_EQ(m->ErsterSpiegel, 7);
    EXPECT_EQ(m->FangFl, 8);
    EXPECT_FALSE(m->SpiegelGef);
}

TEST(Paraxial, ThinLensOfTwiceTheNominalFocalLength)
{
    auto m = thinBiconvexLens();
    RechneParaxial(*m);
    // The object at 1e12 focal lengths puts the image 4e-12 behind the focus.
    EXPECT_NEAR(m->FRel, 2, 1e-10);
    EXPECT_NEAR(m->SchnittweiteParax, 2, 1e-10);
    EXPECT_EQ(m->BildRichtung, 1);
    EXPECT_NEAR(m->OeffZahl, 20, 1e-9);
    EXPECT_NEAR(m->Brennweite, 2000, 1e-7);
    EXPECT_NEAR(m->RadiusN[1], 1, 1e-10);
    EXPECT_NEAR(m->RadiusN[2], -1, 1e-10);
    EXPECT_NEAR(m->SBildGruen, 1, 1e-10); // the normalised back focus
    EXPECT_NEAR(m->Brechkraft[1], 1, 1e-15); // 1/R1 - 1/R2
    EXPECT_EQ(m->Radius[1], 2);              // outside design mode the model stays as it was
}

TEST(Paraxial, DesignModeRescalesTheSystemToUnitFocalLength)
{
    // Asph1 adds 2·Asph1 to the curvature: power (n-1)·(1/2 + 0.1 + 1/2) = 0.55.
    auto m = thinBiconvexLens();
    m->Asph1[1] = 0.05;
    m->Asph2[1] = 0.002;
    m->Asph3[1] = 0.0003;
    m->Normiert = true;
    const double f = 1 / 0.55;

    RechneParaxial(*m);
    const double scale = m->FRel;
    EXPECT_NEAR(scale, f, 1e-10);
    EXPECT_NEAR(m->Brennweite, 1000 * f, 1e-7);
    EXPECT_DOUBLE_EQ(m->Radius[1], 2 / scale);
    EXPECT_DOUBLE_EQ(m->Radius[2], -2 / scale);
    EXPECT_DOUBLE_EQ(m->Abstand[2], 2 / scale);
    EXPECT_DOUBLE_EQ(m->Asph1[1], 0.05 * scale);
    EXPECT_DOUBLE_EQ(m->Asph2[1], 0.002 * scale * scale * scale);
    EXPECT_DOUBLE_EQ(m->Asph3[1], 0.0003 * std::pow(scale, 5));
    EXPECT_EQ(m->ObjWeite, 1e12);

    RechneParaxial(*m);
    EXPECT_NEAR(m->FRel, 1, 1e-10);
    EXPECT_NEAR(m->Brennweite, 1000, 1e-7);
    EXPECT_NEAR(m->Radius[1], 2 / f, 1e-10);
}

TEST(Paraxial, TiltedSurfaceDeviatesTheAxis)
{
    auto m = makeSystem({air(1e12, 0), glass(2, 0.05, 1.5, 5), air(-2, 2)});
    RechneParaxial(*m);
    const double expected = 5 - asinDegrees(std::sin(degrees(5)) / 1.5);
    EXPECT_NEAR(expected, 1.66902, 1e-5);
    EXPECT_NEAR(m->AchsWinkel, degrees(expected), 1e-14);
}

TEST(Paraxial, FlatFoldMirrorTurnsTheFollowingTiltsRound)
{
    // A flat mirror at 45° adds nothing; the lens tilted by 2° behind it counts as -2°.
    auto m = makeSystem({air(1e12, 0), {1e12, -0.2, -1, -1, -1, 45}, glass(-2, -0.01, -1.5, 2), {2, -1, -1, -1, -1}});
    RechneParaxial(*m);
    const double expected = -2 - asinDegrees(std::sin(degrees(-2)) / 1.5);
    EXPECT_NEAR(m->AchsWinkel, degrees(expected), 1e-14);
    // Power of a flat mirror: 1/R before + 1/R after.
    EXPECT_NEAR(m->Brechkraft[1], 1e-12 + 1 / -2.0, 1e-15);
}

TEST(Paraxial, ObjectOnTheSurfaceIsCarriedThroughByTheIndexRatio)
{
    // A field lens whose front face lies 5e-5 behind the mirror's image; the refraction
    // formula would give a value 5e-4 apart.
    auto m = makeSystem({air(1e12, 0), {-2, -0.99995, -1, -1, -1}, glass(0.5, -0.1, -1.5), {1e12, -0.5, -1, -1, -1}});
    RechneParaxial(*m);
    const double s2 = m->SBild[1] - m->AbstandN[1];
    ASSERT_LT(std::fabs(s2), 1e-4);
    ASSERT_NE(s2, 0);
    EXPECT_NEAR(m->SBild[2], s2 * 1.5, 1e-15);
}

TEST(Paraxial, FirstMirrorAndSecondary)
{
    // Cassegrain-like: primary, then a convex secondary.
    auto cass = makeSystem({air(1e12, 0), {-2, -0.6, -1, -1, -1}, air(-1.2, 1)});
    RechneParaxial(*cass);
    EXPECT_TRUE(cass->SpiegelGef);
    EXPECT_EQ(cass->ErsterSpiegel, 1);
    EXPECT_EQ(cass->FangFl, 2);
    EXPECT_EQ(cass->FangPlus, 0);

    // A Mangin mirror: the surface after the mirror is its front face traversed backwards.
    auto mangin = makeSystem({air(1e12, 0), glass(-3, 0.05, 1.5), glass(-2, -0.05, -1.5), {-3, -1, -1, -1, -1}});
    RechneParaxial(*mangin);
    EXPECT_EQ(mangin->ErsterSpiegel, 2);
    EXPECT_EQ(mangin->FangFl, 4);
    EXPECT_EQ(mangin->FangPlus, 1);
}

TEST(Paraxial, ManginTestWithAZeroDistanceIsNoManginPair)
{
    // A mirror with no gap to the next surface: the test would divide 0 by 0.
    auto m = makeSystem({air(1e12, 0), {-2, 0, -1, -1, -1}, {1e12, -1, -1, -1, -1}});
    ASSERT_NO_THROW(RechneParaxial(*m));
    EXPECT_EQ(m->FangFl, 2);
    EXPECT_EQ(m->FangPlus, 0);
    EXPECT_NEAR(m->FRel, 1, 1e-11);
}

TEST(Paraxial, SystemsThatCannotBeComputedRaiseMathError)
{
    struct Case {
        const char* what;
        std::unique_ptr<Model> m;
    };
    Case cases[] = {
        {"object in the focus (image at infinity)", makeSystem({air(1e12, 0), {-2, -1, -1, -1, -1}})},
        {"image on the last surface", makeSystem({air(1e12, 0), {-2, -2, -1, -1, -1}, {1e12, -1, -1, -1, -1}})},
        {"zero index", makeSystem({air(1e12, 0), glass(2, 0, 0), air(-2, 2)})},
        {"zero radius", makeSystem({air(1e12, 0), glass(0, 0, 1.5), air(-2, 2)})},
        {"corrector factor behind air", makeSystem({air(1e12, 0), {-2, -1, -1, -1, -1}})},
    };
    cases[0].m->ObjWeite = -1;
    cases[1].m->ObjWeite = -2;
    cases[4].m->SchmidtFakt[1] = 0.5;
    for (Case& c : cases) EXPECT_THROW(RechneParaxial(*c.m), MathError) << c.what;
}

TEST(Paraxial, FailureKeepsWhatWasWrittenBefore)
{
    // Glass to air tilted by 60°: sin 60°·1.5 > 1 fails the axis step, after the focal length
    // and the f-number were found and before the Seidel sums.
    auto m = makeSystem({air(1e12, 0), glass(2, 0, 1.5), air(-2, 2, 60)});
    m->SeidelOeffn = 42;
    EXPECT_THROW(RechneParaxial(*m), MathError);
    EXPECT_NEAR(m->FRel, 2, 1e-10);
    EXPECT_NEAR(m->OeffZahl, 20, 1e-9);
    EXPECT_EQ(m->SeidelOeffn, 42);
}
