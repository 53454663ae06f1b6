#include "engine/base/errors.h"
#include "engine/layout/surface_outline.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <numbers>

using namespace kv;

namespace {

// Surface 1 at (500, 300) at 1000 px per focal length, drawn 50 px high with a sag of 0.01.
Model surfaceAt(double radius, double frel = 1)
{
    Model m;
    m.AnzFl = 1;
    m.FRel = frel;
    m.Radius[1] = radius;
    m.Layout.Mass = 1000;
    m.Layout.ScheitelX[1] = 500;
    m.Layout.ScheitelY[1] = 300;
    m.Layout.HalbHoehePx[1] = 50;
    m.Layout.RandPfeil[1] = 0.01;
    return m;
}

} // namespace

TEST(SurfaceOutline, APixelRadiusOfThreeThousandIsDrawnFlat)
{
    const struct {
        double radius, frel;
        bool flat;
    } cases[] = {{3, 1, true},     {-3, 1, true},     {2.999, 1, false}, {-2.999, 1, false},
                 {1.5, 0.5, true}, {3, -1, true},     {2.999, -1, false}, {1e12, 1, true}};
    for (const auto& c : cases) {
        const FlaechenUmriss u = RechneFlaechenUmriss(surfaceAt(c.radius, c.frel), 1);
        EXPECT_EQ(u.eben, c.flat) << c.radius << " / " << c.frel;
    }
}

TEST(SurfaceOutline, EndsOfFlatAndCurvedSurfaces)
{
    // Untilted on a horizontal axis: the ends stand straight above and below, the curved ones at
    // the edge sag of 10 px; the minus end is where the half height is subtracted.
    const FlaechenUmriss flat = RechneFlaechenUmriss(surfaceAt(3), 1);
    EXPECT_EQ(flat.plus, (PixelPunkt{500, 350}));
    EXPECT_EQ(flat.minus, (PixelPunkt{500, 250}));

    const FlaechenUmriss curved = RechneFlaechenUmriss(surfaceAt(2.999), 1);
    EXPECT_FALSE(curved.eben);
    EXPECT_EQ(curved.r, 2999);
    EXPECT_EQ(curved.mitte, (PixelPunkt{500 + 2999, 300}));
    EXPECT_EQ(curved.minus, (PixelPunkt{510, 250}));
    EXPECT_EQ(curved.plus, (PixelPunkt{510, 350}));

    // A flat surface tilted by 30 degrees: the line turns with it and grows by 1/cos 30° along
    // the axis direction: 50·sin 30°/cos 30° = 28.87 across, 50 along.
    Model tilted = surfaceAt(1e12);
    tilted.Winkel[1] = 30;
    const FlaechenUmriss t = RechneFlaechenUmriss(tilted, 1);
    EXPECT_EQ(t.plus, (PixelPunkt{529, 350}));
    EXPECT_EQ(t.minus, (PixelPunkt{471, 250}));

    // A curved surface after the axis has turned upwards on the screen: its centre lies above
    // the vertex and its ends to the left and right of the sag point.
    Model up = surfaceAt(2);
    up.Layout.AchsRichtung[0] = std::numbers::pi / 2;
    const FlaechenUmriss u = RechneFlaechenUmriss(up, 1);
    EXPECT_EQ(u.mitte, (PixelPunkt{500, 300 - 2000}));
    EXPECT_EQ(u.minus, (PixelPunkt{450, 290}));
    EXPECT_EQ(u.plus, (PixelPunkt{550, 290}));
}

TEST(SurfaceOutline, MirrorsStopsAndObstructions)
{
    Model m;
    const struct {
        double before, after;
        bool mirror;
    } indices[] = {{1, -1, true}, {-1, 1, true}, {-1, -1.5, false}, {1, 1.5, false}, {1.5, 1, false}};
    for (const auto& c : indices) {
        m.Brechz[0][3] = c.before;
        m.Brechz[1][3] = c.after;
        EXPECT_EQ(IstSpiegel(m, 1), c.mirror) << c.before << " -> " << c.after;
    }

    const struct {
        const char* medium;
        bool onlyWithZoneRay;
    } media[] = {{"Luft/Blende", true}, {"Fangspiegel Obstr", true}, {"Schatten", true},
                 {"Luft", false},       {"blende", false},           {"Schott BK7", false}};
    for (const auto& c : media) {
        m.Medium[1] = c.medium;
        EXPECT_EQ(NurMitZonenstrahl(m, 1), c.onlyWithZoneRay) << c.medium;
    }
}

// An end point beyond the 32-bit pixel range raises MathError instead of wrapping round: the
// ends lie 50 px above and below a vertex 10 px inside the range.
TEST(SurfaceOutline, EndsBeyondThePixelRangeRaise)
{
    for (const double radius : {1e12, 2.0}) {
        for (const std::int32_t y : {std::numeric_limits<std::int32_t>::max() - 10,
                                     std::numeric_limits<std::int32_t>::min() + 10}) {
            Model m = surfaceAt(radius);
            m.Layout.ScheitelY[1] = y;
            EXPECT_THROW(RechneFlaechenUmriss(m, 1), MathError) << radius << " " << y;
            m.Layout.ScheitelY[1] = y > 0 ? y - 40 : y + 40; // 50 px away still fits
            EXPECT_NO_THROW(RechneFlaechenUmriss(m, 1)) << radius << " " << y;
        }
    }
}
