// A stop or an obstruction limits the traced rays exactly where the layout draws it, also when
// the focal length differs from the nominal one (FRel != 1).
#include "engine/initialize.h"
#include "engine/start.h"
#include "engine/trace/ray_tracer.h"
#include "tests/engine/test_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace kv;
using namespace kv::test;

namespace {

// The sample radius of the outermost of 13 equal-area rings: its outer rim 1, its inner rim
// sqrt(12/13).
double outermostZone()
{
    const double inner = std::sqrt(12.0 / 13.0);
    const double d = std::sqrt(13.0) - std::sqrt(12.0);
    return 1 - (3 - d * d) * (1 - inner) / 6;
}

// The default mirror (f/10) bent from radius -2 to -2.08, so that FRel = 1.04 and the working
// f-number 10.4, with its surface named as a stop or obstruction of the given limit; Start has
// placed the layout (1000 pixels per focal length, 13 zones).
std::unique_ptr<Model> bentMirror(const char* medium, double grenz)
{
    auto m = std::make_unique<Model>();
    Initialize(*m);
    m->Radius[1] = -2.08;
    m->Medium[1] = medium;
    m->Grenz[1] = grenz;
    FixedSettings settings;
    RecordingUi ui;
    Start(*m, settings, ui);
    return m;
}

// The marginal ray of the axial field, as the spot computation and the fans start it.
StrahlBlock marginalRay(const Model& m)
{
    StrahlBlock s;
    s.FarbNr = 3;
    s.PupillenRadius = std::fabs(m.FRel) * m.Raster.ZonenRadius[m.Raster.AnzZonen] / 2 / m.OeffZahl;
    const TraceSetup setup(m);
    RechneStrahl(m, setup, s);
    return s;
}

} // namespace

// The marginal ray starts at |FRel|·0.98052/2/10.4 = 0.049026; the stop's limit is
// Grenz·|FRel|/2/10.4 = 0.05·Grenz, drawn 1000·Grenz/20.8 px high while the ray is drawn at
// (1000/1.04)·0.049026 = 47.14 px. Both say: the ray passes exactly when Grenz reaches the
// zone's sample radius 0.98052. (Grenz 1.01 is the stop a user draws just outside the beam.)
TEST(StopLimit, AStopPassesTheRayExactlyWhenTheDrawingShowsItInside)
{
    const double zone = outermostZone();
    ASSERT_NEAR(zone, 0.98052, 1e-5);
    const struct {
        double grenz;
        bool passes;
    } cases[] = {{1.01, true}, {0.99, true}, {zone * (1 + 1e-9), true}, {zone * (1 - 1e-9), false}, {0.97, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grenz);
        const auto m = bentMirror("Luft/Blende", c.grenz);
        ASSERT_NEAR(m->FRel, 1.04, 1e-9);
        ASSERT_NEAR(m->OeffZahl, 10.4, 1e-9);
        ASSERT_EQ(m->Raster.AnzZonen, 13);
        const double k = 1000 / 1.04; // pixels per system unit
        const double rayHeight = 1.04 * zone / 2 / 10.4;
        EXPECT_NEAR(rayHeight, 0.049026, 1e-6);

        // The drawing: the stop at the half height of its limit, the ray at its height.
        const LayoutGeometrie& g = m->Layout;
        EXPECT_NEAR(g.MaxHoehePx[1], 1000 * c.grenz / 20.8, 1e-9);
        EXPECT_EQ(k * rayHeight <= g.MaxHoehePx[1] * (1 + 1e-12), c.passes);

        // The tracer.
        const StrahlBlock s = marginalRay(*m);
        EXPECT_NEAR(s.FlX[1], rayHeight, 1e-12);
        EXPECT_EQ(s.Status, c.passes ? RayStatus::Passed : RayStatus::Stopped);

        // The layout's drawn edge ray is the outermost zone that passes: the marginal one, or
        // the next one inwards, sampled at a smaller radius.
        const int drawn = g.ScheitelY[1] - g.PixStrahlY[0][1][1];
        if (c.passes)
            EXPECT_EQ(drawn, std::nearbyint(k * rayHeight));
        else
            EXPECT_EQ(drawn, std::nearbyint(k * 1.04 * m->Raster.ZonenRadius[12] / 20.8));
    }
}

// An obstruction of the same limit stops the marginal ray exactly when it is drawn inside it.
TEST(StopLimit, AnObstructionStopsTheRayExactlyWhenTheDrawingShowsItInside)
{
    const double zone = outermostZone();
    const struct {
        double grenz;
        bool passes;
    } cases[] = {{zone * (1 - 1e-9), true}, {zone * (1 + 1e-9), false}, {1.01, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grenz);
        const auto m = bentMirror("Obstr", c.grenz);
        EXPECT_NEAR(m->Layout.MaxHoehePx[1], 1000 * c.grenz / 20.8, 1e-9);
        EXPECT_EQ(marginalRay(*m).Status, c.passes ? RayStatus::Passed : RayStatus::Stopped);
    }
}

// A normalised system (FRel 1 to within the object's finite distance) keeps its limit.
TEST(StopLimit, TheNominalFocalLengthKeepsTheLimit)
{
    const auto m = bentMirror("Luft/Blende", 0.5);
    auto nominal = std::make_unique<Model>();
    Initialize(*nominal);
    nominal->Medium[1] = "Luft/Blende";
    nominal->Grenz[1] = 0.5;
    FixedSettings settings;
    RecordingUi ui;
    Start(*nominal, settings, ui);
    const TraceSetup setup(*nominal);
    EXPECT_NEAR(setup.surfaces[1].grenzRadius, 0.5 / 20, 1e-12);
    EXPECT_NEAR(TraceSetup(*m).surfaces[1].grenzRadius, 0.5 * 1.04 / 20.8, 1e-12);
}
