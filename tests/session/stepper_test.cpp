// The tool bar's setting steppers: each steps its setting within its limits, as a change of the
// setting, and the model's mirror with it; the PSF order takes the grid density along, and a
// failing recomputation of a density change leaves the stepper going on.
#include "tests/session/session_fixture.h"

#include "engine/base/errors.h"

namespace kv::test {
namespace {

using E = Einstellungen;

class Steppers : public SessionTest {
protected:
    Steppers()
    {
        commands().create();
        session.start();
    }
    SettingSteppers& steppers() { return session.steppers(); }
};

TEST_F(Steppers, ZoomStepsTheLayoutScaleBy200Between200And3000)
{
    const struct {
        double scale;
        int step;
        double stepped;
    } steps[] = {{1000, +1, 1200}, {1000, -1, 800}, {3000, +1, 3000}, {200, -1, 200}, {300, +1, 400}, {300, -1, 200}};
    Model& m = model();
    for (const auto& s : steps) {
        m.GrafMass = s.scale;
        const int invalidations = views.invalidations;
        steppers().stepZoom(s.step);
        EXPECT_EQ(m.GrafMass, s.stepped) << s.scale;
        EXPECT_EQ(m.LayoutMass, s.stepped) << s.scale;
        EXPECT_EQ(m.LupenMass, 2 * s.stepped) << s.scale; // LupenFaktor 2
        EXPECT_EQ(settings().SysMassEdit, std::to_string(static_cast<int>(s.stepped))) << s.scale;
        EXPECT_EQ(views.status.zoom, std::to_string(static_cast<int>(s.stepped))) << s.scale;
        EXPECT_EQ(views.invalidations - invalidations, 1) << s.scale;
    }
}

TEST_F(Steppers, TheStepFactorStepsBetween1And20AndScalesTheFourSteps)
{
    const struct {
        const char* factor;
        int step, stepped;
    } steps[] = {{"1", +1, 2}, {"5", -1, 4}, {"20", +1, 20}, {"1", -1, 1}};
    Model& m = model();
    for (const auto& s : steps) {
        commands().change(&E::StepFaktEdit, s.factor);
        clearFlags();
        steppers().stepStepFactor(s.step);
        EXPECT_EQ(m.SchrittFaktor, s.stepped) << s.factor;
        EXPECT_EQ(settings().StepFaktEdit, std::to_string(s.stepped)) << s.factor;
        // Where the factor stays, its field keeps its text: no edit.
        EXPECT_EQ(m.OptGeaendert, std::to_string(s.stepped) != s.factor) << s.factor;
        EXPECT_DOUBLE_EQ(m.RadSchritt, 0.1 * s.stepped) << s.factor;
        EXPECT_DOUBLE_EQ(m.BiegSchritt, 0.5 * s.stepped) << s.factor;
    }
}

TEST_F(Steppers, TheSpotScaleAndTheFocusStepMoveTheirBarsAndRedrawTheSpotWindow)
{
    Model& m = model();
    // M+ from 80 gives 85 and 50 × 85 pixels per millimetre; M- from 5 stays; M+ from 99 moves
    // the bar to its end, 101.
    const struct {
        int position, step, stepped;
    } scales[] = {{80, +1, 85}, {5, -1, 5}, {99, +1, 101}};
    for (const auto& s : scales) {
        commands().change(&E::MassBar, s.position);
        const int invalidations = views.spotInvalidations;
        steppers().stepSpotScale(s.step);
        EXPECT_EQ(settings().MassBar, s.stepped) << s.position;
        EXPECT_EQ(m.SpotMass, 50.0 * s.stepped) << s.position;
        EXPECT_EQ(views.spotInvalidations - invalidations, 1) << s.position;
    }
    // F+ from 2 gives 3 and 10³ × 1e-7; F+ at 4 stays at 1e-3. The focus becomes the slider's
    // reference, and the slider goes back to its middle.
    const struct {
        int position, step, stepped;
        double focusStep;
    } focus[] = {{2, +1, 3, 1e-4}, {4, +1, 4, 1e-3}, {1, -1, 1, 1e-6}};
    for (const auto& f : focus) {
        commands().change(&E::StepBar, f.position);
        m.Fokus = 0.25 * f.position;
        const int resets = views.sliderResets;
        steppers().stepFocusStep(f.step);
        EXPECT_EQ(settings().StepBar, f.stepped) << f.position;
        EXPECT_DOUBLE_EQ(m.FokusSchritt, f.focusStep) << f.position;
        EXPECT_EQ(m.Fokus0, 0.25 * f.position) << f.position;
        EXPECT_EQ(views.sliderResets - resets, 1) << f.position;
    }
}

TEST_F(Steppers, ThePsfOrderTakesTheGridDensityAlongAndRecomputes)
{
    // Up sets the density to 5 (order below 31), 4 (below 21), 3 (below 10) and 2 (below 5) in
    // turn; down leaves out the first. Each real change of the density runs Start, and the
    // stepper once more.
    const struct {
        int order, density, step, steppedOrder, steppedDensity, starts;
    } steps[] = {{4, 2, +1, 5, 3, 4}, {21, 5, -1, 20, 4, 2}, {30, 5, -1, 29, 5, 1}, {30, 2, -1, 29, 2, 1},
                 {30, 5, +1, 30, 5, 1}};
    Model& m = model();
    for (const auto& s : steps) {
        commands().change(&E::OrdBar, s.order);
        commands().change(&E::SpotDensBar, s.density);
        m.SystemGeaendert = m.PSFNeu = false;
        const int starts = views.starts;
        steppers().stepPsfOrder(s.step);
        EXPECT_EQ(settings().OrdBar, s.steppedOrder) << s.order;
        EXPECT_EQ(m.PSFOrdnung, s.steppedOrder) << s.order;
        EXPECT_EQ(settings().SpotDensBar, s.steppedDensity) << s.order;
        EXPECT_EQ(views.starts - starts, s.starts) << s.order;
        EXPECT_EQ(views.status.ord, std::to_string(s.steppedOrder)) << s.order;
        EXPECT_EQ(flags().substr(1, 2), "--") << s.order; // PSF and spot flags cleared
        EXPECT_TRUE(m.SystemGeaendert) << s.order;
        EXPECT_TRUE(m.PSFNeu) << s.order;
    }
}

TEST_F(Steppers, AFailingDensityRecomputationIsReportedAndTheOrderStepperGoesOnToItsOwnStart)
{
    commands().writeSilently(&E::RadStepEdit, "abc");
    commands().change(&E::OrdBar, 4);
    commands().change(&E::SpotDensBar, 2);
    Model& m = model();
    m.SystemGeaendert = m.PSFNeu = false;
    views.status = {};
    // O+ from 4: three density changes, each Start reported; then the stepper's own Start fails.
    EXPECT_THROW(steppers().stepPsfOrder(+1), ConversionError);
    EXPECT_EQ(environment.reported.size(), 3u);
    EXPECT_EQ(settings().SpotDensBar, 3);
    EXPECT_EQ(m.PSFOrdnung, 5);
    EXPECT_EQ(views.status.ord, "5"); // shown before the stepper's Start
    EXPECT_EQ(flags().substr(1, 2), "--");
    EXPECT_FALSE(m.SystemGeaendert); // set only after a Start that went through
    EXPECT_FALSE(m.PSFNeu);
}

TEST_F(Steppers, DiameterColourFieldDirectionAndDesignMode)
{
    Model& m = model();
    // D+ from 20 gives 30, PSFDurchm 60; D- from 15 gives 10. The PSF is stale.
    const struct {
        int position, step, stepped;
    } diameters[] = {{20, +1, 30}, {15, -1, 10}};
    for (const auto& d : diameters) {
        commands().change(&E::DiamBar, d.position);
        m.PSFNeu = false;
        m.PSFGeaendert = true;
        steppers().stepPsfDiameter(d.step);
        EXPECT_EQ(settings().DiamBar, d.stepped);
        EXPECT_EQ(m.PSFDurchm, 2 * d.stepped);
        EXPECT_TRUE(m.PSFNeu);
        EXPECT_FALSE(m.PSFGeaendert);
    }
    EXPECT_EQ(views.psfStalePaints, 2);

    // "grün": PSFFarbNr 3; the PSF window comes up to compute it.
    steppers().choosePsfColour(1);
    EXPECT_EQ(settings().PSFColor, 1);
    EXPECT_EQ(m.PSFFarbNr, 3);
    EXPECT_EQ(views.psfColours.back(), 3);
    EXPECT_TRUE(m.PSFGeaendert);
    EXPECT_EQ(views.psfShows, 1);

    // S+ at "+wmax" keeps it and marks the fan at +MaxWinkel again; the zone ray is selected.
    ASSERT_EQ(settings().ZoneDirGroup, 2);
    m.MarkWinkel = 99;
    m.SelZone = false;
    clearFlags();
    steppers().stepFieldDirection(+1);
    EXPECT_EQ(m.MarkWinkel, m.MaxWinkel);
    EXPECT_TRUE(m.SelZone);
    EXPECT_EQ(flags(), "----");
    steppers().stepFieldDirection(-1);
    EXPECT_EQ(settings().ZoneDirGroup, 1);
    EXPECT_EQ(m.MarkWinkel, 0);

    steppers().toggleDesignMode();
    steppers().toggleDesignMode();
    EXPECT_FALSE(settings().NormCheck);
    EXPECT_FALSE(m.Normiert);
    // The change shows the glyph, and the stepper once more.
    EXPECT_EQ(views.designModes, (std::vector<bool>{true, true, false, false}));
}

} // namespace
} // namespace kv::test
