// The tool bar's setting steppers: each steps its setting by its rule and within its limits,
// writes the settings dialog's control (which marks the settings as edited), the model's mirror
// and the status box.
#include "tests/gui/layout_fixture.h"

#include "engine/base/number_format.h"
#include "engine/start.h"
#include "platform/typed_number.h"
#include "platform/radio_group.h"

#include "forms/spot_form.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>

namespace kv::test {
namespace {

// Runs the tool bar's steppers through tables of cases: a setting is put to a start value, one
// button is clicked, and the dialog's control, the model and the status box are compared with the
// expected result. The start value must be set before click(), which clears the edit flags, so a
// flag found afterwards was raised by the stepper alone. The tables include starts at and beside
// the limits, where a step is cut short or nothing moves. The cases of one table share a single
// model and therefore run on what the case before left behind.
class SettingSteppersTest : public LayoutTest {
protected:
    // The new mirror gives the model a system to work on; the data window is closed so that the
    // main window is left to itself.
    SettingSteppersTest()
    {
        choose(mainForm().Neu1);
        windows().DataForm->close();
    }

    // A click on a tool bar button, with the edit flags cleared before.
    void click(QToolButton* button)
    {
        Model& m = model();
        m.OptGeaendert = m.PSFGeaendert = m.SpotGeaendert = m.LambdaGeaendert = false;
        // QAbstractButton::click() also works on a hidden button, so visibility has to be checked
        // separately.
        ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
        button->click();
        // Any message fails the case, so a click that is expected to complain must bypass this
        // helper.
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
    }
    static QString whole(int n) { return QString::number(n); }
};

TEST_F(SettingSteppersTest, ZoomStepsTheLayoutScaleBy200Between200And3000)
{
    const forms::MainForm& f = mainForm();
    const struct {
        double scale;
        QToolButton* button;
        double stepped;
    } steps[] = {{1000, f.SpeedZoomUp, 1200}, {1000, f.SpeedZoomDown, 800}, {3000, f.SpeedZoomUp, 3000},
                 {2900, f.SpeedZoomUp, 3000}, {200, f.SpeedZoomDown, 200},  {300, f.SpeedZoomUp, 400},
                 {300, f.SpeedZoomDown, 200}, {150, f.SpeedZoomDown, 200},  {150, f.SpeedZoomUp, 200},
                 {399, f.SpeedZoomDown, 200}};
    Model& m = model();
    for (const auto& s : steps) {
        // The step starts from the model's scale, not from this text. "1" equals none of the
        // results, so the stepper always changes the field, and the edit flag is expected even
        // where the scale stays at 3000 or 200.
        options().SysMassEdit->setText(QStringLiteral("1"));
        m.GrafMass = s.scale;
        click(s.button);
        const std::string what = std::to_string(s.scale) + " " + s.button->objectName().toStdString();
        EXPECT_EQ(m.GrafMass, s.stepped) << what;
        EXPECT_EQ(m.LayoutMass, s.stepped) << what;
        // The magnifier's scale has to follow in the same click, for example 2400 for a layout
        // scale of 1200.
        EXPECT_EQ(m.LupenMass, 2 * s.stepped) << what; // LupenFaktor 2
        EXPECT_EQ(options().SysMassEdit->text(), whole(static_cast<int>(s.stepped))) << what;
        EXPECT_EQ(f.ZoomStatEdit->text(), whole(static_cast<int>(s.stepped))) << what;
        EXPECT_TRUE(m.OptGeaendert) << what;
    }
}

TEST_F(SettingSteppersTest, TheStepFactorStepsBetween1And20AndScalesTheFourSteps)
{
    const forms::MainForm& f = mainForm();
    const struct {
        const char* factor;
        QToolButton* button;
        int stepped;
    } steps[] = {{"1", f.SpeedChangeUp, 2},   {"5", f.SpeedChangeDown, 4}, {"20", f.SpeedChangeUp, 20},
                 {"19", f.SpeedChangeUp, 20}, {"1", f.SpeedChangeDown, 1}};
    Model& m = model();
    for (const auto& s : steps) {
        // Here the step starts from the dialog's text, unlike the zoom, which starts from the
        // model.
        options().StepFaktEdit->setText(QString::fromLatin1(s.factor));
        click(s.button);
        EXPECT_EQ(m.SchrittFaktor, s.stepped) << s.factor;
        EXPECT_EQ(options().StepFaktEdit->text(), whole(s.stepped)) << s.factor;
        EXPECT_EQ(f.ChangeStepEdit->text(), whole(s.stepped)) << s.factor;
        // The dialog's steps 0.1, 0.1, 0.1 and 0.5 times the factor.
        EXPECT_DOUBLE_EQ(m.RadSchritt, 0.1 * s.stepped) << s.factor;
        // The products are compared with DOUBLE_EQ because 0.1 has no exact binary form.
        EXPECT_DOUBLE_EQ(m.AbstSchritt, 0.1 * s.stepped) << s.factor;
        EXPECT_DOUBLE_EQ(m.WinkelSchritt, 0.1 * s.stepped) << s.factor;
        EXPECT_DOUBLE_EQ(m.BiegSchritt, 0.5 * s.stepped) << s.factor;
    }
    // Where the factor stays, its field keeps its text: no edit.
    EXPECT_FALSE(m.OptGeaendert);
    options().StepFaktEdit->setText(QStringLiteral("3"));
    click(f.SpeedChangeUp);
    EXPECT_TRUE(m.OptGeaendert);

    // A factor that is no number is named.
    options().StepFaktEdit->setText(QStringLiteral("x"));
    // Clicked directly, since the helper would fail on the message expected here.
    f.SpeedChangeUp->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Schrittfaktor: 'x' ist kein gültiger Gleitkommawert"));
}

TEST_F(SettingSteppersTest, TheSpotScaleStepsByFivePositions)
{
    const forms::MainForm& f = mainForm();
    const struct {
        int position;
        QToolButton* button;
        int stepped;
    } steps[] = {{80, f.SpeedMassUp, 85}, {5, f.SpeedMassDown, 5},  {6, f.SpeedMassDown, 1},
                 {100, f.SpeedMassUp, 100}, {99, f.SpeedMassUp, 101}, {50, f.SpeedMassDown, 45}};
    Model& m = model();
    for (const auto& s : steps) {
        options().MassBar->setValue(s.position);
        click(s.button);
        // Position 85, for example, gives a scale of 50 × 85 = 4250 in the model and in the status
        // box.
        EXPECT_EQ(options().MassBar->value(), s.stepped) << s.position;
        // 50 pixels per millimetre and position.
        EXPECT_EQ(m.SpotMass, 50.0 * s.stepped) << s.position;
        EXPECT_EQ(f.MassStatEdit->text(), whole(50 * s.stepped)) << s.position;
        // A bar set to the value it already has sends no change signal, so a step that goes
        // nowhere is no edit.
        EXPECT_EQ(m.OptGeaendert, s.stepped != s.position) << s.position;
    }
}

TEST_F(SettingSteppersTest, TheFocusStepIsAPowerOfTen)
{
    const forms::MainForm& f = mainForm();
    const struct {
        int position;
        QToolButton* button;
        int stepped;
        double focusStep; // 10^position × 1e-7
    } steps[] = {{2, f.SpeedFocStepUp, 3, 1e-4},   {4, f.SpeedFocStepUp, 4, 1e-3},
                 {1, f.SpeedFocStepDown, 1, 1e-6}, {3, f.SpeedFocStepDown, 2, 1e-5}};
    Model& m = model();
    for (const auto& s : steps) {
        options().StepBar->setValue(s.position);
        // Puts the slider off its middle, so that its return to 100 can be seen.
        windows().SpotForm->controls().FocTrack->setValue(40);
        // Gives each case a focus of its own, 0.5 for position 2. Quarters are exact in binary,
        // which allows the plain comparison with Fokus0 below.
        m.Fokus = 0.25 * s.position;
        click(s.button);
        EXPECT_EQ(options().StepBar->value(), s.stepped) << s.position;
        EXPECT_DOUBLE_EQ(m.FokusSchritt, s.focusStep) << s.position;
        EXPECT_EQ(f.FocStepEdit->text().toStdString(), formatExponent(s.focusStep, 2, 1, decimalSeparator()))
            << s.position;
        // The current focus becomes the focus slider's reference, and the slider goes back to
        // its middle.
        EXPECT_EQ(m.Fokus0, 0.25 * s.position) << s.position;
        EXPECT_EQ(windows().SpotForm->controls().FocTrack->value(), 100) << s.position;
        EXPECT_EQ(m.OptGeaendert, s.stepped != s.position) << s.position;
    }
}

TEST_F(SettingSteppersTest, ThePsfOrderStepsAndTheGridDensityFollowsIt)
{
    const forms::MainForm& f = mainForm();
    // Up sets the density in turn to 5 (order below 31), 4 (below 21), 3 (below 10) and 2
    // (below 5); down leaves out the first. Every change of the density bar runs Start, and
    // the stepper runs it once more: `starts` full recomputations.
    const struct {
        int order;
        int density;
        QToolButton* button;
        int steppedOrder;
        int steppedDensity;
        int starts;
    } steps[] = {
        {4, 2, f.SpeedOrdUp, 5, 3, 4},    {1, 2, f.SpeedOrdUp, 2, 2, 5},   {1, 5, f.SpeedOrdUp, 2, 2, 4},
        {9, 2, f.SpeedOrdUp, 10, 4, 3},   {20, 2, f.SpeedOrdUp, 21, 5, 2}, {30, 5, f.SpeedOrdUp, 30, 5, 1},
        {21, 5, f.SpeedOrdDown, 20, 4, 2}, {30, 2, f.SpeedOrdDown, 29, 2, 1}, {30, 5, f.SpeedOrdDown, 29, 5, 1},
        {5, 3, f.SpeedOrdDown, 4, 2, 4},  {1, 2, f.SpeedOrdDown, 1, 2, 4},
    };
    Model& m = model();
    for (const auto& s : steps) {
        const std::string what = std::to_string(s.order) + " " + s.button->objectName().toStdString();
        options().OrdBar->setValue(s.order);
        options().SpotDensBar->setValue(s.density);
        // Cleared after the bars are set, because moving them already recomputes. click() clears
        // four other flags and not these two.
        m.SystemGeaendert = m.PSFNeu = false;
        // Read after the bars are set, so that only the runs caused by the click are counted.
        const std::uint64_t generation = m.Raster.Generation;
        click(s.button);
        EXPECT_EQ(options().OrdBar->value(), s.steppedOrder) << what;
        EXPECT_EQ(m.PSFOrdnung, s.steppedOrder) << what;
        EXPECT_EQ(options().SpotDensBar->value(), s.steppedDensity) << what;
        EXPECT_EQ(m.Raster.Generation - generation, static_cast<std::uint64_t>(s.starts)) << what;
        // The last Start ran on the new grid: 288 >> (5 − density) azimuths, less one.
        EXPECT_EQ(m.Raster.AnzAzimut, (288 >> (5 - s.steppedDensity)) - 1) << what;
        EXPECT_EQ(f.OrdEdit->text(), whole(s.steppedOrder)) << what;
        EXPECT_FALSE(m.PSFGeaendert) << what;
        EXPECT_FALSE(m.SpotGeaendert) << what;
        EXPECT_TRUE(m.SystemGeaendert) << what;
        EXPECT_TRUE(m.PSFNeu) << what;
        // An order or density bar that moved is an edit.
        EXPECT_EQ(m.OptGeaendert, s.starts > 1 || s.steppedOrder != s.order) << what;
    }
}

TEST_F(SettingSteppersTest, ThePsfDiameterStepsByTenPositions)
{
    const forms::MainForm& f = mainForm();
    const struct {
        int position;
        QToolButton* button;
        int stepped;
    } steps[] = {{20, f.SpeedDiamUp, 30}, {15, f.SpeedDiamDown, 10}, {15, f.SpeedDiamUp, 20},
                 {50, f.SpeedDiamUp, 50}, {10, f.SpeedDiamDown, 10}, {49, f.SpeedDiamDown, 30}};
    Model& m = model();
    for (const auto& s : steps) {
        options().DiamBar->setValue(s.position);
        m.PSFNeu = false;
        click(s.button);
        EXPECT_EQ(options().DiamBar->value(), s.stepped) << s.position;
        // The diameter is twice the position, so position 30 shows as 60.
        EXPECT_EQ(m.PSFDurchm, 2 * s.stepped) << s.position;
        EXPECT_EQ(f.DiamStatEdit->text(), whole(2 * s.stepped)) << s.position;
        EXPECT_FALSE(m.PSFGeaendert) << s.position;
        EXPECT_TRUE(m.PSFNeu) << s.position;
        EXPECT_EQ(m.OptGeaendert, s.stepped != s.position) << s.position;
    }
}

TEST_F(SettingSteppersTest, TheColourButtonsChooseThePsfColour)
{
    const forms::MainForm& f = mainForm();
    const QColor black(0, 0, 0);
    const struct {
        QToolButton* button;
        int item, farbNr;
        QColor diam, red, green, blue;
    } colours[] = {{f.SpeedGreen, 1, 3, QColor(0, 0x80, 0), black, QColor(0, 0x80, 0), black},
                   {f.SpeedRed, 0, 1, QColor(0x80, 0, 0), QColor(0xFF, 0, 0), black, black},
                   {f.SpeedBlue, 2, 2, QColor(0, 0, 0x80), black, black, QColor(0, 0, 0xFF)}};
    Model& m = model();
    for (const auto& c : colours) {
        const std::string what = c.button->objectName().toStdString();
        // Closed before each click, so that the window seen at the end was opened by the button.
        windows().PSFForm->close();
        // Selects a different colour first, for red the item (0 + 1) % 3 = 1, so that the click is
        // a real change and raises the edit flags.
        options().PSFColor->setItemIndex((c.item + 1) % 3);
        m.PSFNeu = false;
        click(c.button);
        EXPECT_EQ(options().PSFColor->itemIndex(), c.item) << what;
        EXPECT_EQ(m.PSFFarbNr, c.farbNr) << what;
        EXPECT_EQ(f.DiamStatEdit->palette().color(QPalette::Text), c.diam) << what;
        // Only the chosen button keeps coloured text; the other two must fall back to black.
        EXPECT_EQ(f.SpeedRed->palette().color(QPalette::ButtonText), c.red) << what;
        EXPECT_EQ(f.SpeedGreen->palette().color(QPalette::ButtonText), c.green) << what;
        EXPECT_EQ(f.SpeedBlue->palette().color(QPalette::ButtonText), c.blue) << what;
        EXPECT_TRUE(m.PSFNeu) << what;
        EXPECT_TRUE(m.PSFGeaendert) << what;
        EXPECT_TRUE(m.OptGeaendert) << what;
        EXPECT_TRUE(windows().PSFForm->isVisible()) << what;
    }
}

TEST_F(SettingSteppersTest, TheFieldDirectionStepsAndSelectsTheZoneRay)
{
    const forms::MainForm& f = mainForm();
    const struct {
        int item;
        QToolButton* button;
        int stepped;
    } steps[] = {{2, f.SpeedMainAngleUp, 2}, {1, f.SpeedMainAngleUp, 2}, {2, f.SpeedMainAngleDown, 1},
                 {1, f.SpeedMainAngleDown, 0}, {0, f.SpeedMainAngleDown, 0}};
    Model& m = model();
    // Indexed by the direction's item: 0 is the negative field edge, 1 the axis, 2 the positive
    // edge.
    const double markAngle[] = {-m.MaxWinkel, 0, m.MaxWinkel};
    for (const auto& s : steps) {
        options().ZoneDirGroup->setItemIndex(s.item);
        // Both values are set wrong on purpose: the click has to select the ray and write its
        // angle even where the direction is already at its limit.
        m.SelZone = false;
        m.MarkWinkel = 99;
        click(s.button);
        EXPECT_EQ(options().ZoneDirGroup->itemIndex(), s.stepped) << s.item;
        EXPECT_EQ(m.MarkWinkel, markAngle[s.stepped]) << s.item;
        EXPECT_TRUE(m.SelZone) << s.item;
        EXPECT_EQ(m.OptGeaendert, s.stepped != s.item) << s.item;
    }
}

TEST_F(SettingSteppersTest, TheStatusButtonShowsAndHidesTheBox)
{
    const forms::MainForm& f = mainForm();
    click(f.SpeedShowStat);
    EXPECT_FALSE(f.StatusBox->isHidden());
    EXPECT_EQ(f.SpeedShowStat->text(), QStringLiteral("......"));
    // The tooltip names what the next click will do, so it speaks of switching off while the box
    // is shown.
    EXPECT_EQ(f.SpeedShowStat->toolTip(), QStringLiteral("Statusanzeige Einstellwerte ausschalten"));
    click(f.SpeedShowStat);
    EXPECT_TRUE(f.StatusBox->isHidden());
    EXPECT_EQ(f.SpeedShowStat->text(), QString());
    EXPECT_EQ(f.SpeedShowStat->toolTip(), QStringLiteral("Statusanzeige Einstellwerte einschalten"));
}

TEST_F(SettingSteppersTest, TheDesignModeButtonTogglesTheCheckBox)
{
    const forms::MainForm& f = mainForm();
    click(f.SpeedDesMode);
    EXPECT_TRUE(options().NormCheck->isChecked());
    EXPECT_TRUE(model().Normiert);
    // Copies of one QIcon share a cache key, so equal keys prove that the button carries the lock
    // icon.
    EXPECT_EQ(f.SpeedDesMode->icon().cacheKey(), f.SpeedLock->icon().cacheKey());
    EXPECT_EQ(f.SpeedDesMode->toolTip(), QStringLiteral("Designmodus ´freie Brennweite´ einschalten"));
    // Changing the design mode doesn't count as an edit of the settings, unlike the steps above
    // that move a control.
    EXPECT_FALSE(model().OptGeaendert);
    click(f.SpeedDesMode);
    EXPECT_FALSE(options().NormCheck->isChecked());
    EXPECT_FALSE(model().Normiert);
    EXPECT_EQ(f.SpeedDesMode->icon().cacheKey(), f.SpeedUnlock->icon().cacheKey());
    EXPECT_EQ(f.SpeedDesMode->toolTip(), QStringLiteral("Designmodus ´feste Brennweite´ einschalten"));
}

} // namespace
} // namespace kv::test
