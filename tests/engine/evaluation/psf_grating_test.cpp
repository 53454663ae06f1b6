// The modulation grating: marks, circle, period, marker index, and how the mouse turns it and
// sets its half angle.
#include "engine/evaluation/psf_figures.h"
#include "engine/evaluation/psf_grating.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

using namespace kv;

namespace {

constexpr double kGrad = std::numbers::pi / 180;

struct MarkenFall {
    int g;
    double h;
    int sP, cP, sM, cM, kreis;
};

class PSFGratingMarks : public testing::TestWithParam<MarkenFall> {};

TEST_P(PSFGratingMarks, LieOnTheRimAtPlusMinusTheHalfAngleAboutTheBars)
{
    const MarkenFall f = GetParam();
    const GitterMarken m = BerechneGitterMarken(f.g, f.h);
    EXPECT_EQ(m.sP, f.sP);
    EXPECT_EQ(m.cP, f.cP);
    EXPECT_EQ(m.sM, f.sM);
    EXPECT_EQ(m.cM, f.cM);
    EXPECT_EQ(m.kreisRadius, f.kreis);
}

INSTANTIATE_TEST_SUITE_P(
    Angles, PSFGratingMarks,
    testing::Values(
        // Vertical bars, h = 15°: 109·sin 15° = 28.2, 109·cos 15° = 105.3, 110·sin 15° = 28.5.
        MarkenFall{0, 15, 28, 105, -28, 105, 28},
        // Bars turned 30° counter-clockwise: P+ at -15°, P- at -45° (109·sin 45° = 77.1).
        MarkenFall{30, 15, -28, 105, -77, 77, 28},
        // h = 90°: the marks stand across the disc, the circle is the whole rim.
        MarkenFall{0, 90, 109, 0, -109, 0, 110}));

TEST(PSFGratingPeriod, IsTwiceTheCircleRadiusInGridSteps)
{
    // Grid radius 4.5" over R = 40 steps; the circle's radius 110·sin 15° = 28.47 steps.
    const auto radius = static_cast<float>(4.5 * kBogenSekunde);
    const double sek = GitterAbstandSek(15, radius, 40);
    EXPECT_NEAR(sek, 2 * 110 * std::sin(15 * kGrad) * 4.5 / 40, 1e-5);
    // In the image plane of f = 1000 mm: 1" is 4.848 µm.
    EXPECT_NEAR(GitterAbstandMy(sek, 1000), sek * 4.84813681109536, 1e-9);
}

struct MarkerFall {
    float K;
    double sek;
    std::optional<int> index;
};

class PSFGratingMarker : public testing::TestWithParam<MarkerFall> {};

TEST_P(PSFGratingMarker, StandsOnTheCurvesOnlyWhereTheyHaveAPoint)
{
    EXPECT_EQ(MarkerIndex(GetParam().K, GetParam().sek), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Periods, PSFGratingMarker,
                         testing::Values(MarkerFall{0.5f, 4, 20},          // 40 / 0.5 / 4
                                         MarkerFall{0.5f, 2, 40},          // at K itself
                                         MarkerFall{0.5f, 1.9, std::nullopt}, // finer than K: index 42
                                         MarkerFall{0.5f, 1000, 0},        // a very coarse grating
                                         MarkerFall{0.5f, 0, std::nullopt},   // no period
                                         MarkerFall{0.5f, -4, std::nullopt})); // a negative one

struct WinkelFall {
    int x, y;
    std::optional<double> grad;
};

class PSFMouseAngle : public testing::TestWithParam<WinkelFall> {};

TEST_P(PSFMouseAngle, IsClockwiseFromTheTopFoldedIntoPlusMinus90)
{
    const std::optional<double> a = MausWinkel(GetParam().x, GetParam().y);
    ASSERT_EQ(a.has_value(), GetParam().grad.has_value());
    if (a) {
        EXPECT_NEAR(*a, *GetParam().grad, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(Points, PSFMouseAngle,
                         testing::Values(WinkelFall{110, 20, 0.0}, WinkelFall{210, 20, 45.0},
                                         WinkelFall{10, 20, -45.0},
                                         WinkelFall{210, 220, -45.0}, // below right: the direction up-left
                                         WinkelFall{110, 200, 0.0},   // straight below: straight up
                                         WinkelFall{200, 120, std::nullopt})); // on the centre's line

struct DrehFall {
    float alt;
    double drehung;
    int neu;
};

class PSFGratingRotation : public testing::TestWithParam<DrehFall> {};

TEST_P(PSFGratingRotation, SnapsToFiveDegreesHalfToEvenAndFoldsPast90)
{
    EXPECT_EQ(GitterWinkelNachDrehung(GetParam().alt, GetParam().drehung), GetParam().neu);
}

INSTANTIATE_TEST_SUITE_P(Releases, PSFGratingRotation,
                         testing::Values(DrehFall{0, 12.5, 10},   // 2.5 steps: to the even 2
                                         DrehFall{0, 17.5, 20},   // 3.5 steps: to the even 4
                                         DrehFall{0, 13, 15}, DrehFall{0, 95, -85}, DrehFall{0, -95, 85},
                                         DrehFall{0, 90, 90}, DrehFall{0, -90, -90},
                                         DrehFall{80, 12, 90},    // 92 rounds to 90
                                         DrehFall{85, 10, -85}, DrehFall{-60, -60, 60}));

struct HalbFall {
    double h, drehung;
    bool minus;
    double neu;
};

class PSFGratingHalfAngle : public testing::TestWithParam<HalbFall> {};

TEST_P(PSFGratingHalfAngle, FollowsTheDraggedMarkWithinItsBounds)
{
    EXPECT_DOUBLE_EQ(HalbWinkelNachMarke(GetParam().h, GetParam().drehung, GetParam().minus), GetParam().neu);
}

INSTANTIATE_TEST_SUITE_P(Drags, PSFGratingHalfAngle,
                         testing::Values(HalbFall{15, 5, true, 10}, HalbFall{15, 5, false, 20},
                                         HalbFall{15, -5, true, 20},
                                         HalbFall{15, 20, true, kKleinsterHalbWinkel}, // past the bars
                                         HalbFall{15, 15, true, kKleinsterHalbWinkel}, // onto them
                                         HalbFall{80, 20, false, 90}, HalbFall{89, 1, false, 90}));

} // namespace
