// The MTF and PTF of the PSF window: the perfect paraboloid against the diffraction-limited
// curve, and small synthetic PSFs whose transfer is known in closed form.
#include "engine/evaluation/psf_figures.h"
#include "engine/evaluation/transfer_curves.h"
#include "tests/engine/evaluation/psf_on_axis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

using namespace kv;
using kv::test::ParaboloidAufAchse;

namespace {

constexpr double kPi = std::numbers::pi;

TEST(PSFFrequencyScale, IsTheCutOffTimes125Over122)
{
    Model m;
    Initialize(m);
    // The cut-off of an aperture f/N in light λ is aperture / λ per radian: 100 mm / 0.546074 µm,
    // here in lines per arc second.
    const double grenze = (1000.0 / 10) / 0.546074e-3 * kBogenSekunde;
    EXPECT_NEAR(FrequenzSkala(m, 3), 1.25 / 1.22 * grenze, 1e-5);
    // Red light has the lower cut-off.
    EXPECT_NEAR(FrequenzSkala(m, 1), 1.25 / 1.22 * grenze * 0.546074 / 0.6562725, 1e-5);
}

class PSFTransferOnAxis : public testing::TestWithParam<int> {};

TEST_P(PSFTransferOnAxis, FollowsTheDiffractionLimitedCurveWithAFlatPhase)
{
    ParaboloidAufAchse p(GetParam());
    PSFRaster& psf = *p.psf;
    const float radius = PSFRadius(*p.m, p.m->PSFOrdnung);
    const float skala = FrequenzSkala(*p.m, 3);
    const ReferenzFiguren ref = BerechneReferenzFiguren(psf, radius);
    const Kurve soll = ReferenzMTF(psf, ref.Energie, radius, skala);
    EXPECT_EQ(soll[0], 1);
    for (int g : {0, 35, -90}) {
        const IstKurven ist = IstMTF(psf, IstEnergie(psf), radius, skala, g);
        EXPECT_EQ(ist.MTF[0], 1);
        for (int n = 1; n <= kKurvenPunkte; ++n) {
            // Index n stands for n / 40 of 1.25 / 1.22 times the cut-off.
            const double s = n / 40.0 * 1.25 / 1.22;
            const double mtf = kv::test::beugungsMTF(s);
            EXPECT_NEAR(soll[static_cast<std::size_t>(n)], mtf, 0.05) << "n " << n;
            EXPECT_NEAR(ist.MTF[static_cast<std::size_t>(n)], mtf, 0.05) << "n " << n << " angle " << g;
            // Wherever there is contrast the bright half lies on the centre phase.
            if (mtf > 0.05) {
                EXPECT_EQ(ist.PTF[static_cast<std::size_t>(n)], 0) << "n " << n << " angle " << g;
            }
        }
        EXPECT_NEAR(Ssym(ist.MTF, soll), 1, 0.02);
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, PSFTransferOnAxis, testing::Values(2, 3, 4));

// A grid of R radii and 36 columns (N = 35) holding light only where the test puts it.
struct PunktRaster {
    std::unique_ptr<PSFRaster> psf = std::make_unique<PSFRaster>();
    explicit PunktRaster(int R)
    {
        psf->PSFDurchm = R;
        psf->AnzAzimutPSF = 35;
        psf->PSFOrdnung = 2;
        psf->FarbNr = 3;
    }
    void setze(int r, int j, int art, double v) { psf->PSFFeld[PSFRaster::index(r, j, art)] = v; }
};

// ν = n·0.0625·(grid radius in arc seconds)·0.8·K: with a grid radius of 20" and K = 1, ν = n.
const auto kZwanzigSek = static_cast<float>(20 * kBogenSekunde);

TEST(PSFTransfer, ALineAlongTheBarsKeepsFullContrastAndAcrossThemBeatsLikeTwoPoints)
{
    // Two points at radius 4 on the vertical diameter (columns 0 and 18), on a grid of R = 41,
    // where cos(π·ν·4 / R) is never exactly 0 for a whole ν (a zero contrast ties all nine
    // phases, and the tie moves the tracked phase).
    PunktRaster g(41);
    g.setze(4, 0, 1, 1);
    g.setze(4, 18, 1, 1);
    const double energie = IstEnergie(*g.psf);
    ASSERT_EQ(energie, 8);

    // Vertical bars: the grating modulates across the line, which it sees as one point.
    const IstKurven senkrecht = IstMTF(*g.psf, energie, kZwanzigSek, 1, 0);
    // Horizontal bars (90° or -90°): two points ±4 steps apart along the modulation give the
    // contrast cos(π·ν·4 / R), negative where the contrast reverses, at an unmoved phase.
    const IstKurven waagrecht = IstMTF(*g.psf, energie, kZwanzigSek, 1, 90);
    const IstKurven waagrecht2 = IstMTF(*g.psf, energie, kZwanzigSek, 1, -90);
    for (int n = 1; n <= kKurvenPunkte; ++n) {
        const auto i = static_cast<std::size_t>(n);
        EXPECT_NEAR(senkrecht.MTF[i], 1, 1e-6) << n;
        EXPECT_EQ(senkrecht.PTF[i], 0) << n;
        const double nu = GitterFrequenz(n, kZwanzigSek, 1);
        EXPECT_NEAR(waagrecht.MTF[i], std::cos(kPi * nu * 4 / 41), 1e-6) << n;
        EXPECT_EQ(waagrecht.PTF[i], 0) << n;
        EXPECT_NEAR(waagrecht2.MTF[i], waagrecht.MTF[i], 1e-6) << n;
    }
}

TEST(PSFTransfer, APointOffTheCentreShiftsThePhaseInStepsOfFiveDegrees)
{
    // One point a step right of the centre (column 9 of 36, 90° clockwise from the top),
    // across vertical bars: its grating phase runs θ = π·ν / R, 4.5° a frequency step, and the
    // bright half follows it to -θ in steps of 2.5°, at most four a frequency.
    PunktRaster g(40);
    g.setze(1, 9, 1, 1);
    const IstKurven ist = IstMTF(*g.psf, IstEnergie(*g.psf), kZwanzigSek, 1, 0);
    for (int n = 1; n <= kKurvenPunkte; ++n) {
        const auto i = static_cast<std::size_t>(n);
        const double theta = 180 * GitterFrequenz(n, kZwanzigSek, 1) / 40; // degrees
        const int schritte = static_cast<int>(std::lround(-theta / 2.5));
        EXPECT_EQ(ist.PTF[i], static_cast<float>(schritte / 2)) << n;
        // A point has full contrast; the best of the nine phases lies within 1.25° of it.
        EXPECT_GE(ist.MTF[i], std::cos(1.25 * kPi / 180) - 1e-6) << n;
        EXPECT_LE(ist.MTF[i], 1 + 1e-6) << n;
    }
}

TEST(PSFTransfer, TheReferenceAddsTheTableModulationOnlyBelowIndex41)
{
    // A ring at radius 1 on four columns: across vertical bars at ν = 1 it lies on the
    // grating's x = 1, 0, -1, 0, whose cosines cos(πνx) cancel; only the 0.4 % of light
    // outside the grid carries modulation, that of the table at D·n.
    auto psf = std::make_unique<PSFRaster>();
    psf->PSFDurchm = 1;
    psf->AnzAzimutPSF = 3;
    for (int j = 0; j <= 3; ++j) psf->PSFFeld[PSFRaster::index(1, j, 0)] = 1;
    // With the energy sum 1 the grid's light gives I+ + I- = 4 / 1 / 4 = 1.
    psf->PSFOrdnung = 3;
    const Kurve mitTabelle = ReferenzMTF(*psf, 1, kZwanzigSek, 1);
    EXPECT_NEAR(mitTabelle[1], 0.004 * 0.5122 / 1.004, 1e-7); // table entry 3
    // At ν = 2 the cosines are all 1: full contrast plus the table's entry 6.
    EXPECT_NEAR(mitTabelle[2], (1 + 0.004 * -0.2007) / 1.004, 1e-7);
    psf->PSFOrdnung = 41;
    const Kurve ohneTabelle = ReferenzMTF(*psf, 1, kZwanzigSek, 1);
    EXPECT_NEAR(ohneTabelle[1], 0, 1e-7);
    EXPECT_NEAR(ohneTabelle[2], 1 / 1.004, 1e-7);
}

TEST(PSFTransfer, AReferenceWithoutLightInTheGridShowsTheTableItself)
{
    // With no light on the grid only the 0.4 % outside it is left: I± = 0.002·(1 ± T[D·n]),
    // whose contrast is T[D·n] itself, or 0 from D·n = 41 on.
    // The table of the modulation of that light, index 0..40.
    const double tabelle[41] = {1.0,     0.9375,  0.7629,  0.5122,  0.2353,  -0.0162, -0.2007, -0.2958, -0.3011,
                                -0.236,  -0.1323, -0.0246, 0.059,   0.103,   0.1062,  0.0794,  0.0397,  0.0041,
                                -0.0158, -0.0169, -0.0036, 0.0147,  0.028,   0.0295,  0.0178,  -0.003,  -0.0255,
                                -0.0418, -0.0466, -0.0388, -0.0215, -0.0007, 0.0168,  0.0263,  0.0264,  0.0189,
                                0.008,   -0.0013, -0.0058, -0.0043, 0.0014};
    auto psf = std::make_unique<PSFRaster>(); // every sample 0
    psf->PSFDurchm = 40;
    psf->AnzAzimutPSF = 35;
    for (int D : {1, 2, 3}) {
        psf->PSFOrdnung = D;
        const Kurve soll = ReferenzMTF(*psf, 1, kZwanzigSek, 1);
        for (int n = 1; n <= kKurvenPunkte; ++n)
            EXPECT_NEAR(soll[static_cast<std::size_t>(n)], D * n <= 40 ? tabelle[D * n] : 0, 1e-6)
                << "D " << D << " n " << n;
    }
}

TEST(PSFTransfer, SsymWeighsTheCurvesByTheirIndex)
{
    Kurve soll{}, ist{};
    for (int n = 0; n <= kKurvenPunkte; ++n) {
        soll[static_cast<std::size_t>(n)] = 1;
        ist[static_cast<std::size_t>(n)] = n <= 35 ? 0.5f : 7.0f; // beyond 35 nothing counts
    }
    EXPECT_DOUBLE_EQ(Ssym(ist, soll), 0.5);
    ist.fill(0);
    ist[35] = 1; // weight 35 of Σ n = 630
    EXPECT_DOUBLE_EQ(Ssym(ist, soll), 35.0 / 630);
    soll.fill(0);
    EXPECT_THROW(Ssym(ist, soll), MathError);
}

} // namespace
