// The figures of the PSF window: grey levels, the encircled energy of the reference and of the
// actual PSF, the peak and the Strehl ratio, and the dark-ring walk.
#include "engine/base/errors.h"
#include "engine/evaluation/psf_figures.h"
#include "tests/engine/evaluation/psf_on_axis.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

using namespace kv;
using kv::test::ParaboloidAufAchse;

namespace {

struct GrauFall {
    double wert, kontrast;
    int stufe;
};

class PSFGrey : public testing::TestWithParam<GrauFall> {};

TEST_P(PSFGrey, CostsTheContrastPerDecadeBelowOne)
{
    EXPECT_EQ(GrauStufe(GetParam().wert, GetParam().kontrast), GetParam().stufe);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, PSFGrey,
    testing::Values(GrauFall{1, 45, 127},          // full light: the brightest grey 254
                    GrauFall{0.1, 45, 82},         // one decade down
                    GrauFall{0.01, 30, 67},        // two decades at contrast 30
                    GrauFall{1.5e-3, 45, 0},       // 10^(-127/45) = 1.5e-3 and below are black
                    GrauFall{1e-6, 20, 7},         // 127 - 6 × 20
                    GrauFall{1e-9, 20, 7},         // below 1e-6 counts as 1e-6
                    GrauFall{0, 20, 7},            // so does nothing
                    GrauFall{10, 20, 19}));        // above 1 the level wraps: 147 mod 128

TEST(PSFRadius, IsTheGridRadiusAsAnAngle)
{
    Model m;
    Initialize(m);
    // D·2·λ·N / f = 3 × 2 × 0.546074 µm × 10 / 1000 mm.
    EXPECT_FLOAT_EQ(PSFRadius(m, 3), static_cast<float>(3 * 2 * 0.546074e-3 * 10 / 1000));
}

// --- The perfect paraboloid on axis ----------------------------------------------------------

// PSF order and grid density: the higher order reaches further out, where the pupil grid of 13
// zones no longer sums the Airy pattern closely; it takes the next density's 25.
struct OrdnungDichte {
    int ordnung, dichte;
};

class PSFFiguresOnAxis : public testing::TestWithParam<OrdnungDichte> {};

TEST_P(PSFFiguresOnAxis, ReferenceRingsHoldTheAiryEnergyAtTheAiryRadii)
{
    ParaboloidAufAchse p(GetParam().ordnung, GetParam().dichte);
    PSFRaster& psf = *p.psf;
    const float radius = PSFRadius(*p.m, p.m->PSFOrdnung);
    const ReferenzFiguren ref = BerechneReferenzFiguren(psf, radius);

    // The dark rings within one grid step of the zeros of J1.
    EXPECT_NEAR(ref.ersterRing, kv::test::kErsteNullstelle / p.schrittV(), 1.0);
    EXPECT_NEAR(ref.zweiterRing, kv::test::kZweiteNullstelle / p.schrittV(), 1.0);
    // The sums run to the middle of the cell after the last radius summed; the energy sum over
    // radii 0..R-1 holds the Airy light inside v = (R - 1/2) steps.
    const double alles = kv::test::airyEnergie((p.m->PSFDurchm - 0.5) * p.schrittV());
    EXPECT_NEAR(ref.figuren.E0, kv::test::airyEnergie(kv::test::kErsteNullstelle) / alles, 0.01);
    EXPECT_NEAR(ref.figuren.E1, kv::test::airyEnergie(kv::test::kZweiteNullstelle) / alles, 0.01);
    // The radius of the disc of the summed rings' area is half a step beyond the ring sample,
    // which lies within a step of the dark ring: 1.22 λ / aperture for the first.
    const double ring1 = kv::test::kErsteNullstelle / std::numbers::pi * p.m->Lambda[2] * 1e-3 /
                         (p.m->Brennweite / p.m->OeffZahl) / kBogenSekunde;
    const double ring2 = ring1 * kv::test::kZweiteNullstelle / kv::test::kErsteNullstelle;
    EXPECT_NEAR(ref.figuren.R0, ring1 + 0.5 * p.schrittSek(), p.schrittSek());
    EXPECT_NEAR(ref.figuren.R1, ring2 + 0.5 * p.schrittSek(), p.schrittSek());
    EXPECT_EQ(psf.PSFArt, 0);
}

TEST_P(PSFFiguresOnAxis, StrehlIsOneAndTheWalkMatchesTheReference)
{
    ParaboloidAufAchse p(GetParam().ordnung, GetParam().dichte);
    PSFRaster& psf = *p.psf;
    const float radius = PSFRadius(*p.m, p.m->PSFOrdnung);
    const ReferenzFiguren ref = BerechneReferenzFiguren(psf, radius);

    const PSFSpitze spitze = SucheSpitze(psf, true);
    EXPECT_NEAR(spitze.wert, 1, 1e-12);
    EXPECT_EQ(spitze.r, 0);
    EXPECT_EQ(spitze.j, 0);

    // Every column equals the reference: the walk takes each once, outward from the centre,
    // and finds the reference's rings on each.
    const double energie = IstEnergie(psf);
    const DunkelringLauf lauf = LaufeDunkelringe(psf, spitze, energie, radius);
    const int spalten = psf.AnzAzimutPSF + 1;
    EXPECT_EQ(lauf.spalten, spalten);
    EXPECT_FALSE(lauf.gewendet);
    EXPECT_EQ(lauf.SummeR1, spalten * ref.ersterRing * (ref.ersterRing + 1) / 2);
    EXPECT_EQ(lauf.SummeR2, spalten * ref.zweiterRing * (ref.zweiterRing + 1) / 2);
    EXPECT_NEAR(lauf.figuren.R0, ref.figuren.R0, 1e-9);
    EXPECT_NEAR(lauf.figuren.R1, ref.figuren.R1, 1e-9);
    // The actual energy sum also holds radius R: the fractions are a little smaller.
    EXPECT_NEAR(lauf.figuren.E0, ref.figuren.E0, 0.01);
    EXPECT_LE(lauf.figuren.E0, ref.figuren.E0);
    EXPECT_NEAR(lauf.figuren.E1, ref.figuren.E1, 0.01);
    EXPECT_EQ(psf.PSFArt, 1);
}

INSTANTIATE_TEST_SUITE_P(Orders, PSFFiguresOnAxis, testing::Values(OrdnungDichte{2, 2}, OrdnungDichte{3, 3}));

// --- Small synthetic grids ---------------------------------------------------------------------

// A grid of R = 5 radii on six columns (N = 5) whose samples the test gives; every sample
// beyond R holds 1000, which no sum may see.
struct KleinesRaster {
    std::unique_ptr<PSFRaster> psf = std::make_unique<PSFRaster>();

    KleinesRaster(const std::array<std::array<double, 6>, 6>& spalten, int art)
    {
        psf->PSFDurchm = 5;
        psf->AnzAzimutPSF = 5;
        psf->PSFOrdnung = 2;
        psf->FarbNr = 3;
        psf->Gueltig = true;
        for (int r = 0; r <= kPSFMaxRadius; ++r)
            for (int j = 0; j <= kPSFMaxAzimut; ++j)
                for (int a = 0; a <= 1; ++a) psf->PSFFeld[PSFRaster::index(r, j, a)] = 1000;
        for (int j = 0; j <= 5; ++j)
            for (int r = 0; r <= 5; ++r)
                psf->PSFFeld[PSFRaster::index(r, j, art)] = spalten[static_cast<std::size_t>(j)][static_cast<std::size_t>(r)];
    }
};

// Columns 0..5, each from the centre out to R = 5. The core peaks at radius 2 on column 2,
// with dark rings at 1 and 3; on column 1 the core lies at radius 1 with radius 2 dark, on
// column 0 it has reached the dim centre (radius 1 dark); the centre of column 5 is darker
// than its azimuthal neighbours, so the core cannot go on there; column 3 repeats the peak's
// shape, and on column 4 both radius 2 and radius 1 are dark.
constexpr std::array<std::array<double, 6>, 6> kWalkColumns = {{
    {0.05, 0.01, 0.3, 0.02, 0.3, 0.2},  // 0
    {0.1, 0.4, 0.02, 0.3, 0.02, 0.2},   // 1
    {0.1, 0.02, 0.9, 0.02, 0.5, 0.3},   // 2: the peak
    {0.1, 0.4, 0.8, 0.02, 0.4, 0.02},   // 3
    {0.1, 0.1, 0.02, 0.3, 0.3, 0.2},    // 4
    {0.02, 0.5, 0.3, 0.3, 0.3, 0.2},    // 5
}};

TEST(PSFWalk, TurnsAtTheCentreAndStopsWhereTheCoreEnds)
{
    KleinesRaster g(kWalkColumns, 1);
    const PSFSpitze spitze = SucheSpitze(*g.psf, true);
    ASSERT_EQ(spitze.wert, 0.9);
    ASSERT_EQ(spitze.r, 2);
    ASSERT_EQ(spitze.j, 2);

    // One arc second per grid step: R0 = sqrt(2 ΣR1 / 6).
    const auto psfRadius = static_cast<float>(5 * kBogenSekunde);
    const DunkelringLauf lauf = LaufeDunkelringe(*g.psf, spitze, 20, psfRadius);
    // Walked by hand:
    // column 2 from r* = 2: inward 2 (0.9), 1 (0.02, first ring); turn; outward 3 (0.02,
    //   first ring), 4 (0.5), 5 (0.3, the edge: second ring, counted).
    // column 1: r = 2 is dark there, so r* = 1: inward 1 (0.4); the centre turns it; outward
    //   2 (0.02, first ring), 3 (0.3), 4 (0.02, second ring).
    // column 0: r = 1 is dark, r* = 0: outward 1 (0.01, first ring), 2 (0.3), 3 (0.02, second).
    // column 5: the centre is dark and r* cannot go below 0: the downward direction ends; the
    //   walk turns to column 3 with r* = 2: inward 2 (0.8), 1 (0.4); outward 3 (0.02, first
    //   ring), 4 (0.4), 5 (0.02, second).
    // column 4: r = 2 and r = 1 are both dark: the walk stops.
    EXPECT_EQ(lauf.spalten, 4);
    EXPECT_TRUE(lauf.gewendet);
    const double S1 = (2 * 0.9 + 1 * 0.02 + 3 * 0.02) + (1 * 0.4 + 2 * 0.02) + (1 * 0.01) +
                      (2 * 0.8 + 1 * 0.4 + 3 * 0.02);
    const double S2 = S1 + (4 * 0.5 + 5 * 0.3) + (3 * 0.3 + 4 * 0.02) + (2 * 0.3 + 3 * 0.02) + (4 * 0.4 + 5 * 0.02);
    EXPECT_NEAR(lauf.S1, S1, 1e-12);
    EXPECT_NEAR(lauf.S2, S2, 1e-12);
    EXPECT_EQ(lauf.SummeR1, (2 + 1 + 3) + (1 + 2) + 1 + (2 + 1 + 3));
    EXPECT_EQ(lauf.SummeR2, (2 + 1 + 3 + 4 + 5) + (1 + 2 + 3 + 4) + (1 + 2 + 3) + (2 + 1 + 3 + 4 + 5));
    EXPECT_NEAR(lauf.figuren.E0, S1 / 20, 1e-12);
    EXPECT_NEAR(lauf.figuren.E1, S2 / 20, 1e-12);
    EXPECT_NEAR(lauf.figuren.R0, std::sqrt(2 * 16 / 6.0), 1e-6);
    EXPECT_NEAR(lauf.figuren.R1, std::sqrt(2 * 46 / 6.0), 1e-6);
}

TEST(PSFWalk, WalksFromTheCentreWhenThePeakIsDim)
{
    std::array<std::array<double, 6>, 6> dim = kWalkColumns;
    for (auto& spalte : dim)
        for (double& v : spalte) v /= 10;
    KleinesRaster g(dim, 1);
    // The brightest sample is 0.09: the window takes the centre, the picture the true peak.
    const PSFSpitze fenster = SucheSpitze(*g.psf, true);
    EXPECT_DOUBLE_EQ(fenster.wert, 0.005);
    EXPECT_EQ(fenster.r, 0);
    EXPECT_EQ(fenster.j, 0);
    const PSFSpitze bild = SucheSpitze(*g.psf, false);
    EXPECT_DOUBLE_EQ(bild.wert, 0.09);
    EXPECT_EQ(bild.r, 2);
    EXPECT_EQ(bild.j, 2);

    // From the centre (0, 0), walked by hand; the minima are those of the bright grid:
    // column 0: outward 1 (0.001, first ring), 2 (0.03), 3 (0.002, second ring).
    // column 5: its centre is a dark-ring sample and r* = 0 cannot go lower: the downward
    //   direction ends and the walk turns to column 1.
    // column 1: outward 1 (0.04), 2 (0.002, first ring), 3 (0.03), 4 (0.002, second ring).
    // column 2: outward 1 (0.002, first ring), 2 (0.09), 3 (0.002, second ring).
    // column 3: outward 1 (0.04), 2 (0.08), 3 (0.002, first ring), 4 (0.04), 5 (0.002, the edge).
    // column 4: outward 1 (0.01, first ring: both azimuthal neighbours are brighter),
    //   2 (0.002, second ring).
    // column 5 once more: its dark centre ends the upward direction, and the walk.
    const DunkelringLauf lauf = LaufeDunkelringe(*g.psf, fenster, 1, static_cast<float>(5 * kBogenSekunde));
    EXPECT_TRUE(lauf.gewendet);
    EXPECT_EQ(lauf.spalten, 5);
    EXPECT_EQ(lauf.SummeR1, 1 + (1 + 2) + 1 + (1 + 2 + 3) + 1);
    EXPECT_EQ(lauf.SummeR2, (1 + 2 + 3) + (1 + 2 + 3 + 4) + (1 + 2 + 3) + (1 + 2 + 3 + 4 + 5) + (1 + 2));
    const double S1 = 0.001 + (0.04 + 2 * 0.002) + 0.002 + (0.04 + 2 * 0.08 + 3 * 0.002) + 0.01;
    const double S2 = S1 + (2 * 0.03 + 3 * 0.002) + (3 * 0.03 + 4 * 0.002) + (2 * 0.09 + 3 * 0.002) +
                      (4 * 0.04 + 5 * 0.002) + 2 * 0.002;
    EXPECT_NEAR(lauf.S1, S1, 1e-12);
    EXPECT_NEAR(lauf.S2, S2, 1e-12);
}

TEST(PSFReference, WithoutARingInsideTheGridReadsTheEdgeAndCapsTheEnergy)
{
    // A profile falling to the edge: the first ring is the edge R = 5, the second R + 1, where
    // the edge sample stands in for the radius the profile does not hold.
    std::array<std::array<double, 6>, 6> profil{};
    for (auto& spalte : profil) spalte = {1, 0.9, 0.8, 0.7, 0.6, 0.5};
    KleinesRaster g(profil, 0);
    const ReferenzFiguren ref = BerechneReferenzFiguren(*g.psf, static_cast<float>(5 * kBogenSekunde));
    EXPECT_EQ(ref.ersterRing, 5);
    EXPECT_EQ(ref.zweiterRing, 6);
    EXPECT_NEAR(ref.Energie, 0.9 + 2 * 0.8 + 3 * 0.7 + 4 * 0.6, 1e-12); // radii 0..R-1
    // S1 = Energie + 5 × 0.5 and S2 = S1 + 6 × 0.5 exceed the energy sum: both capped at 1.
    EXPECT_EQ(ref.figuren.E0, 1);
    EXPECT_EQ(ref.figuren.E1, 1);
    EXPECT_NEAR(ref.figuren.R0, std::sqrt(2.0 * 15), 1e-5);
    EXPECT_NEAR(ref.figuren.R1, std::sqrt(2.0 * 21), 1e-5);
}

TEST(PSFReference, AGridWithoutLightRaises)
{
    std::array<std::array<double, 6>, 6> dunkel{};
    KleinesRaster g(dunkel, 0);
    EXPECT_THROW(BerechneReferenzFiguren(*g.psf, static_cast<float>(5 * kBogenSekunde)), MathError);
}

} // namespace
