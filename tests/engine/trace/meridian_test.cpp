#include "engine/trace/meridian.h"
#include "engine/start.h"
#include "tests/engine/test_settings.h"
#include "tests/engine/test_systems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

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
