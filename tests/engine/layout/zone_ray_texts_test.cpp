/*
 * Builds a small model by hand, without tracing a ray, and checks the zone ray's angles and then
 * its display texts. The two tests share only the fixture, so neither depends on the other's
 * results.
 */
#include "engine/layout/zone_ray_texts.h"

#include "engine/base/errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace kv;

namespace {

// Two surfaces and the image surface, met by the zone ray at 30°, 10° and 0° from opposite
// sides.
Model zoneRay()
{
    Model m;
    m.AnzFl = 2;
    const double deg = std::numbers::pi / 180;
    m.Layout.ZonenCosI[1] = std::cos(30 * deg);
    m.Layout.ZonenCosI[2] = std::cos(10 * deg);
    m.Layout.ZonenCosI[3] = 1;
    m.Strahl.FlSeite[1] = -1;
    m.Strahl.FlSeite[2] = 1;
    // Has no visible effect at 0°, since negative zero compares equal to 0.
    m.Strahl.FlSeite[3] = -1;
    // Stored under surface 2 but shown when surface 1 is selected: times 1000 it is 12.3456789,
    // printed as 12.34568.
    m.Layout.ZonenWeg[2] = 0.0123456789;
    m.ZonenHoehe = 0.025;
    return m;
}

} // namespace

TEST(ZoneRayTexts, AnglesOfIncidenceSignedOnScreenUnsignedInThePicture)
{
    Model m = zoneRay();
    RechneZonenWinkel(m, true);
    EXPECT_NEAR(m.ZonenWinkel[1], -30, 1e-9);
    EXPECT_NEAR(m.ZonenWinkel[2], 10, 1e-9);
    EXPECT_EQ(m.ZonenWinkel[3], 0);
    RechneZonenWinkel(m, false);
    EXPECT_NEAR(m.ZonenWinkel[1], 30, 1e-9);
    EXPECT_NEAR(m.ZonenWinkel[2], 10, 1e-9);

    // A ray grazing a surface has no angle the formula can give.
    m.Layout.ZonenCosI[2] = 0;
    EXPECT_THROW(RechneZonenWinkel(m, true), MathError);
}

TEST(ZoneRayTexts, SurfaceAngleAndPathOrTheSelectionAloneAndTheRelativeZone)
{
    Model m = zoneRay();
    // Set directly because the texts read the stored angle; RechneZonenWinkel is not called here.
    m.ZonenWinkel[1] = -30;
    const struct {
        int flaeche;
        double wegFaktor;
        char separator;
        // The literals are split after \xB0 because the following e is a hex digit and would
        // extend the escape.
        const char *item, *value;
    } cases[] = {
        {1, 1000, '.', "1:u-30.0000\xB0" "e12.34568", "Zone:0.5000"},
        {1, 1000, ',', "1:u-30,0000\xB0" "e12,34568", "Zone:0,5000"},
        {1, 1, '.', "1:u-30.0000\xB0" "e0.01235", "Zone:0.5000"},
        {0, 1000, '.', "Zonenstrahl selektiert", "Zone:0.5000"},
    };
    for (const auto& c : cases) {
        m.ZonenFlaeche = c.flaeche;
        const ZonenTexte t = RechneZonenTexte(m, c.wegFaktor, 0.05, c.separator);
        EXPECT_EQ(t.ItemSel2, c.item);
        EXPECT_EQ(t.Value2, c.value);
    }
    // The relative zone is height over the third argument, 0.025 / 0.05 = 0.5, so zero must raise.
    EXPECT_THROW(RechneZonenTexte(m, 1, 0, '.'), MathError);
}
