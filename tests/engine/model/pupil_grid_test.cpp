/*
 * Checks a pupil sampling grid that is made in two steps: SetzeRasterDichte fixes the zone and
 * azimuth counts, then BaueRaster fills ring radii, ring edges and ray weights for them. Tests
 * that build the grid therefore set the density first. Radii run from 0 at the centre to 1 at the
 * edge, and AnzAzimut holds the last index, so 36 azimuths read as 35.
 */
#include "engine/model/pupil_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <memory>

using namespace kv;

TEST(PupilGrid, ZoneAndAzimuthCountsOfTheDensities)
{
    // Zones follow 6·2^(density-1)·aufloesung + 1 and the last azimuth 18·2^(density-1) - 1; for
    // 5/2 that is 193 and 287.
    struct Case {
        int density, aufloesung, zones, lastAzimuth;
    } cases[] = {
        {1, 1, 7, 17},   {2, 1, 13, 35},  {3, 1, 25, 71},  {4, 1, 49, 143}, {5, 1, 97, 287},
        {1, 2, 13, 17},  {2, 2, 25, 35},  {3, 2, 49, 71},  {4, 2, 97, 143}, {5, 2, 193, 287},
    };
    auto r = std::make_unique<PupillenRaster>();
    for (const Case& c : cases) {
        SetzeRasterDichte(*r, c.density, c.aufloesung);
        EXPECT_EQ(r->AnzZonen, c.zones) << c.density << "/" << c.aufloesung;
        EXPECT_EQ(r->AnzAzimut, c.lastAzimuth) << c.density << "/" << c.aufloesung;
        EXPECT_EQ(r->AnzAzimutPSF, c.lastAzimuth);
    }
}

TEST(PupilGrid, EqualAreaZonesOfTheThirteenZoneGrid)
{
    auto r = std::make_unique<PupillenRaster>();
    SetzeRasterDichte(*r, 2, 1);
    BaueRaster(*r, 0, 0);
    EXPECT_EQ(r->ZonenRadius[0], 0);
    EXPECT_EQ(r->ZonenRand[0], 0);
    for (int j = 1; j <= 13; ++j) {
        EXPECT_NEAR(r->ZonenRand[j] * r->ZonenRand[j], j / 13.0, 1e-15) << j; // equal areas
        EXPECT_GT(r->ZonenRadius[j], r->ZonenRand[j - 1]) << j;
        EXPECT_LT(r->ZonenRadius[j], r->ZonenRand[j]) << j;
    }
    // Samples lie at the ring's area-weighted mean radius, 2/3·(R³ - r³)/(R² - r²), which is 2/3·R
    // when r = 0.
    EXPECT_NEAR(r->ZonenRadius[1], 2.0 / 3 * std::sqrt(1 / 13.0), 1e-15); // two thirds of the first rim
    EXPECT_NEAR(r->ZonenRadius[13], 0.98051528, 1e-8);
    EXPECT_NEAR(r->ZonenRadius[12], 0.9405, 1e-4);
    // A search past the rim finds the rim's sample.
    EXPECT_EQ(r->ZonenRadius[14], r->ZonenRadius[13]);
}

TEST(PupilGrid, WideRingsAreSampledNearTheirMiddle)
{
    auto r = std::make_unique<PupillenRaster>();
    SetzeRasterDichte(*r, 5, 2);
    BaueRaster(*r, 0, 0);
    const int j = 193;
    // The mean radius exceeds the middle by about width²/12; at a width of 0.0026 that is 6e-7,
    // within the tolerance.
    EXPECT_NEAR(r->ZonenRadius[j], (r->ZonenRand[j] + r->ZonenRand[j - 1]) / 2, 1e-6);
}

TEST(PupilGrid, WeightsWithApodisation)
{
    auto r = std::make_unique<PupillenRaster>();
    SetzeRasterDichte(*r, 2, 1);
    BaueRaster(*r, 0, 0);
    for (int a = 0; a <= 35; ++a)
        for (int z = 0; z <= 13; ++z)
            for (int f = 0; f < 3; ++f) ASSERT_EQ(r->StrahlGewicht[a][z][f], 1.0f);

    BaueRaster(*r, 2.0f, 0); // apodisation bar at 20
    const double rim = r->ZonenRadius[13];
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(r->StrahlGewicht[0][0][f], 1.0f);
        // The weight is taken at the sample radius, not the ring edge: exp(-4·0.9805²) is about
        // 0.021.
        EXPECT_FLOAT_EQ(r->StrahlGewicht[17][13][f], static_cast<float>(std::exp(-4 * rim * rim)));
    }
}

TEST(PupilGrid, SpiderVanesDarkenEquallySpacedAzimuths)
{
    struct Case {
        int vanes;
        std::vector<int> dark;
    } cases[] = {{2, {0, 18}}, {3, {0, 12, 24}}, {4, {0, 9, 18, 27}}};
    auto r = std::make_unique<PupillenRaster>();
    SetzeRasterDichte(*r, 2, 1); // 36 azimuths
    for (const Case& c : cases) {
        // The same grid is rebuilt for each case, so azimuths darkened by the previous vane count
        // must return to 1.
        BaueRaster(*r, 0, c.vanes);
        for (int a = 0; a <= 35; ++a) {
            const bool dark = std::find(c.dark.begin(), c.dark.end(), a) != c.dark.end();
            for (int z = 0; z <= 13; ++z)
                for (int f = 0; f < 3; ++f)
                    ASSERT_EQ(r->StrahlGewicht[a][z][f], dark ? 0.0f : 1.0f) << c.vanes << " vanes, azimuth " << a;
        }
    }
}
