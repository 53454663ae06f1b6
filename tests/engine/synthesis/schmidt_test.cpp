// The Schmidt camera: the plate profile against the stated values, and the written system
// traced on axis with the engine's tracer.
#include "engine/optics/paraxial.h"
#include "engine/synthesis/schmidt.h"
#include "engine/trace/ray_tracer.h"
#include "tests/engine/synthesis/glasses.h"
#include "tests/engine/trace_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kv {
namespace {

TEST(SchmidtPlate, ProfileAtFTwoWithNeutralZone0707)
{
    const Plattenprofil p = SchmidtPlatte(-2, 1.52, 2, 0.707);
    EXPECT_DOUBLE_EQ(p.h, 0.17675);
    EXPECT_NEAR(p.t, -5.9114e-5, 1e-9);
    EXPECT_NEAR(p.asph1, -0.0037622, 5e-8);
    EXPECT_NEAR(p.asph2, 0.059149, 5e-7);
    EXPECT_NEAR(p.asph3, 0.022728, 5e-7);
}

TEST(SchmidtPlate, RefusesAnIndexOfOneAndZonesWithoutAProfile)
{
    const struct {
        double n, blende, zone;
        const char* feld;
    } faelle[] = {{1, 2, 0.707, "ne"}, {1.52, 2, 0, kFeldNeutraleZone}, {1.52, 0.2, 0.9, kFeldNeutraleZone}};
    for (const auto& f : faelle) {
        try {
            SchmidtPlatte(-2, f.n, f.blende, f.zone);
            ADD_FAILURE() << f.feld;
        } catch (const EntwurfAbgelehnt& a) {
            EXPECT_EQ(a.feld(), f.feld);
        }
    }
}

Entwurf schmidt(double blende = 2)
{
    GlasSlot glas = test::nbk7();
    return EntwirfSchmidt({{500, blende, 6, 300}, glas, 0.01, 0.707});
}

TEST(SchmidtCamera, ThreeSurfacesWithThePlateAtTheCentreOfCurvature)
{
    const Entwurf e = schmidt();
    ASSERT_EQ(e.anzFl(), 3);
    EXPECT_EQ(e.zeilen[1].Radius, kInfinite);
    EXPECT_EQ(e.zeilen[2].Radius, kInfinite);
    EXPECT_EQ(e.zeilen[3].Radius, -2);
    EXPECT_EQ(*e.zeilen[1].Abstand, 0.01);
    EXPECT_EQ(*e.zeilen[2].Abstand, 2);
    EXPECT_FALSE(e.zeilen[3].Abstand.has_value());
    EXPECT_EQ(e.zeilen[2].SchmidtFakt, 1);
    EXPECT_EQ(*e.zeilen[2].NeutrZone, 0.707);
    EXPECT_EQ(e.zeilen[3].Brechz[2], -1);
    EXPECT_EQ(*e.zeilen[3].Richtung, -1);
    EXPECT_EQ(*e.zeilen[2].Medium, "L   Luft n/L");
    EXPECT_EQ(*e.zeilen[1].Medium, "S N-BK7  Sel");
    EXPECT_EQ(e.SysTitel, "Schmidt-Kamera Synthese");
    EXPECT_EQ(e.MaxWinkel, 3);
}

// The root-mean-square radius of axial green rays over the whole aperture on the paraxial image
// plane, in units of the focal length.
double rmsAufAchse(const Entwurf& e)
{
    auto m = EntwurfsModell(e);
    m->Lambda = {0.6438469, 0.4799914, 0.546074};
    RechneParaxial(*m);
    m->Abstand[m->AnzFl] = m->SchnittweiteParax;
    test::addImageRow(*m, 10);
    const TraceSetup setup(*m);
    const double pupille = 1 / (2 * e.OeffZahl);
    double summe = 0;
    int anzahl = 0;
    for (int zone = 1; zone <= 40; ++zone) {
        for (int az = 0; az < 36; ++az) {
            StrahlBlock s = test::ray(pupille * std::sqrt((zone - 0.5) / 40), az * std::numbers::pi / 18);
            RechneStrahl(*m, setup, s);
            EXPECT_EQ(s.Status, RayStatus::Passed);
            summe += s.StrahlX * s.StrahlX + s.StrahlY * s.StrahlY;
            ++anzahl;
        }
    }
    return std::sqrt(summe / anzahl);
}

TEST(SchmidtCamera, TracedOnAxisTheSpotIsWellInsideTheAiryDisc)
{
    for (double blende : {2.0, 3.0, 4.0}) {
        SCOPED_TRACE(blende);
        const Entwurf e = schmidt(blende);
        // Airy radius 1.22·λ·N in units of the focal length (λ in mm over f in mm).
        const double airy = 1.22 * 0.546074e-3 * blende / e.Brennweite;
        EXPECT_LT(rmsAufAchse(e), 0.25 * airy);
    }
    // The bare mirror at f/2 for comparison: its spherical aberration fills many Airy discs.
    Entwurf spiegel = schmidt();
    spiegel.zeilen[2].Asph1 = spiegel.zeilen[2].Asph2 = spiegel.zeilen[2].Asph3 = 0;
    EXPECT_GT(rmsAufAchse(spiegel), 10 * 1.22 * 0.546074e-3 * 2 / 500);
}

TEST(SchmidtCamera, TheEnginesCorrectorTermCancelsTheMirrorsSphericalAberration)
{
    // The bare sphere's sum is 0.25; what stays is the plate's own r² term and thickness.
    auto m = EntwurfsModell(schmidt());
    RechneParaxial(*m);
    EXPECT_NEAR(m->SeidelOeffn, 0, 0.01);
}

} // namespace
} // namespace kv
