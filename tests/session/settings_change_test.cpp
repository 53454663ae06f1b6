// The one change function of the settings: what each control's handler does on a real change,
// nothing on an equal value, the ranges the controls keep, the silent writes, and a handler's
// failing Start that is reported while the caller goes on.
#include "tests/session/session_fixture.h"

#include "engine/base/errors.h"

#include <functional>

namespace kv::test {
namespace {

using E = Einstellungen;

class SettingsChange : public SessionTest {};

TEST_F(SettingsChange, EachControlRaisesTheFlagsOfItsHandlerOnlyWhenItsValueChanges)
{
    // The handlers of the settings dialog: the edit flags, OptGeaendert (O) for any edit and
    // PSFGeaendert (P), SpotGeaendert (S) or LambdaGeaendert (L) for its group; the density and
    // the apodisation run Start at once; the design mode, the group tilt and the export
    // controls are no edits.
    const struct {
        const char* what;
        std::function<void(SettingsCommands&)> write;
        const char* flags;
        int starts;
    } rows[] = {
        {"RedBox", [](SettingsCommands& c) { c.change(&E::RedBox, "0.65"); }, "O--L", 0},
        {"GreenBox", [](SettingsCommands& c) { c.change(&E::GreenBox, "0.55"); }, "O--L", 0},
        {"BlueBox", [](SettingsCommands& c) { c.change(&E::BlueBox, "0.45"); }, "O--L", 0},
        {"PSFColor", [](SettingsCommands& c) { c.change(&E::PSFColor, 0); }, "OP--", 0},
        {"SpotTarget", [](SettingsCommands& c) { c.change(&E::SpotTarget, 2); }, "O-S-", 0},
        {"SpotDensBar", [](SettingsCommands& c) { c.change(&E::SpotDensBar, 4); }, "O-S-", 1},
        {"StepBar", [](SettingsCommands& c) { c.change(&E::StepBar, 3); }, "O---", 0},
        {"MassBar", [](SettingsCommands& c) { c.change(&E::MassBar, 60); }, "O---", 0},
        {"SpiderEdit", [](SettingsCommands& c) { c.change(&E::SpiderEdit, "4"); }, "O--L", 0},
        {"DiamBar", [](SettingsCommands& c) { c.change(&E::DiamBar, 30); }, "OP--", 0},
        {"ContrBar", [](SettingsCommands& c) { c.change(&E::ContrBar, 50); }, "O---", 0},
        {"OrdBar", [](SettingsCommands& c) { c.change(&E::OrdBar, 7); }, "OP--", 0},
        {"ApodBar", [](SettingsCommands& c) { c.change(&E::ApodBar, 20); }, "OP--", 1},
        {"RadStepEdit", [](SettingsCommands& c) { c.change(&E::RadStepEdit, "0.2"); }, "O---", 0},
        {"DistStepEdit", [](SettingsCommands& c) { c.change(&E::DistStepEdit, "0.2"); }, "O---", 0},
        {"AngleStepEdit", [](SettingsCommands& c) { c.change(&E::AngleStepEdit, "0.2"); }, "O---", 0},
        {"BendStepEdit", [](SettingsCommands& c) { c.change(&E::BendStepEdit, "0.2"); }, "O---", 0},
        {"StepFaktEdit", [](SettingsCommands& c) { c.change(&E::StepFaktEdit, "2"); }, "O---", 0},
        {"SysMassEdit", [](SettingsCommands& c) { c.change(&E::SysMassEdit, "800"); }, "O---", 0},
        {"ZoneDirGroup", [](SettingsCommands& c) { c.change(&E::ZoneDirGroup, 0); }, "O---", 0},
        {"NormCheck", [](SettingsCommands& c) { c.change(&E::NormCheck, true); }, "----", 0},
        {"GroupTiltCheck", [](SettingsCommands& c) { c.change(&E::GroupTiltCheck, true); }, "----", 0},
        {"GraphChoice", [](SettingsCommands& c) { c.change(&E::GraphChoice, 3); }, "----", 0},
        {"ZoomBox", [](SettingsCommands& c) { c.change(&E::ZoomBox, "250"); }, "----", 0},
        {"MetaButton", [](SettingsCommands& c) { c.change(&E::MetaButton, true); }, "----", 0},
        {"BmpButton", [](SettingsCommands& c) { c.change(&E::BmpButton, true); }, "----", 0},
        {"PrinterButton", [](SettingsCommands& c) { c.change(&E::PrinterButton, true); }, "----", 0},
        {"BreiteEdit", [](SettingsCommands& c) { c.change(&E::BreiteEdit, "800"); }, "----", 0},
    };
    // Start writes the field direction; written once before, it is no change in the Starts below.
    session.start();
    for (const auto& row : rows) {
        clearFlags();
        const int refreshes = views.refreshes, starts = views.starts;
        row.write(commands());
        EXPECT_EQ(flags(), row.flags) << row.what;
        EXPECT_EQ(views.starts - starts, row.starts) << row.what;
        EXPECT_EQ(views.refreshes - refreshes, 1) << row.what << ": the dialog shows the new value";

        // The same value once more is no change: no flag, no Start, nothing to show.
        clearFlags();
        row.write(commands());
        EXPECT_EQ(flags(), "----") << row.what << " again";
        EXPECT_EQ(views.starts - starts, row.starts) << row.what << " again";
        EXPECT_EQ(views.refreshes - refreshes, 1) << row.what << " again";
    }
    EXPECT_TRUE(environment.reported.empty());

    const Einstellungen& e = settings();
    EXPECT_EQ(e.OrdBar, 7);
    EXPECT_EQ(e.SysMassEdit, "800");
    // The design mode and the group tilt reach the model at once; the design mode shows its glyph.
    EXPECT_TRUE(model().Normiert);
    EXPECT_TRUE(model().GruppenKippung);
    EXPECT_EQ(views.designModes, std::vector<bool>{true});
    // The apodisation's Start took the bar's position / 10.
    EXPECT_EQ(model().Apodisation, 2.0f);
    // The destinations are one choice: the last one chosen.
    EXPECT_TRUE(e.PrinterButton);
    EXPECT_FALSE(e.MetaButton);
    EXPECT_FALSE(e.BmpButton);
}

TEST_F(SettingsChange, TrackBarsClampIntoTheirRangeAndRadioGroupsIgnoreItemsTheyDoNotHave)
{
    // The ranges of the dialog's track bars: density 1..5, focus step 1..4, spot scale 1..101,
    // diameter 10..50, contrast 20..70, order 1..30, apodisation 0..20.
    const struct {
        int E::*bar;
        int written, stored;
    } positions[] = {
        {&E::SpotDensBar, 9, 5}, {&E::SpotDensBar, 0, 1}, {&E::StepBar, 0, 1},   {&E::StepBar, 5, 4},
        {&E::MassBar, 104, 101}, {&E::MassBar, -5, 1},    {&E::DiamBar, 5, 10},  {&E::DiamBar, 51, 50},
        {&E::ContrBar, 71, 70},  {&E::ContrBar, 19, 20},  {&E::OrdBar, 31, 30},  {&E::OrdBar, 0, 1},
        {&E::ApodBar, -3, 0},    {&E::ApodBar, 21, 20},
    };
    for (const auto& p : positions) {
        commands().change(p.bar, p.written);
        EXPECT_EQ(settings().*p.bar, p.stored) << p.written;
    }
    // PSF colour, image surface and field direction have 3 items, the picture source 4.
    const struct {
        int E::*group;
        int item;
    } outside[] = {{&E::PSFColor, 3},     {&E::PSFColor, -1},    {&E::SpotTarget, 3},
                   {&E::ZoneDirGroup, -1}, {&E::GraphChoice, 4}, {&E::GraphChoice, -1}};
    for (const auto& o : outside) {
        const int before = settings().*o.group;
        clearFlags();
        commands().change(o.group, o.item);
        EXPECT_EQ(settings().*o.group, before) << o.item;
        EXPECT_EQ(flags(), "----") << o.item;
    }
    commands().change(&E::GraphChoice, 3);
    EXPECT_EQ(settings().GraphChoice, 3);
}

TEST_F(SettingsChange, ASilentWriteIsShownButRaisesNothing)
{
    clearFlags();
    const int refreshes = views.refreshes;
    commands().writeSilently(&E::SysMassEdit, "800");
    commands().writeSilently(&E::ApodBar, 10);
    commands().writeSilently(&E::NormCheck, true);
    EXPECT_EQ(flags(), "----");
    EXPECT_EQ(views.starts, 0);
    EXPECT_EQ(views.refreshes - refreshes, 3);
    EXPECT_FALSE(model().Normiert);
    EXPECT_TRUE(views.designModes.empty());
    EXPECT_EQ(settings().SysMassEdit, "800");
    EXPECT_EQ(settings().ApodBar, 10);
}

TEST_F(SettingsChange, AFailingStartOfAHandlerIsReportedAndTheCallerGoesOn)
{
    commands().writeSilently(&E::RadStepEdit, "abc");
    clearFlags();
    ASSERT_NO_THROW(commands().change(&E::SpotDensBar, 4));
    EXPECT_EQ(views.starts, 1);
    EXPECT_EQ(environment.reported, std::vector<std::string>{"Radius/%: 'abc' ist kein gültiger Gleitkommawert"});
    // The handler's flags and the bar's position stay.
    EXPECT_EQ(flags(), "O-S-");
    EXPECT_EQ(settings().SpotDensBar, 4);
}

TEST_F(SettingsChange, StartWritesTheFieldDirectionAsAChoiceOfTheControl)
{
    clearFlags();
    session.start();
    // "+wmax", raising the group's handler; the model's marked angle follows it.
    EXPECT_EQ(settings().ZoneDirGroup, 2);
    EXPECT_EQ(flags(), "O---");
    ASSERT_NE(model().MaxWinkel, 0);
    EXPECT_EQ(model().MarkWinkel, model().MaxWinkel);
    clearFlags();
    session.start();
    EXPECT_EQ(flags(), "----");
}

TEST_F(SettingsChange, TypedNumbersAreReadInTheUsersLocaleAndNamedByTheirLabels)
{
    SettingsSource& reader = session.settingsSource();
    environment.separator = ',';
    commands().change(&E::RadStepEdit, "0,2");
    EXPECT_EQ(reader.zahl(&E::RadStepEdit), 0.2);
    environment.separator = '.';
    try {
        reader.zahl(&E::RadStepEdit);
        ADD_FAILURE() << "'0,2' read with '.'";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "Radius/%: '0,2' ist kein gültiger Gleitkommawert");
    }
    commands().change(&E::SysMassEdit, " 1e3 ");
    EXPECT_EQ(reader.zahl(&E::SysMassEdit), 1000);
}

TEST_F(SettingsChange, TheCreationWritesItsStartTextsAsEdits)
{
    environment.separator = ',';
    clearFlags();
    commands().create();
    const Einstellungen& e = settings();
    EXPECT_EQ(e.BreiteEdit, "600");
    EXPECT_EQ(e.ZoomBox, "100");
    EXPECT_EQ(e.SpiderEdit, "0");
    EXPECT_EQ(e.SysMassEdit, "1000");
    EXPECT_EQ(e.StepFaktEdit, "1");
    EXPECT_EQ(e.BendStepEdit, "0,5");
    EXPECT_EQ(e.AngleStepEdit, "0,1");
    EXPECT_EQ(e.DistStepEdit, "0,1");
    EXPECT_EQ(e.RadStepEdit, "0,1");
    // Edits, the vane count's first text among them, as a user's would be.
    EXPECT_EQ(flags(), "O--L");
    const Model& m = model();
    EXPECT_EQ(m.LayoutMass, 1000);
    EXPECT_EQ(m.SchrittFaktor, 1);
    EXPECT_EQ(m.RadSchritt, 0.1);
    EXPECT_EQ(m.BiegSchritt, 0.5);
}

} // namespace
} // namespace kv::test
