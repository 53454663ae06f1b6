// The PSF in the session: what makes it stale, its computation at the activation with the main
// and spot windows held around it, the changed system that waits for the spot window, and the
// held-key focus stepping.
#include "engine/base/errors.h"
#include "tests/session/evaluation_fixture.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace kv::test {
namespace {

using Stand = PsfState::Stand;

class PsfActivation : public EvaluationTest {
protected:
    const PsfState& psfState() const { return session.psfState(); }
};

// The hold of one computation, in its order: the other windows first, the PSF window last, and
// released the other way round.
const std::vector<std::string> kGehalten = {"main held",    "spot held",    "psf held",
                                            "psf released", "spot released", "main released"};

TEST_F(PsfActivation, ComputesAStalePsfOnceWithTheOtherWindowsHeldAndTakesTheContrast)
{
    computeSpots();
    Model& m = model();
    // The finished spot computation made the PSF stale.
    ASSERT_TRUE(m.PSFNeu);
    commands().writeSilently(&Einstellungen::ContrBar, 60);
    EXPECT_TRUE(psf().activate());
    EXPECT_FALSE(m.PSFNeu);
    EXPECT_EQ(psfState().stand, Stand::Berechnet);
    EXPECT_TRUE(psfState().raster->Gueltig);
    EXPECT_EQ(m.PSFKontrast, 60);
    std::vector<std::string> erwartet = kGehalten;
    erwartet.push_back("psf invalidated");
    EXPECT_EQ(log(), erwartet);

    // Current: a further activation computes nothing.
    log().clear();
    EXPECT_TRUE(psf().activate());
    EXPECT_TRUE(log().empty());
}

TEST_F(PsfActivation, WhatMakesThePsfStale)
{
    computeSpots();
    Model& m = model();
    const double f0 = m.Fokus0, schritt = m.FokusSchritt;
    // The focus keys step by the focus step; the slider sets the focus from its reference.
    const struct {
        const char* was;
        std::function<void()> tue;
        double fokus; // NaN: unchanged
        const char* gezeigt;
    } faelle[] = {
        {"Right", [this] { spot().focusKey(true); }, f0 * (1 + schritt), "spot invalidated"},
        {"Left", [this] { spot().focusKey(false); }, f0, "spot invalidated"},
        {"slider at 103", [this] { spot().sliderMoved(103); }, f0 * (1 + 3 * schritt), "spot invalidated"},
        {"slider at 100", [this] { spot().sliderMoved(kReglerMitte); }, f0, "spot invalidated"},
        {"Up", [this] { spot().psfKey(true); }, std::nan(""), "psf shown"},
        {"D+", [this] { psf().markStale(); }, std::nan(""), "psf stale paint"},
    };
    for (const auto& f : faelle) {
        m.PSFNeu = false;
        log().clear();
        const double vorher = m.Fokus;
        f.tue();
        EXPECT_TRUE(m.PSFNeu) << f.was;
        EXPECT_NEAR(m.Fokus, std::isnan(f.fokus) ? vorher : f.fokus, 1e-12 * std::fabs(f0)) << f.was;
        ASSERT_FALSE(log().empty()) << f.was;
        EXPECT_EQ(log().back(), f.gezeigt) << f.was;
    }
    // Up and Down hand the stepping to the PSF window, which steps up for Up; the slider then
    // shows the PSF window.
    EXPECT_TRUE(m.PSFTaste);
    EXPECT_TRUE(m.PSFRichtung);
    spot().sliderMoved(kReglerMitte);
    EXPECT_EQ(log().back(), "psf shown");
}

TEST_F(PsfActivation, AChangedSystemComputesNothingAndBringsTheSpotWindowUp)
{
    computeSpots();
    Model& m = model();
    m.SystemGeaendert = true;
    EXPECT_FALSE(psf().activate());
    EXPECT_TRUE(m.PSFNeu);
    EXPECT_EQ(psfState().stand, Stand::NieBerechnet);
    psf().showSpotForChangedSystem();
    EXPECT_EQ(log(), std::vector<std::string>{"spot shown"});
    // The spot window has traced anew meanwhile: nothing to show.
    m.SystemGeaendert = false;
    psf().showSpotForChangedSystem();
    EXPECT_EQ(log().size(), 1u);
}

TEST_F(PsfActivation, WithoutRaysThePsfStaysStaleAndAFailureIsNotTriedAgain)
{
    computeSpots();
    Model& m = model();
    // A pick leaves no rays of the picked point until the spot window computes them.
    spot().pick(375, 125);
    ASSERT_TRUE(m.PSFNeu);
    EXPECT_TRUE(psf().activate());
    EXPECT_EQ(psfState().stand, Stand::KeineStrahlen);
    EXPECT_TRUE(m.PSFNeu); // to be made once there are rays

    spot().compute();
    log().clear();
    m.PSFDurchm = kPSFMaxRadius + 1; // more radii than the grid holds
    EXPECT_THROW(psf().activate(), MathError);
    EXPECT_EQ(psfState().stand, Stand::Fehlgeschlagen);
    EXPECT_FALSE(m.PSFNeu);
    std::vector<std::string> erwartet = kGehalten;
    erwartet.push_back("psf invalidated");
    EXPECT_EQ(log(), erwartet);
    log().clear();
    EXPECT_TRUE(psf().activate());
    EXPECT_TRUE(log().empty());
}

TEST_F(PsfActivation, AHeldKeyStepsTheFocusAndThePsfUntilItIsReleased)
{
    computeSpots();
    Model& m = model();
    psf().activate();
    const double f0 = m.Fokus, schritt = m.FokusSchritt;
    ASSERT_NEAR(schritt, 1e-5, 1e-17); // stepper position 2
    // The slider's reset moves it, which makes the PSF stale and shows the PSF window.
    evaluation.onSliderReset = [this] { spot().sliderMoved(kReglerMitte); };
    log().clear();
    ASSERT_TRUE(psf().keyPressed(true));
    EXPECT_FALSE(psf().keyPressed(true)); // it runs already
    EXPECT_EQ(log(), std::vector<std::string>{"spot shown without keyboard"});

    // Up divides the focus by 1 + the focus step, which becomes the slider's reference; the PSF
    // is that of the new focus, although the slider's reset marks it stale.
    std::vector<std::string> einSchritt = kGehalten;
    for (const char* e : {"psf invalidated", "spot slider reset", "psf shown"}) einSchritt.push_back(e);
    for (int schritte = 1; schritte <= 2; ++schritte) {
        log().clear();
        psf().focusStep();
        EXPECT_NEAR(m.Fokus, f0 / std::pow(1 + schritt, schritte), 1e-12 * std::fabs(f0)) << schritte;
        EXPECT_EQ(m.Fokus0, m.Fokus);
        EXPECT_FALSE(m.PSFNeu);
        EXPECT_EQ(log(), einSchritt);
    }
    psf().stopStepping();
    const double gestoppt = m.Fokus;
    psf().focusStep();
    EXPECT_EQ(m.Fokus, gestoppt);

    // Down multiplies; a changed system takes no step.
    ASSERT_TRUE(psf().keyPressed(false));
    psf().focusStep();
    EXPECT_NEAR(m.Fokus, gestoppt * (1 + schritt), 1e-12 * std::fabs(f0));
    m.SystemGeaendert = true;
    const double vorher = m.Fokus;
    psf().focusStep();
    EXPECT_EQ(m.Fokus, vorher);
}

TEST_F(PsfActivation, TheContrastIsTheSettingsUnlessTheFocusSteppingRuns)
{
    Model& m = model();
    clearFlags();
    EXPECT_TRUE(psf().contrastMoved(33));
    EXPECT_EQ(settings().ContrBar, 33);
    EXPECT_EQ(m.PSFKontrast, 33);
    EXPECT_EQ(flags(), "O---");
    m.PSFTaste = true;
    EXPECT_FALSE(psf().contrastMoved(40));
    EXPECT_EQ(settings().ContrBar, 33);
    EXPECT_EQ(m.PSFKontrast, 33);
}

} // namespace
} // namespace kv::test
