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
