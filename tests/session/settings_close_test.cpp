// The settings dialog's show, close and Cancel: what the close copies into the model, the field
// it names when it refuses, the field it blames for a system that cannot take the settings,
// and what Cancel puts back.
#include "tests/session/session_fixture.h"

#include "engine/base/errors.h"
#include "engine/base/field_refusal.h"

#include <stdexcept>
#include <string>

namespace kv::test {
namespace {

using E = Einstellungen;

class SettingsClose : public SessionTest {
protected:
    SettingsClose()
    {
        commands().create();
        commands().shown();
    }

    // The message of the close's failure; empty when it goes through.
    std::string closeFailure()
    {
        try {
            commands().close();
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }
};

TEST_F(SettingsClose, CopiesTheSettingsIntoTheModelAndHandsOverTheFlags)
{
    SettingsCommands& c = commands();
    c.change(&E::PSFColor, 0);
    c.change(&E::SpotTarget, 1);
    c.change(&E::OrdBar, 7);
    c.change(&E::DiamBar, 25);
    c.change(&E::ContrBar, 30);
    c.change(&E::ApodBar, 15);
    c.change(&E::SysMassEdit, "800");
    c.change(&E::StepFaktEdit, "3");
    c.change(&E::ZoneDirGroup, 0);
    c.change(&E::SpiderEdit, "4");
    c.change(&E::GreenBox, "0.5875618");
    Model& m = model();
    m.SystemGeaendert = m.PSFNeu = false;
    const int invalidations = views.invalidations;

    ASSERT_EQ(closeFailure(), "");
    EXPECT_EQ(m.PSFFarbNr, 1); // "rot"
    EXPECT_TRUE(m.ZielEbene);  // "beste Ebene"
    EXPECT_FALSE(m.ZielSenkrecht);
    EXPECT_EQ(m.PSFOrdnung, 7);
    EXPECT_EQ(m.PSFDurchm, 50); // twice the position
    EXPECT_EQ(m.PSFKontrast, 30);
    EXPECT_EQ(m.Apodisation, 1.5f); // position / 10
    EXPECT_EQ(m.LayoutMass, 800);
    EXPECT_EQ(m.GrafMass, 800);
    EXPECT_EQ(m.LupenMass, 1600); // LupenFaktor 2
    EXPECT_EQ(m.SchrittFaktor, 3);
    EXPECT_DOUBLE_EQ(m.RadSchritt, 0.3); // the typed 0.1 times the factor
    EXPECT_DOUBLE_EQ(m.BiegSchritt, 1.5);
    ASSERT_NE(m.MaxWinkel, 0);
    EXPECT_EQ(m.MarkWinkel, -m.MaxWinkel); // "-wmax"
    EXPECT_EQ(m.AnzStreben, 4);
    EXPECT_EQ(m.Lambda[2], 0.5875618);
    // The PSF and spot settings and the new wavelength make the PSF and the rays stale; the
    // edit flags are handed over and cleared.
    EXPECT_TRUE(m.PSFNeu);
    EXPECT_TRUE(m.SystemGeaendert);
    EXPECT_EQ(flags(), "----");
    EXPECT_EQ(views.psfColours, std::vector<int>{1});
    EXPECT_EQ(views.invalidations - invalidations, 1);

    // With nothing edited the close copies nothing, and still has the main window repainted.
    m.PSFOrdnung = 0;
    ASSERT_EQ(closeFailure(), "");
    EXPECT_EQ(m.PSFOrdnung, 0);
    EXPECT_EQ(views.invalidations - invalidations, 2);
}

TEST_F(SettingsClose, ABadFieldIsNamedAndNothingIsApplied)
{
    const struct {
        std::string E::*field;
        const char* typed;
        const char* message;
    } cases[] = {
        {&E::SysMassEdit, "abc", "Systemmaßstab: 'abc' ist kein gültiger Gleitkommawert"},
        {&E::SysMassEdit, "0", "Systemmaßstab: '0' ist kein gültiger Wert, er muss größer als 0 sein"},
        {&E::StepFaktEdit, "x", "Schrittfaktor: 'x' ist kein gültiger Gleitkommawert"},
        {&E::BendStepEdit, "1x", "Biegung/%: '1x' ist kein gültiger Gleitkommawert"},
        {&E::BlueBox, "blau", "blau: 'blau' ist kein gültiger Gleitkommawert"},
        {&E::RedBox, "-0.6", "rot: '-0.6' ist kein gültiger Wert, er muss größer als 0 sein"},
        {&E::SpiderEdit, "256", "Anzahl Streben: '256' ist kein gültiger ganzzahliger Wert"},
        {&E::SpiderEdit, "2.5", "Anzahl Streben: '2.5' ist kein gültiger ganzzahliger Wert"},
    };
    Model& m = model();
    for (const auto& c : cases) {
        const std::string good = settings().*c.field;
        commands().change(&E::OrdBar, 9);
        commands().change(c.field, c.typed);
        m.PSFOrdnung = 0;
        const int invalidations = views.invalidations;
        EXPECT_EQ(closeFailure(), c.message) << c.typed;
        EXPECT_EQ(m.PSFOrdnung, 0) << c.typed;
        EXPECT_TRUE(m.OptGeaendert) << c.typed;
        EXPECT_EQ(views.invalidations, invalidations) << c.typed;
        commands().change(c.field, good);
    }
}

// A main window whose check refuses every system drawn at a layout scale above 5000.
struct ScaleLimit final : Systemprobe {
    void pruefe(const Model& m, SettingsSource& einstellungen, Art) override
    {
        if (einstellungen.zahl(&E::SysMassEdit) > 5000 || m.LayoutMass > 5000)
            throw std::runtime_error("zu groß");
    }
};

TEST_F(SettingsClose, TheFieldASystemCannotTakeIsNamedAmongTheChangedOnes)
{
    ScaleLimit limit;
    session.views().probe = &limit;
    commands().change(&E::StepFaktEdit, "2");
    commands().change(&E::SysMassEdit, "6000");
    EXPECT_EQ(closeFailure(), "Systemmaßstab: '6000' ist kein gültiger Wert, das System lässt sich damit nicht "
                              "berechnen (zu groß)");
    EXPECT_EQ(model().LayoutMass, 1000);
    EXPECT_EQ(model().SchrittFaktor, 1);
    commands().change(&E::SysMassEdit, "4000");
    EXPECT_EQ(closeFailure(), "");
    EXPECT_EQ(model().LayoutMass, 4000);
    EXPECT_EQ(model().SchrittFaktor, 2);
}

TEST_F(SettingsClose, CancelClearsTheFlagsAndPutsBackOnlyTextsThatDoNotConvert)
{
    commands().change(&E::SysMassEdit, "abc");
    commands().change(&E::RadStepEdit, "0.3");
    commands().change(&E::SpiderEdit, "-1");
    const int order = model().PSFOrdnung;
    commands().change(&E::OrdBar, order + 5);
    commands().cancel();
    EXPECT_EQ(flags(), "----");
    EXPECT_EQ(settings().SysMassEdit, "1000"); // as shown
    EXPECT_EQ(settings().SpiderEdit, "0");
    EXPECT_EQ(settings().RadStepEdit, "0.3");
    EXPECT_EQ(settings().OrdBar, order + 5);
    ASSERT_EQ(closeFailure(), "");
    EXPECT_EQ(model().PSFOrdnung, order); // nothing copied
}

TEST_F(SettingsClose, TheShowWritesTheWavelengthsSilentlyAndChoosesThePsfColour)
{
    Model& m = model();
    m.Lambda = {0.6562725, 0.4358343, 0.546074};
    m.PSFFarbNr = 2; // blue
    environment.separator = ',';
    clearFlags();
    commands().shown();
    EXPECT_EQ(settings().RedBox, "0,6562725");
    EXPECT_EQ(settings().GreenBox, "0,546074");
    EXPECT_EQ(settings().BlueBox, "0,4358343");
    EXPECT_EQ(settings().PSFColor, 2);
    // The colour's choice is an edit, the wavelengths' texts are not.
    EXPECT_EQ(flags(), "OP--");

    // A colour number without an item leaves the choice.
    m.PSFFarbNr = 0;
    clearFlags();
    commands().shown();
    EXPECT_EQ(settings().PSFColor, 2);
    EXPECT_EQ(flags(), "----");
}

} // namespace
} // namespace kv::test
