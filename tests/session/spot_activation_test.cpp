// The spot window's activation: the grid, focus step, scale and vanes taken from the settings,
// the grid built anew only when its counts change, a vane count outside a byte refused, and the
// settings' image-surface choice taken as a click on its button while the PSF is stale.
#include "engine/base/errors.h"
#include "tests/session/evaluation_fixture.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace kv::test {
namespace {

using E = Einstellungen;

class SpotActivation : public EvaluationTest {};

TEST_F(SpotActivation, TakesTheGridOfTheDensityTheFocusStepAndTheScale)
{
    // AnzZonen = ((Aufloesung·96) shr (5 - p)) + 1, AnzAzimut = (288 shr (5 - p)) - 1; the focus
    // step of stepper position q is 10^q · 1e-7; the scale 50 pixels per mm per position.
    const struct {
        int dichte, aufloesung;
        std::int32_t zonen, azimute;
        int stufe;
        double fokusSchritt;
        int mass;
    } faelle[] = {{1, 1, 7, 17, 1, 1e-6, 1},     {2, 1, 13, 35, 2, 1e-5, 80},   {3, 2, 49, 71, 3, 1e-4, 85},
                  {4, 1, 49, 143, 4, 1e-3, 100}, {5, 2, 193, 287, 4, 1e-3, 101}};
    Model& m = model();
    for (const auto& f : faelle) {
        commands().writeSilently(&E::SpotDensBar, f.dichte);
        commands().writeSilently(&E::StepBar, f.stufe);
        commands().writeSilently(&E::MassBar, f.mass);
        m.Aufloesung = f.aufloesung;
        spot().activate();
        EXPECT_EQ(m.Raster.AnzZonen, f.zonen) << f.dichte;
        EXPECT_EQ(m.Raster.AnzAzimut, f.azimute) << f.dichte;
        EXPECT_EQ(m.Raster.AnzAzimutPSF, f.azimute) << f.dichte;
        EXPECT_NEAR(m.FokusSchritt, f.fokusSchritt, 1e-12 * f.fokusSchritt) << f.stufe;
        EXPECT_EQ(m.SpotMass, 50.0 * f.mass) << f.mass;
    }
}

TEST_F(SpotActivation, BuildsTheGridAnewOnlyWhenItsCountsChange)
{
    Model& m = model();
    PupillenRaster& r = m.Raster;
    spot().activate(); // density 2: the counts of no grid yet change
    const std::uint64_t gebaut = r.Generation;
    ASSERT_EQ(r.AnzZonen, 13);
    // Equal-area rings: the outer rim of ring j at √(j / AnzZonen).
    EXPECT_NEAR(r.ZonenRand[13], 1, 1e-12);
    EXPECT_NEAR(r.ZonenRand[4], std::sqrt(4.0 / 13), 1e-12);

    spot().activate();
    EXPECT_EQ(r.Generation, gebaut);

    // Another density: the rings of 25 zones, and rays of the earlier grid are stale.
    session.start();
    spot().compute();
    ASSERT_TRUE(spot().raysCurrent());
    const std::uint64_t gerechnet = r.Generation;
    commands().writeSilently(&E::SpotDensBar, 3);
    spot().activate();
    EXPECT_EQ(r.AnzZonen, 25);
    EXPECT_EQ(r.Generation, gerechnet + 1);
    EXPECT_NEAR(r.ZonenRand[4], std::sqrt(4.0 / 25), 1e-12);
    EXPECT_FALSE(spot().raysCurrent());
    // The activation ends with the window drawn anew, not with a recomputation.
    EXPECT_EQ(evaluation.starts, 1);
}

TEST_F(SpotActivation, RefusesAVaneCountOutsideAByteAfterTheStepsBeforeIt)
{
    Model& m = model();
    const struct {
        const char* text;
        bool refused;
        std::uint8_t streben;
        bool geaendert; // the system changed: other vanes than the rays were traced with
    } faelle[] = {{"256", true, 0, false}, {"-1", true, 0, false}, {"x", true, 0, false},
                  {"255", false, 255, true}, {"4", false, 4, true}, {"4", false, 4, false}};
    for (const auto& f : faelle) {
        commands().change(&E::SpiderEdit, f.text);
        commands().writeSilently(&E::MassBar, 85);
        m.SpotMass = 0;
        m.SystemGeaendert = false;
        if (f.refused) {
            try {
                spot().activate();
                ADD_FAILURE() << f.text << ": no error";
            } catch (const ConversionError& e) {
                EXPECT_EQ(std::string(e.what()), "'" + std::string(f.text) + "' ist kein gültiger ganzzahliger Wert");
            }
        } else {
            spot().activate();
        }
        EXPECT_EQ(m.AnzStreben, f.streben) << f.text;
        EXPECT_EQ(m.SystemGeaendert, f.geaendert) << f.text;
        EXPECT_EQ(m.SpotMass, 4250) << f.text; // the scale before the vanes is taken
    }
}

// --- The image-surface choice ---------------------------------------------------------------

class SpotActivationSurface : public EvaluationTest {
protected:
    // The settings' choice made in the dialog, with the edit flags and the log cleared.
    void chosenInTheDialog(int item)
    {
        commands().change(&E::SpotTarget, item);
        clearFlags();
        log().clear();
    }
};

TEST_F(SpotActivationSurface, WhileThePsfIsStaleTheSettingsChoiceIsClickedOnItsButton)
{
    Model& m = model();
    for (const ImageSurface& c : kImageSurfaces) {
        chosenInTheDialog(c.item);
        m.ZielGeaendert = false;
        m.PSFNeu = true;
        spot().activate();
        EXPECT_EQ(m.ZielEbene, c.ebene) << c.item;
        EXPECT_EQ(m.ZielSenkrecht, c.senkrecht) << c.item;
        EXPECT_TRUE(m.ZielGeaendert) << c.item;
        EXPECT_EQ(session.spotState().zielKnopf, c.item);
        EXPECT_EQ(log(), (std::vector<std::string>{"spot target " + std::to_string(c.item), "spot slider focused",
                                                   "spot invalidated"}));
        // The choice was the settings' already: no edit of them.
        EXPECT_EQ(flags(), "----") << c.item;
    }
}

TEST_F(SpotActivationSurface, TheButtonAlreadyCheckedOrAPsfNotStaleClicksNothing)
{
    Model& m = model();
    // Not stale: the choice is not read.
    chosenInTheDialog(2);
    m.PSFNeu = false;
    spot().activate();
    EXPECT_FALSE(m.ZielGeaendert);
    EXPECT_FALSE(m.ZielEbene);
    EXPECT_EQ(session.spotState().zielKnopf, 0);

    // The button of the choice is the checked one: its click does not come.
    chosenInTheDialog(0);
    m.PSFNeu = true;
    spot().activate();
    EXPECT_FALSE(m.ZielGeaendert);
    EXPECT_TRUE(log().empty());
}

TEST_F(SpotActivationSurface, ACloseThatCopiedTheChoiceStillLeavesTheClickToTheActivation)
{
    // The dialog's close takes the choice into the model; the window's button is still the
    // other one, and its click at the activation makes the rays stale.
    Model& m = model();
    commands().shown();
    commands().change(&E::SpotTarget, 1);
    commands().close();
    ASSERT_TRUE(m.ZielEbene);
    ASSERT_FALSE(m.ZielGeaendert);
    m.PSFNeu = true;
    spot().activate();
    EXPECT_TRUE(m.ZielGeaendert);
    EXPECT_EQ(session.spotState().zielKnopf, 1);
}

TEST_F(SpotActivationSurface, AClickOnAButtonChoosesInTheSettingsAndTheModel)
{
    Model& m = model();
    clearFlags();
    spot().chooseTarget(2);
    EXPECT_EQ(settings().SpotTarget, 2);
    EXPECT_EQ(flags(), "O-S-");
    EXPECT_TRUE(m.ZielEbene);
    EXPECT_TRUE(m.ZielSenkrecht);
    EXPECT_TRUE(m.ZielGeaendert);
}

} // namespace
} // namespace kv::test
