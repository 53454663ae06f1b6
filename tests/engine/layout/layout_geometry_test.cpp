#include "engine/layout/layout_geometry.h"
#include "engine/start.h"
#include "tests/engine/test_settings.h"
#include "tests/engine/test_systems.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kv;
using namespace kv::test;

namespace {

struct MarkRecorder : RecordingUi {
    std::vector<std::tuple<int, int, double>> marks;
    void markWavelengthDeviation(int row, int farbe, double lambda) override { marks.emplace_back(row, farbe, lambda); }
};

void startDefault(Model& m, UiHooks& ui)
{
    FixedSettings settings;
    Start(m, settings, ui);
}

// A Cassegrain of focal length 1: primary f1 = 0.4, convex secondary 0.24 in front of it
// magnifying 2.5 times, image 0.16 behind the primary.
std::unique_ptr<Model> cassegrain()
{
    return makeSystem({air(1e12, 0), {-0.8, -0.24, -1, -1, -1}, air(-0.8 / 1.5, 0.4)});
}

} // namespace

TEST(LayoutGeometry, CentralObstructionOfATwoMirrorSystem)
{
    auto m = cassegrain();
    RecordingUi ui;
    startDefault(*m, ui);
    ASSERT_NEAR(m->FRel, 1, 1e-9);
    ASSERT_TRUE(m->SpiegelGef);
    ASSERT_EQ(m->FangFl, 2);

    // The entrance pupil at the primary: the beam's edges are the pupil's, k/2/N pixels off the axis.
    const LayoutGeometrie& g = m->Layout;
    const double k = g.Mass / std::fabs(m->FRel);
    const double ya = g.AchseY + k / 2 / m->OeffZahl, yb = g.AchseY - k / 2 / m->OeffZahl;
    const double s1 = g.PixStrahlY[1][0][2], s2 = g.PixStrahlY[0][2][2];
    double shadow = s1 - s2;
    if (s1 > ya) shadow -= s1 - ya;
    if (s2 < yb) shadow -= yb - s2;
    EXPECT_DOUBLE_EQ(g.Obstruktion, std::fabs(std::max(shadow, 0.0) / (ya - yb)));
    // The axial beam alone covers 0.16/0.4 of the secondary; the field widens the footprint.
    EXPECT_GT(g.Obstruktion, 0.4);
    EXPECT_LT(g.Obstruktion, 0.6);
}

TEST(LayoutGeometry, StopLimitsTheDrawnRaysAndTheDrawnHeight)
{
    auto m = std::make_unique<Model>();
    Initialize(*m);
    m->Medium[1] = "Luft/Blende";
    m->Grenz[1] = 0.5;
    RecordingUi ui;
    startDefault(*m, ui);
    const LayoutGeometrie& g = m->Layout;
    // The stop passes pupil radii up to half the marginal one: zone 3 of 13 (sampled at 0.46).
    ASSERT_LT(m->Raster.ZonenRadius[3], 0.5);
    ASSERT_GT(m->Raster.ZonenRadius[4], 0.5);
    const int expected = static_cast<int>(std::nearbyint(1000 * m->Raster.ZonenRadius[3] / 20));
    EXPECT_NEAR(g.ScheitelY[1] - g.PixStrahlY[0][1][1], expected, 1);
    EXPECT_NEAR(g.PixStrahlY[1][1][1] - g.ScheitelY[1], expected, 1);
    // Drawn with the half height of its limit, signed by its radius after the zone ray.
    EXPECT_NEAR(g.MaxHoehePx[1], 1000 * 0.5 / 20, 1e-9);
    EXPECT_NEAR(g.HalbHoehePx[1], -25, 1e-9);
}

TEST(LayoutGeometry, ZoneSearchCrossesTheAxisWhenOneSideIsStopped)
{
    // A stop decentred towards -x that lets no ray on the +x side through.
    auto m = std::make_unique<Model>();
    Initialize(*m);
    m->Medium[1] = "Luft/Blende";
    m->Grenz[1] = 0.5;
    m->TolDy[1] = -0.03;
    RecordingUi ui;
    startDefault(*m, ui);
    const LayoutGeometrie& g = m->Layout;
    // Edge 0 of the axial field is drawn below the axis, on the other side of the pupil.
    EXPECT_GT(g.PixStrahlY[0][1][1], g.ScheitelY[1]);
}

TEST(LayoutGeometry, WavelengthMarksOfNLMedia)
{
    auto m = makeSystem({air(1e12, 0), {0.6, 0.02, 1.52, 1.53, 1.525, 0, 0, "Kron n/L"},
                         {-0.6, 0.01, 1, 1, 1, 0, 0, "L   Luft n/L"}, air(1e12, 0.9)});
    m->Koef4[1] = 0.6;      // red reference differs from 0.6562725
    m->Koef5[1] = 0.5461;   // green within 0.001 of 0.546074
    m->Koef6[1] = 0.4358343;
    m->Koef4[2] = 0.5;      // never marked: the name says "Luft"
    MarkRecorder ui;
    startDefault(*m, ui);
    EXPECT_TRUE(m->NLAbwRot[1]);
    EXPECT_FALSE(m->NLAbwGruen[1]);
    EXPECT_FALSE(m->NLAbwBlau[1]);
    EXPECT_FALSE(m->NLAbwRot[2]);
    ASSERT_EQ(ui.marks.size(), 1u);
    EXPECT_EQ(ui.marks[0], std::make_tuple(1, 1, 0.6));
    EXPECT_EQ(m->Brechz[1][3], 1.525); // "n/L" keeps its indices
}

TEST(LayoutGeometry, ZoneRayAlongTheAxis)
{
    auto m = makeSystem({air(1e12, 0), glass(0.6, 0.02, 1.52), glass(-0.45, 0.01, 1.62), air(-1.9, 0.9)});
    struct NullMark : FixedSettings {
        int zoneDirItem() override { return 1; }
    } settings;
    RecordingUi ui;
    Start(*m, settings, ui);
    ASSERT_EQ(m->MarkWinkel, 0);
    const LayoutGeometrie& g = m->Layout;
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(g.PixStrahlY[0][3][i], g.ScheitelY[i]) << i;
        EXPECT_EQ(std::fabs(g.ZonenCosI[i]), 1.0) << i;
    }
    EXPECT_EQ(g.AchseX, m->UrsprungX); // no vertex left of surface 1: no fit
    EXPECT_EQ(g.Obstruktion, 0);
}

TEST(LayoutGeometry, RimBeyondTheRadiusDrawsTheHemisphere)
{
    // A steep front face of radius 0.05 met at heights near 0.049: with the clear limit 1.05
    // the drawn rim lies beyond the radius, and the sag is that of the hemisphere.
    auto m = makeSystem({air(1e12, 0), glass(0.05, 0.1, 1.5), air(1e12, 0.1)});
    RecordingUi ui;
    ASSERT_NO_THROW(startDefault(*m, ui));
    ASSERT_GT(std::fabs(m->Layout.RandHoehe), 0.0);
    EXPECT_EQ(m->Layout.RandPfeil[1], 0.05);
}
