#include "engine/layout/aberration_plots.h"
#include "engine/trace/meridian.h"
#include "engine/optics/paraxial.h"
#include "engine/start.h"
#include "tests/engine/test_settings.h"
#include "tests/engine/test_systems.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kv;
using namespace kv::test;

namespace {

constexpr int kY0 = 880; // base line of a client area 900 px high

// The default spherical mirror after Start, with the fans of a paint.
class DefaultMirrorPlots : public ::testing::Test {
protected:
    DefaultMirrorPlots()
    {
        Initialize(m);
        FixedSettings settings;
        RecordingUi ui;
        Start(m, settings, ui);
        RechneParaxial(m);
        m.Abstand[m.AnzFl] = m.SchnittweiteParax;
        Meridian(m);
    }

    // A mirror of radius 2 (focal length 1): the ray at height h meets the normal at the angle
    // t = asin(h/2), leaves at 2t to the axis and crosses it 1/cos t from the centre of curvature,
    // 1 - 1/cos t from the paraxial focus. Its focal length along the ray is h/sin 2t = 1/cos t,
    // and the exit pupil lies on the mirror, one focal length from the paraxial image and
    // 1 + LA from the ray's focus.
    static double longitudinal(double h) { return 1 - 1 / std::cos(std::asin(h / 2)); }
    static double sineCondition(double h)
    {
        const double c = std::cos(std::asin(h / 2));
        return (1 / c) / (1 + longitudinal(h)) - 1;
    }

    Model m;
};

} // namespace

TEST_F(DefaultMirrorPlots, CurvesFollowTheSphericalMirrorsClosedForms)
{
    ASSERT_EQ(m.FarbChr, 0.0f);
    const FehlerPlots p = RechneFehlerPlots(m, kY0);
    EXPECT_TRUE(p.fein); // no colour error: 100000 px per focal length
    const int zones = m.Raster.AnzZonen;
    for (int c = 1; c <= 3; ++c) {
        ASSERT_EQ(p.LA[c].size(), static_cast<std::size_t>(zones) + 1);
        ASSERT_EQ(p.OSC[c].size(), static_cast<std::size_t>(zones) + 1);
        EXPECT_EQ(p.LA[c][0], (PlotPunkt{260, kY0})) << c;
        EXPECT_EQ(p.OSC[c][0], (PlotPunkt{460, kY0})) << c;
        for (int z = 1; z <= zones; ++z) {
            const double r = m.Raster.ZonenRadius[z];
            const double h = r / 20; // f/10
            const int y = kY0 - static_cast<int>(std::nearbyint(70 * r));
            EXPECT_EQ(p.LA[c][z].y, y);
            EXPECT_EQ(p.OSC[c][z].y, y);
            EXPECT_NEAR(p.LA[c][z].x, 260 + 1e5 * longitudinal(h), 1.0) << "colour " << c << " zone " << z;
            EXPECT_NEAR(p.OSC[c][z].x, 460 + 1e5 * sineCondition(h), 1.0) << "colour " << c << " zone " << z;
        }
        // Undercorrected: the margin focuses short of the paraxial focus, by h²/8 at the margin.
        EXPECT_LT(p.LA[c][zones].x, 260 - 25);
        EXPECT_GT(p.OSC[c][zones].x, 460 + 50);
    }
    // A mirror has no colour: the three colours coincide.
    EXPECT_EQ(p.LA[1], p.LA[3]);
    EXPECT_EQ(p.OSC[2], p.OSC[3]);
}

TEST_F(DefaultMirrorPlots, ScaleWidensTenfoldBelowAColourErrorOfOneThousandth)
{
    const FehlerPlots reference = RechneFehlerPlots(m, kY0);
    const int margin = m.Raster.AnzZonen;
    const double la = longitudinal(m.Raster.ZonenRadius[margin] / 20);
    const struct {
        float farbChr;
        bool fein;
    } cases[] = {{0.001f, false}, {-0.001f, false}, {0.0015f, false}, {std::nextafter(0.001f, 0.0f), true},
                 {-std::nextafter(0.001f, 0.0f), true}, {0.0f, true}};
    for (const auto& c : cases) {
        m.FarbChr = c.farbChr;
        const FehlerPlots p = RechneFehlerPlots(m, kY0);
        EXPECT_EQ(p.fein, c.fein) << c.farbChr;
        EXPECT_NEAR(p.LA[3][margin].x, 260 + (c.fein ? 1e5 : 1e4) * la, 1.0) << c.farbChr;
        // The heights do not depend on the scale.
        EXPECT_EQ(p.LA[3][margin].y, reference.LA[3][margin].y);
    }
}

TEST_F(DefaultMirrorPlots, AZeroSlopeRaisesBeforeAnyPoint)
{
    // The paraxial and the axis ray of the blue fan parallel to the axis.
    const int p = m.Raster.AnzZonen + 1;
    m.Merid.MeridM[p][2] = 0;
    m.Merid.MeridM[p + 1][2] = 0;
    EXPECT_THROW(RechneFehlerPlots(m, kY0), MathError);
}

TEST(AberrationPlotVisibility, ScreenHidesThePlotsOfATiltedOrDisplacedSystem)
{
    const struct {
        const char* what;
        int zones;
        double achsWinkel, tolDy;
        bool screen, picture;
    } cases[] = {
        {"untilted", 13, 0, 0, true, true},
        {"no zones before the first recomputation", 0, 0, 0, false, false},
        {"axis tilted just below the limit", 13, 0.0000999, 0, true, true},
        {"axis tilted at the limit", 13, 0.0001, 0, false, true},
        {"axis tilted the other way", 13, -0.0001, 0, false, true},
        {"dy tolerance", 13, 0, 1e-9, false, true},
    };
    for (const auto& c : cases) {
        Model m;
        m.Raster.AnzZonen = c.zones;
        m.AchsWinkel = c.achsWinkel;
        m.TolDyWert = c.tolDy;
        EXPECT_EQ(FehlerPlotsSichtbar(m, true), c.screen) << c.what;
        EXPECT_EQ(FehlerPlotsSichtbar(m, false), c.picture) << c.what;
    }
}

// The default mirror (radius 2) opened to f/0.23: a zone at pupil height h = ZonenRadius/0.46
// beyond the radius 2 misses the sphere, so the fan rays of zones 12 (sampled at 0.9405) and 13
// (0.9805) fail while zone 11 (0.8986, height 1.954) still reaches the image.
class OpenMirrorPlots : public ::testing::Test {
protected:
    OpenMirrorPlots()
    {
        Initialize(m);
        m.OeffZahl = m.OeffZahl0 = 0.23;
        FixedSettings settings;
        RecordingUi ui;
        Start(m, settings, ui);
        RechneParaxial(m);
        m.Abstand[m.AnzFl] = m.SchnittweiteParax;
        Meridian(m);
    }
    static double height(double zonenRadius) { return zonenRadius / (2 * 0.23); }
    Model m;
};

TEST_F(OpenMirrorPlots, FailedFanRaysAreMarked)
{
    ASSERT_EQ(m.Raster.AnzZonen, 13);
    ASSERT_GT(height(m.Raster.ZonenRadius[12]), 2);
    ASSERT_LT(height(m.Raster.ZonenRadius[11]), 2);
    for (int c = 1; c <= 3; ++c) {
        for (int j = 0; j <= 11; ++j) EXPECT_EQ(m.Merid.MeridStatus[j][c], RayStatus::Passed) << j;
        EXPECT_EQ(m.Merid.MeridStatus[12][c], RayStatus::Failed);
        EXPECT_EQ(m.Merid.MeridStatus[13][c], RayStatus::Failed);
        EXPECT_EQ(m.Merid.MeridStatus[14][c], RayStatus::Passed); // paraxial ray
        EXPECT_EQ(m.Merid.MeridStatus[15][c], RayStatus::Passed); // axis ray
    }
}

// The curves end at zone 11. Below the height sqrt(2), where the reflected ray leaves at less
// than 90° to the axis, each point is that of the spherical mirror: the longitudinal aberration
// of height h against that of the paraxial ray at 1 % of the margin.
TEST_F(OpenMirrorPlots, CurvesEndAtTheLastZoneThatReachedTheImage)
{
    const auto longitudinal = [](double h) { return 1 - 1 / std::cos(std::asin(h / 2)); };
    const double paraxial = longitudinal(0.01 / (2 * 0.23));
    const FehlerPlots p = RechneFehlerPlots(m, kY0);
    ASSERT_TRUE(p.fein);
    int closedForm = 0;
    for (int c = 1; c <= 3; ++c) {
        ASSERT_EQ(p.LA[c].size(), 12u) << c; // the start point and zones 1..11
        ASSERT_EQ(p.OSC[c].size(), 12u) << c;
        for (int z = 1; z <= 11; ++z) {
            const double r = m.Raster.ZonenRadius[z];
            EXPECT_EQ(p.LA[c][z].y, kY0 - static_cast<int>(std::nearbyint(70 * r)));
            EXPECT_EQ(p.OSC[c][z].y, p.LA[c][z].y);
            if (height(r) >= std::sqrt(2.0)) continue;
            ++closedForm;
            EXPECT_NEAR(p.LA[c][z].x, 260 + 1e5 * (longitudinal(height(r)) - paraxial), 1.0) << z;
        }
    }
    EXPECT_EQ(closedForm, 3 * 6); // zones 1..6, the last sampled at 0.6502: height 1.4135
}

// A colour whose paraxial ray failed has no curve; without the green paraxial ray, the
// reference of every curve, there is none.
TEST_F(OpenMirrorPlots, NoCurveWithoutItsParaxialRay)
{
    const int p = m.Raster.AnzZonen + 1;
    m.Merid.MeridStatus[p][2] = RayStatus::Failed;
    const FehlerPlots blue = RechneFehlerPlots(m, kY0);
    EXPECT_TRUE(blue.LA[2].empty());
    EXPECT_TRUE(blue.OSC[2].empty());
    EXPECT_EQ(blue.LA[1].size(), 12u);
    m.Merid.MeridStatus[p + 1][1] = RayStatus::Failed; // the red axis ray
    EXPECT_TRUE(RechneFehlerPlots(m, kY0).LA[1].empty());
    m.Merid.MeridStatus[p][3] = RayStatus::Failed;
    const FehlerPlots none = RechneFehlerPlots(m, kY0);
    for (int c = 1; c <= 3; ++c) EXPECT_TRUE(none.LA[c].empty() && none.OSC[c].empty()) << c;
}
