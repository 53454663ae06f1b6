// Start-up: the sixteen windows, their creation work on the model and the settings, and the
// window set's life (closing only hides, closing the main window ends the program).
#include "tests/gui/workbench_fixture.h"

#include "engine/base/errors.h"
#include "platform/controls.h"
#include "platform/placement.h"
#include "platform/radio_group.h"

#include <QComboBox>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

namespace kv::test {
namespace {

using CreationTest = WorkbenchTest;
using WindowSetTest = WorkbenchTest;

// The window list is taken once and checked twice, around showMainWindow(): before the call each
// window must be hidden, after it a window must be visible exactly when it is Kestrovalin. Adding
// a window or moving one in inOrder() means changing the name table here as well.
TEST_F(CreationTest, SixteenTopLevelWindowsInTheirOrderOnlyTheMainOneShown)
{
    const char* const order[] = {"Kestrovalin", "OptSys",     "SpotForm",   "PSFForm",  "Options",   "DescrForm",
                                 "KavCasForm",  "AchrForm",   "CassForm",   "KavTriForm", "InfoForm", "SchottForm",
                                 "SchmidtForm", "FraunhForm", "DataForm",   "SchmidtCassForm"};
    const std::vector<QWidget*> created = windows().inOrder();
    // Fatal on purpose: the loop below indexes `order` by the number of windows created, so a
    // longer list would read past the end of the table.
    ASSERT_EQ(created.size(), std::size(order));
    for (std::size_t i = 0; i < created.size(); ++i) {
        ASSERT_NE(created[i], nullptr) << order[i];
        EXPECT_EQ(created[i]->objectName(), QString::fromLatin1(order[i]));
        EXPECT_TRUE(created[i]->isWindow()) << order[i];
        // Asked separately from isWindow(), because a Qt dialog can be a top-level window and
        // still have a parent. A parent would delete the window with itself, so the set would no
        // longer decide its lifetime.
        EXPECT_EQ(created[i]->parent(), nullptr) << order[i];
        EXPECT_TRUE(created[i]->isHidden()) << order[i];
    }
    bench->showMainWindow();
    for (QWidget* w : created) EXPECT_EQ(w->isVisible(), w == windows().Kestrovalin) << w->objectName().toStdString();
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(CreationTest, TheWindowsCarryTheirCaptionsAndSizes)
{
    // A `{}` size becomes the default QSize of -1 by -1, which isEmpty() reports as empty, so the
    // loop checks just the caption for that window.
    const struct {
        QWidget* window;
        const char* caption;
        QSize size; // empty: the implementer's choice
    } windowsTable[] = {
        {windows().Kestrovalin, "Kestrovalin", {}},       {windows().SpotForm, "Spot Diagramm", {652, 446}},
        {windows().PSFForm, "PSF", {638, 351}},           {windows().Options, "Einstellungen", {}},
        {windows().DescrForm, "Beschreibung", {384, 197}}, {windows().InfoForm, "Kestrovalin....", {382, 187}},
        {windows().SchottForm, "Glass Choice", {425, 436}}, {windows().DataForm, "Systemdaten", {503, 520}},
        {windows().AchrForm, "Kitt Achromat Synthese", {}}, {windows().CassForm, "Cassegrain Sysnthese", {}},
    };
    for (const auto& w : windowsTable) {
        EXPECT_EQ(w.window->windowTitle(), QString::fromUtf8(w.caption));
        if (!w.size.isEmpty()) {
            EXPECT_EQ(w.window->size(), w.size) << w.caption;
        }
    }
    EXPECT_FALSE(mainWindow().windowIcon().isNull());
}

TEST_F(CreationTest, TheDefaultSystemCarriesTheCassegrainAssistantsValuesUntilTheFirstRecomputation)
{
    // showMainWindow() is not called in this test, so the model is seen just as the Workbench
    // constructor left it.
    const Model& m = model();
    // The default system of Initialize: one concave mirror of focal length 1000 mm at f/10.
    EXPECT_EQ(m.AnzFl, 1);
    // A mirror's focal length is half its radius, so 1000 mm needs a radius of 2000 mm, held here
    // as 2 in units of 1000 mm.
    EXPECT_EQ(m.Radius[1], -2);
    EXPECT_EQ(m.Brennweite0, 1000);
    EXPECT_EQ(m.OeffZahl0, 10);
    // The Cassegrain assistant's creation wrote over four of its values.
    EXPECT_EQ(m.MaxWinkel, 0.25);
    EXPECT_EQ(m.GrafMass, 2000);
    // Brennweite0 still holds 1000 from the default system, so the two focal lengths differ at
    // this stage.
    EXPECT_EQ(m.Brennweite, 2000);
    EXPECT_EQ(m.OeffZahl, 10);
    // The settings dialog's creation.
    EXPECT_EQ(m.LayoutMass, 1000);
    // EXPECT_EQ compares doubles exactly. 0.1 has no exact binary form, so the model must hold the
    // same nearest double as the literal; a step reached by arithmetic could miss it in the last
    // bit.
    EXPECT_EQ(m.RadSchritt, 0.1);
    EXPECT_EQ(m.AbstSchritt, 0.1);
    EXPECT_EQ(m.WinkelSchritt, 0.1);
    EXPECT_EQ(m.BiegSchritt, 0.5);
    EXPECT_EQ(m.SchrittFaktor, 1);
    // The four glass assistants preset slot 1; the PSF window marks its PSF stale.
    EXPECT_EQ(m.SynthBrechz[1][3], 1.52);
    EXPECT_TRUE(m.PSFNeu);
    EXPECT_TRUE(m.SystemGeaendert);
    // The fixture changes into its temporary folder before it builds the workbench, and the start
    // folder has to be that one. Comparing with currentPath() instead of the temporary path avoids
    // a false mismatch when that path runs through a symbolic link.
    EXPECT_EQ(m.StartVerz, QDir::currentPath().toStdString());
    // No full recomputation yet: the layout has no origin and no pupil zones.
    EXPECT_EQ(m.UrsprungX, -10000);
    EXPECT_EQ(m.Raster.AnzZonen, 0);
}

TEST_F(CreationTest, TheSettingsDialogsControlsHoldTheirStartValues)
{
    // Fractions go through local() because the fields show the user's decimal separator: "0.1" is
    // expected as "0,1" under a German locale. Whole numbers need no such step.
    const forms::OptionsForm& o = options();
    const struct {
        QLineEdit* edit;
        QString text;
    } edits[] = {{o.SysMassEdit, QStringLiteral("1000")}, {o.StepFaktEdit, QStringLiteral("1")},
                 {o.RadStepEdit, local("0.1")},           {o.DistStepEdit, local("0.1")},
                 {o.AngleStepEdit, local("0.1")},         {o.BendStepEdit, local("0.5")},
                 {o.SpiderEdit, QStringLiteral("0")},     {o.BreiteEdit, QStringLiteral("600")}};
    for (const auto& e : edits) EXPECT_EQ(e.edit->text(), e.text) << e.edit->objectName().toStdString();

    // A new QSlider runs from 0 to 99 and pulls its value into its range, so limits and position
    // are checked together. MassBar's maximum of 101, for instance, lies outside Qt's default.
    const struct {
        QSlider* bar;
        int minimum, maximum, position;
    } bars[] = {{o.SpotDensBar, 1, 5, 2}, {o.StepBar, 1, 4, 2},   {o.MassBar, 1, 101, 80}, {o.DiamBar, 10, 50, 20},
                {o.ContrBar, 20, 70, 45}, {o.OrdBar, 1, 30, 2},   {o.ApodBar, 0, 20, 0}};
    for (const auto& b : bars) {
        EXPECT_EQ(b.bar->minimum(), b.minimum) << b.bar->objectName().toStdString();
        EXPECT_EQ(b.bar->maximum(), b.maximum) << b.bar->objectName().toStdString();
        EXPECT_EQ(b.bar->value(), b.position) << b.bar->objectName().toStdString();
    }

    // Items count from 0, so item 1 of 3 is the middle button.
    const struct {
        RadioGroup* group;
        int count, item;
    } groups[] = {{o.PSFColor, 3, 1}, {o.SpotTarget, 3, 0}, {o.ZoneDirGroup, 3, 1}, {o.GraphChoice, 4, 0}};
    for (const auto& g : groups) {
        EXPECT_EQ(g.group->count(), g.count) << g.group->objectName().toStdString();
        EXPECT_EQ(g.group->itemIndex(), g.item) << g.group->objectName().toStdString();
    }

    EXPECT_EQ(o.ZoomBox->currentText(), QStringLiteral("100"));
    EXPECT_EQ(o.ZoomBox->count(), 7);
    for (QComboBox* box : {o.RedBox, o.GreenBox, o.BlueBox}) {
        EXPECT_EQ(box->currentText(), QStringLiteral(" "));
        // Three entries stand for the whole list: the first, one inside and the last. With the
        // count fixed at 20, index 19 is the last entry.
        ASSERT_EQ(box->count(), 20);
        EXPECT_EQ(box->itemText(0), local("0.3132"));
        EXPECT_EQ(box->itemText(7), local("0.546074"));
        EXPECT_EQ(box->itemText(19), local("2.3254"));
    }
    EXPECT_FALSE(o.NormCheck->isChecked());
    EXPECT_TRUE(o.PrinterButton->isChecked());
    EXPECT_EQ(o.PageControl1->count(), 5);
    EXPECT_EQ(o.PageControl1->tabText(o.PageControl1->currentIndex()), QStringLiteral("Grafik Export"));
}

TEST_F(CreationTest, TheSettingsDialogIsTheRecomputationsSettingsSource)
{
    SettingsSource& s = bench->session().settingsSource();
    const Einstellungen& e = s.einstellungen();
    EXPECT_EQ(e.SpotDensBar, 2);
    EXPECT_EQ(e.OrdBar, 2);
    EXPECT_EQ(e.ContrBar, 45);
    EXPECT_EQ(e.DiamBar, 20);
    EXPECT_EQ(e.MassBar, 80);
    EXPECT_EQ(e.ApodBar, 0);
    EXPECT_EQ(s.zahl(&Einstellungen::ZoomBox), 100);
    EXPECT_EQ(s.zahl(&Einstellungen::RadStepEdit), 0.1);
    EXPECT_EQ(s.zahl(&Einstellungen::BendStepEdit), 0.5);
    EXPECT_EQ(s.zahl(&Einstellungen::SysMassEdit), 1000);
    EXPECT_EQ(e.ZoneDirGroup, 1);
    EXPECT_FALSE(e.NormCheck);
    s.setZoneDirItem(2);
    EXPECT_EQ(options().ZoneDirGroup->itemIndex(), 2);
    options().SysMassEdit->setText(QStringLiteral("12x"));
    EXPECT_THROW(s.zahl(&Einstellungen::SysMassEdit), ConversionError);
}

TEST(MainWindowGeometry, TopLeftThirtyNarrowerFiftyLowerThanTheScreen)
{
    // 1024 - 30 = 994 and 768 - 50 = 718. The function takes the screen size as an argument, so
    // the rule is tested without depending on the real display.
    EXPECT_EQ(mainWindowGeometry({1024, 768}), QRect(0, 0, 994, 718));
    EXPECT_EQ(mainWindowGeometry({1920, 1200}), QRect(0, 0, 1890, 1150));
}

TEST_F(CreationTest, TheMainWindowFillsTheScreenAndItsCornerAreasSitInTheCorners)
{
    EXPECT_EQ(mainWindow().frameGeometry(), mainWindowGeometry(screenSize()));
    bench->showMainWindow();
    const forms::MainForm& f = mainForm();
    const QSize client = mainWindow().client()->size();
    // SystemPaintBox is 129 pixels high and hangs from the bottom edge, so a client area above 200
    // pixels keeps its top at a positive y.
    ASSERT_GT(client.height(), 200);
    // In a client area 994 pixels wide the box starts at 994 - 165 = 829 and its last column is
    // 993. QRect's right and bottom are the last pixels inside, hence the -1 in the StatusBox
    // check.
    EXPECT_EQ(f.SystemPaintBox->geometry(), QRect(client.width() - 165, client.height() - 129, 165, 129));
    EXPECT_EQ(f.MousePaintBox->geometry(), QRect(client.width() - 145, 0, 145, 97));
    EXPECT_EQ(f.StatusBox->geometry().bottomRight(), QPoint(client.width() - 1, client.height() - 1));
    EXPECT_EQ(f.ToolBar1->geometry(), QRect(0, 0, client.width(), 29));
}

TEST_F(WindowSetTest, ClosingASecondaryWindowOnlyHidesItAndKeepsItsState)
{
    bench->showMainWindow();
    for (QWidget* w : windows().inOrder()) {
        // Closing the main window ends the program, so it is left out here and must still be
        // visible after the loop.
        if (w == windows().Kestrovalin) continue;
        // The QPointer turns null if the window is deleted. Its check is fatal because the lines
        // after it use `w` again.
        QPointer<QWidget> guard(w);
        const QString name = w->objectName();
        // The mark is a dynamic property of this one object. Finding it after the second showing
        // proves that the window kept its state and was not built anew.
        w->setProperty("testMark", name);
        showWindow(*w);
        EXPECT_TRUE(w->isVisible()) << name.toStdString();
        // close() returns false when the close event is ignored, so a window that hid itself but
        // refused the event would fail here.
        EXPECT_TRUE(w->close()) << name.toStdString();
        ASSERT_FALSE(guard.isNull()) << name.toStdString();
        EXPECT_TRUE(w->isHidden()) << name.toStdString();
        showWindow(*w);
        EXPECT_TRUE(w->isVisible()) << name.toStdString();
        EXPECT_EQ(w->property("testMark").toString(), name);
        w->close();
    }
    EXPECT_TRUE(mainWindow().isVisible());
}

TEST_F(WindowSetTest, EveryOtherWindowIsTransientForTheMainWindowAndStaysSoWhenShownAgain)
{
    bench->showMainWindow();
    const QWindow* main = mainWindow().windowHandle();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->transientParent(), nullptr);
    for (QWidget* w : windows().inOrder()) {
        if (w == windows().Kestrovalin) continue;
        const std::string name = w->objectName().toStdString();
        showWindow(*w);
        ASSERT_NE(w->windowHandle(), nullptr) << name;
        EXPECT_EQ(w->windowHandle()->transientParent(), main) << name;
        // Still a window of its own, which closing only hides.
        EXPECT_EQ(w->parent(), nullptr) << name;
        EXPECT_TRUE(w->close()) << name;
        EXPECT_TRUE(w->isHidden()) << name;
        EXPECT_TRUE(mainWindow().isVisible()) << name;
        showWindow(*w);
        EXPECT_EQ(w->windowHandle()->transientParent(), main) << name;
        w->close();
    }
}

TEST_F(WindowSetTest, ClosingTheMainWindowEndsTheProgramWithOtherWindowsOpen)
{
    bench->showMainWindow();
    showWindow(*windows().DescrForm);
    showWindow(*windows().InfoForm);
    // With other windows open, Qt's own quitting after the last closed window cannot account for
    // the end of the program.
    ASSERT_TRUE(windows().DescrForm->isVisible() && windows().InfoForm->isVisible());
    // The close is queued so that it happens inside exec(). An exit requested before the event
    // loop runs has no effect, and the loop would then run on until the timer below.
    QTimer::singleShot(0, &mainWindow(), [this] { mainWindow().close(); });
    // Should the program go on, the loop ends here with a failure code.
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    stuck.start(5000);
    // The result tells the two endings apart: 0 when closing the main window ended the loop, 2
    // when the five seconds ran out.
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

} // namespace
} // namespace kv::test
