// What the PSF window's paint reads off the grid before it draws: the settings it reads with,
// the figures and curves of each layer against that layer's own energy, the grating, and how
// far the reading gets when a step fails.
#include "engine/evaluation/psf_view.h"

#include "engine/base/errors.h"
#include "tests/engine/evaluation/psf_on_axis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace kv;
using namespace kv::test;

namespace {

using Bis = PSFAnsichtDaten::Bis;

constexpr int kGitterWinkel = 0;
constexpr double kHalbWinkel = 15;

// Every sample of one layer over the grid's radii and columns set to 0.
void leere(PSFRaster& psf, int art)
{
    for (int r = 0; r <= psf.PSFDurchm; ++r)
        for (int j = 0; j <= std::max(psf.AnzAzimutPSF, 2); ++j) psf.PSFFeld[PSFRaster::index(r, j, art)] = 0;
}

class PSFView : public testing::Test {
protected:
    ParaboloidAufAchse achse{2}; // f = 1000 mm, f/10, green, D = 2, R = 40
    Model& m = *achse.m;
    PSFRaster& psf = *achse.psf;

    PSFAnsichtDaten lies(bool mitPSF, bool bild = false)
    {
        return BerechnePSFAnsicht(m, psf, mitPSF, kGitterWinkel, kHalbWinkel, bild);
    }
};

TEST_F(PSFView, AnAiryPatternIsReadWithTheGridsSettingsAndEachLayerAgainstItsOwnEnergy)
{
    const PSFAnsichtDaten d = lies(true);
    ASSERT_FALSE(d.fehler);
    EXPECT_EQ(d.erreicht, Bis::Alles);
    EXPECT_EQ(d.R, 40);
    EXPECT_EQ(d.D, 2);
    EXPECT_EQ(d.farbNr, 3);
    EXPECT_EQ(d.lambdaC, 0.546074);

    // Without aberrations the actual PSF is the reference profile in every column: the same
    // Strehl ratio 1, the same ring energies, the same MTF, a flat phase and Ssym 1; the focus
    // of a paraboloid on its axis is the paraxial one.
    EXPECT_NEAR(d.spitze.wert, 1, 1e-3);
    EXPECT_NEAR(d.lauf.figuren.E0, d.referenz.figuren.E0, 0.01);
    EXPECT_NEAR(d.lauf.figuren.E1, d.referenz.figuren.E1, 0.01);
    for (int n = 1; n <= kKurvenPunkte; ++n) {
        const auto i = static_cast<std::size_t>(n);
        EXPECT_NEAR(d.ist.MTF[i], d.soll[i], 0.02) << n;
        EXPECT_EQ(d.ist.PTF[i], 0) << n;
    }
    EXPECT_NEAR(d.ssym, 1, 0.01);
    EXPECT_NEAR(d.defokusWellen, 0, 0.01);
    // The dark-ring walk reads layer 1 last, and the window's accessors read it afterwards.
    EXPECT_EQ(psf.PSFArt, 1);
}

TEST_F(PSFView, TheGratingsPeriodAndMarkerFollowTheGridRadius)
{
    const PSFAnsichtDaten d = lies(true);
    ASSERT_FALSE(d.fehler);
    // The grid radius 2·2·0.546074 µm·10 / 1000 mm = 2.1843e-5 rad = 4.5054"; the period of
    // h = 15° is 2·110·sin 15° grid steps of 4.5054"/40: 6.4135", or 31.094 µm at f = 1000 mm.
    EXPECT_NEAR(d.psfRadius, 2.184296e-5, 1e-11);
    EXPECT_NEAR(d.abstandSek, 6.41351, 1e-4);
    EXPECT_NEAR(d.abstandMy, 31.0936, 1e-3);
    // K = 2.0492·1000/2·4.8481e-6 / 0.546074e-3 / 10 = 0.90965 lines per second: the marker at
    // round(40 / K / 6.4135) = round(6.856).
    EXPECT_NEAR(d.skala, 0.909648, 1e-5);
    EXPECT_EQ(d.marker, 7);
    // Vertical bars, h = 15°: 109·sin 15° = 28.2, 109·cos 15° = 105.3, 110·sin 15° = 28.5.
    EXPECT_EQ(d.marken.sP, 28);
    EXPECT_EQ(d.marken.cP, 105);
    EXPECT_EQ(d.marken.sM, -28);
    EXPECT_EQ(d.marken.cM, 105);
    EXPECT_EQ(d.marken.kreisRadius, 28);
}

TEST_F(PSFView, WithoutAPsfToDrawTheModelsSettingsAreReadAndTheGridIsLeftAlone)
{
    m.PSFOrdnung = 3;
    m.PSFDurchm = 50;
    m.PSFFarbNr = 1;
    psf.PSFArt = 0;
    psf.SuchRichtung = -1;
    const PSFAnsichtDaten d = lies(false);
    ASSERT_FALSE(d.fehler);
    EXPECT_EQ(d.erreicht, Bis::Alles);
    EXPECT_EQ(d.R, 50);
    EXPECT_EQ(d.D, 3);
    EXPECT_EQ(d.N, m.Raster.AnzAzimut);
    EXPECT_EQ(d.lambdaC, 0.6562725); // red
    // The grid radius is set by the green wavelength whatever the colour: 3.2764e-5 rad =
    // 6.7582", and the period over 50 steps 2·110·sin 15°·6.7582"/50 = 7.6962". The scale
    // is that of red light: 0.90965·0.546074 / 0.6562725 = 0.75690.
    EXPECT_NEAR(d.psfRadius, 3.276444e-5, 1e-11);
    EXPECT_NEAR(d.abstandSek, 7.69621, 1e-4);
    EXPECT_NEAR(d.skala, 0.756904, 1e-5);
    // Nothing of the grid is read.
    EXPECT_EQ(d.referenz.Energie, 0);
    EXPECT_EQ(d.istEnergie, 0);
    EXPECT_EQ(psf.PSFArt, 0);
    EXPECT_EQ(psf.SuchRichtung, -1);
}

TEST_F(PSFView, TheWindowShowsTheCentreForADimPeakAndItsPictureTheTruePeak)
{
    leere(psf, 1);
    psf.PSFFeld[PSFRaster::index(0, 0, 1)] = 0.01;
    psf.PSFFeld[PSFRaster::index(3, 5, 1)] = 0.05;
    const struct {
        bool bild;
        double wert;
        int r, j;
    } faelle[] = {{false, 0.01, 0, 0}, {true, 0.05, 3, 5}};
    for (const auto& f : faelle) {
        const PSFAnsichtDaten d = lies(true, f.bild);
        ASSERT_TRUE(d.hat(Bis::IstFiguren)) << f.bild;
        EXPECT_EQ(d.spitze.wert, f.wert) << f.bild;
        EXPECT_EQ(d.spitze.r, f.r) << f.bild;
        EXPECT_EQ(d.spitze.j, f.j) << f.bild;
    }
}

// A grid or model that one step cannot read, and the step the reading reaches before it.
struct AbbruchFall {
    const char* wo;
    void (*stoere)(Model&, PSFRaster&);
    Bis erreicht;
};

class PSFViewFailure : public PSFView, public testing::WithParamInterface<AbbruchFall> {};

TEST_P(PSFViewFailure, StopsAtTheFirstFailingStepAndKeepsWhatCameBefore)
{
    const AbbruchFall c = GetParam();
    c.stoere(m, psf);
    const PSFAnsichtDaten d = lies(true);
    ASSERT_TRUE(d.fehler) << c.wo;
    EXPECT_THROW(std::rethrow_exception(d.fehler), MathError) << c.wo;
    EXPECT_EQ(d.erreicht, c.erreicht) << c.wo;
    // The reference MTF starts at 1 once it is computed; nothing later is computed.
    EXPECT_EQ(d.soll[0], d.hat(Bis::ReferenzMTF) ? 1 : 0) << c.wo;
    EXPECT_EQ(d.ist.MTF[0], 0) << c.wo;
    EXPECT_EQ(d.ssym, 0) << c.wo;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PSFViewFailure,
    testing::Values(
        // No focal length gives the grid no angular radius: nothing is drawn.
        AbbruchFall{"FocalLength", [](Model& m, PSFRaster&) { m.Brennweite = 0; }, Bis::Nichts},
        // A reference profile without light has no energy to measure its rings by.
        AbbruchFall{"Reference", [](Model&, PSFRaster& p) { leere(p, 0); }, Bis::Einstellungen},
        // An actual layer without light: the reference is drawn, the grating too, but the
        // actual figures have no energy.
        AbbruchFall{"Actual", [](Model&, PSFRaster& p) { leere(p, 1); }, Bis::Gitter}),
    [](const testing::TestParamInfo<AbbruchFall>& i) { return std::string(i.param.wo); });

} // namespace
