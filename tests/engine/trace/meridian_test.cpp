#include "engine/trace/meridian.h"
#include "engine/model/pupil_grid.h"
#include "engine/optics/paraxial.h"
#include "engine/start.h"
#include "engine/trace/ray_tracer.h"
#include "tests/engine/test_settings.h"
#include "tests/engine/trace_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>

using namespace kv;
using namespace kv::test;

namespace {

std::unique_ptr<Model> startedParaboloid()
{
    auto m = std::make_unique<Model>();
    Initialize(*m);
    m->Deform[1] = -1;
    FixedSettings settings;
    RecordingUi ui;
    Start(*m, settings, ui);
    return m;
}

} // namespace

TEST(Meridian, ParaboloidFansMeetInTheFocus)
{
    // A ray at height h leaves the paraboloid at axial distance 1 - h²/4 from the focus and
    // reaches it: one focal length back from the focus its height is h/(1 - h²/4).
    auto m = startedParaboloid();
    Meridian(*m);
    const int zones = m->Raster.AnzZonen;
    for (int c = 1; c <= 3; ++c) {
        for (int j = 0; j <= zones; ++j) {
            const double h = m->Raster.ZonenRadius[j] / 20;
            EXPECT_NEAR(std::fabs(m->Merid.MeridQuer[j][c]), h / (1 - h * h / 4), 1e-12) << j;
        }
        // No tilt: the axis ray runs on the axis, the paraxial ray at 1 % of the margin.
        EXPECT_EQ(m->Merid.MeridQuer[zones + 2][c], 0);
        EXPECT_EQ(m->Merid.MeridM[zones + 2][c], 0);
        EXPECT_EQ(m->Merid.MeridN[zones + 2][c], 1);
        EXPECT_NEAR(std::fabs(m->Merid.MeridQuer[zones + 1][c]), 0.01 / 20, 1e-9);
    }
}

TEST(Meridian, CentreRowsOnlyWithoutZones)
{
    auto m = startedParaboloid();
    m->Raster.AnzZonen = 0;
    m->Merid.MeridN[3][3] = 7;
    Meridian(*m);
    EXPECT_EQ(m->Merid.MeridN[0][3], 1);
    EXPECT_NEAR(std::fabs(m->Merid.MeridQuer[1][3]), 0.01 / 20, 1e-9);
    EXPECT_EQ(m->Merid.MeridN[2][3], 1);
    EXPECT_EQ(m->Merid.MeridN[3][3], 7); // rows beyond the fan keep their values
}

TEST(Meridian, TiltedImageSurfaceSetsTheAxisDeviation)
{
    auto m = startedParaboloid();
    m->Winkel[2] = 2;
    Meridian(*m);
    EXPECT_DOUBLE_EQ(m->AchsWinkel, 2 * std::numbers::pi / 180);
}

// --- The fans against the one-ray tracer ---------------------------------------------------

namespace {

// The default mirror started with the given changes, and the image at the paraxial focus as the
// repaint sets it before the fans.
std::unique_ptr<Model> startedMirror(double oeffZahl, const char* medium, double grenz, bool dense = false,
                                     double bildWinkel = 0)
{
    auto m = std::make_unique<Model>();
    Initialize(*m);
    m->OeffZahl = m->OeffZahl0 = oeffZahl;
    m->Medium[1] = medium;
    m->Grenz[1] = grenz;
    FixedSettings settings;
    if (dense) {
        m->Aufloesung = 2;
        settings.spotDens = 5;
    }
    RecordingUi ui;
    Start(*m, settings, ui);
    RechneParaxial(*m);
    m->Abstand[m->AnzFl] = m->SchnittweiteParax;
    m->Winkel[m->AnzFl + 1] = bildWinkel;
    return m;
}

// A system prepared for tracing, with the default grid of 13 zones; opened to the marginal
// height 1/(2·oeffZahl0) when that is given.
std::unique_ptr<Model> withGrid(std::unique_ptr<Model> m, double oeffZahl0 = 0)
{
    if (oeffZahl0 != 0) {
        m->OeffZahl0 = oeffZahl0;
        prepareForTracing(*m, 1e6);
    }
    SetzeRasterDichte(m->Raster, 2, 1);
    BaueRaster(m->Raster, 0, 0);
    return m;
}

struct FanCase {
    const char* name;
    std::unique_ptr<Model> (*system)();
    int zones;         // AnzZonen of the grid
    bool someFailed;   // the fans hold a failed ray
    bool someStopped;  // and a stopped one
};

void PrintTo(const FanCase& c, std::ostream* os) { *os << c.name; }

class FansAsOneRay : public ::testing::TestWithParam<FanCase> {};

} // namespace

// Every row of every colour holds what the one-ray tracer gives for the row's ray: the point
// in the back plane (the last point reached for a failed ray), the direction and the status.
TEST_P(FansAsOneRay, EveryRowHoldsTheOneRayTrace)
{
    const FanCase& fall = GetParam();
    const auto m = fall.system();
    ASSERT_EQ(m->Raster.AnzZonen, fall.zones);
    Meridian(*m);

    const int zones = m->Raster.AnzZonen;
    const Real marginal = std::fabs(static_cast<Real>(m->FRel)) / 2 / m->OeffZahl;
    const Real axisHeight = std::fabs(std::sin(static_cast<Real>(m->AchsWinkel)) * m->FRel);
    const TraceSetup setup(*m);
    int failed = 0, stopped = 0;
    for (int c = 1; c <= 3; ++c)
        for (int j = 0; j <= zones + 2; ++j) {
            StrahlBlock s;
            s.FarbNr = static_cast<std::uint8_t>(c);
            s.PupillenRadius = j <= zones       ? static_cast<double>(ZonenPupillenRadius(*m, j))
                               : j == zones + 1 ? static_cast<double>(axisHeight + 0.01L * marginal)
                                                : static_cast<double>(axisHeight);
            RechneStrahl(*m, setup, s);
            const double quer =
                s.Status == RayStatus::Failed
                    ? s.StrahlX
                    : static_cast<double>(s.StrahlX - static_cast<Real>(m->BezugsAbstand) / s.StrahlN * s.StrahlM);
            EXPECT_EQ(m->Merid.MeridStatus[j][c], s.Status) << "row " << j << " colour " << c;
            EXPECT_EQ(m->Merid.MeridQuer[j][c], quer) << "row " << j << " colour " << c;
            EXPECT_EQ(m->Merid.MeridN[j][c], s.StrahlN) << "row " << j << " colour " << c;
            EXPECT_EQ(m->Merid.MeridM[j][c], s.StrahlM) << "row " << j << " colour " << c;
            failed += s.Status == RayStatus::Failed;
            stopped += s.Status == RayStatus::Stopped;
        }
    EXPECT_EQ(failed > 0, fall.someFailed) << failed;
    EXPECT_EQ(stopped > 0, fall.someStopped) << stopped;
}

// The mirror at f/0.23 loses its zones beyond the height 2 (the outer zones 12 and 13 of the
// default grid); an obstruction of half the marginal height stops the centre rows, the paraxial
// and the axis ray; a clear aperture of 0.8 stops the outer zones. The dense grid's 196 rows fill
// four bundles, the last with four rays; a tilted image surface starts the axis ray off the axis.
INSTANTIATE_TEST_SUITE_P(
    Systems, FansAsOneRay,
    ::testing::Values(
        FanCase{"OpenMirror", [] { return startedMirror(0.23, "", 1.05); }, 13, true, false},
        FanCase{"OpenMirrorDense", [] { return startedMirror(0.23, "", 1.05, true); }, 193, true, false},
        FanCase{"OpenMirrorTiltedImage", [] { return startedMirror(0.23, "", 1.05, false, 3); }, 13, true, false},
        FanCase{"ObstructedMirror", [] { return startedMirror(10, "Obstr", 0.5); }, 13, false, true},
        FanCase{"MirrorWithSmallAperture", [] { return startedMirror(10, "", 0.8, true); }, 193, false, true},
        FanCase{"SteepLens", [] { return withGrid(steepLens(), 4); }, 13, true, false},
        FanCase{"Hemisphere", [] { return withGrid(hemisphere(), 2); }, 13, true, false},
        FanCase{"StallingAsphere", [] { return withGrid(stallingAsphere(), 1); }, 13, true, false},
        FanCase{"AsphericDoublet", [] { return withGrid(asphericDoublet()); }, 13, false, false}),
    [](const ::testing::TestParamInfo<FanCase>& info) { return std::string(info.param.name); });
