// The main window's first state and its commands: "Neu", open and save, the show commands, the
// assistants' open flags, the tolerance box, the PSF button, the corner areas and the Up key.
#include "tests/gui/workbench_fixture.h"

#include "windows/editors/schott_window.h"
#include "engine/base/cp1252.h"
#include "forms/schott_form.h"
#include "platform/controls.h"
#include "platform/radio_group.h"
#include "windows/synthesis/assistant_window.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace kv::test {
namespace {

// The macro has to expand to a string literal, because it is joined with the file name at compile
// time.
const QString kLensFile = QStringLiteral(KV_TEST_DATA "/lens_system.opt");

// Runs the commands against the shown main window with scripted file dialogs: a test queues an
// answer, triggers the command and then inspects the recorded requests, the messages, the model
// and the windows. A request without a queued answer counts as cancelled.
class CommandsTest : public WorkbenchTest {
protected:
    CommandsTest() { bench->showMainWindow(); }

    // Takes direct children of the tool bar only, hidden buttons included, so that the tests can
    // check both count and visibility.
    std::vector<QToolButton*> toolButtons() const
    {
        const QList<QToolButton*> buttons =
            mainForm().ToolBar1->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
        return {buttons.begin(), buttons.end()};
    }
    // isHidden() reads the button's own state, whereas isVisible() would also depend on its
    // parents being shown.
    std::vector<QString> shownButtons() const
    {
        std::vector<QString> names;
        for (QToolButton* b : toolButtons())
            if (!b->isHidden()) names.push_back(b->objectName());
        return names;
    }
    // The four boxes that stay hidden until a system has been computed and then appear together.
    std::vector<QGroupBox*> dataBoxes() const
    {
        const forms::MainForm& f = mainForm();
        return {f.CaptionBox, f.FehlerBox, f.FarbBox, f.SelBox};
    }

    // The answer has to be queued before the command runs, because the command asks for the file
    // name while it is being carried out.
    void open(const QString& file)
    {
        dialogs.openAnswers.push_back(file);
        choose(mainForm().ffnen1);
    }

    // Holds the files a test writes and is deleted with its contents when the fixture goes.
    QTemporaryDir temp;
};

// --- First state and "Neu" ---------------------------------------------------------------------

TEST_F(CommandsTest, BeforeTheFirstRecomputationOnlyNewAndLoadAreOffered)
{
    const forms::MainForm& f = mainForm();
    EXPECT_EQ(mainWindow().windowTitle(), QStringLiteral("Kestrovalin"));
    for (QGroupBox* box : dataBoxes()) EXPECT_TRUE(box->isHidden()) << box->objectName().toStdString();
    EXPECT_TRUE(f.TolBox->isHidden());
    EXPECT_TRUE(f.StatusBox->isHidden());
    // Compared as a list, so the order of the buttons in the tool bar counts too.
    EXPECT_EQ(shownButtons(), (std::vector<QString>{QStringLiteral("SpeedNeu"), QStringLiteral("SpeedLaden")}));

    // Berechnen1 and Optionen1 are the two menus that need a computed system, so they start
    // disabled.
    const struct {
        QMenu* menu;
        bool enabled;
    } menus[] = {{f.Datei1, true},      {f.Bearbeiten1, true}, {f.Berechnen1, false},
                 {f.Synthese1, true},   {f.Optionen1, false},  {f.Hilfe1, true}};
    for (const auto& m : menus) EXPECT_EQ(m.menu->menuAction()->isEnabled(), m.enabled) << m.menu->title().toStdString();
    // Six entries match the six rows above, so no menu is left out of the table.
    EXPECT_EQ(f.MainMenu1->actions().size(), 6);
}

TEST_F(CommandsTest, EntriesWithoutAFunctionStayDisabled)
{
    const forms::MainForm& f = mainForm();
    for (QAction* entry : {f.TabelleSeidel1, f.Maksutov1, f.SchmidtCass1, f.MaksutovCass1, f.Schiefspiegler1, f.Yolo1,
                           f.Houghton1, f.Apochromat1, f.Baffleanalyse1, f.Index1, f.Tutorial1})
        EXPECT_FALSE(entry->isEnabled()) << entry->text().toStdString();
    // "Neu" enables the menus that were off, which must not enable these entries along with them.
    choose(f.Neu1);
    for (QAction* entry : {f.TabelleSeidel1, f.Maksutov1, f.Baffleanalyse1, f.Tutorial1}) EXPECT_FALSE(entry->isEnabled());
    // The spacers are real tool buttons without icon or text; being disabled, they cannot be
    // clicked.
    for (QToolButton* spacer : {f.SpeedLeer1, f.SpeedLeer2, f.SpeedLeer3}) {
        EXPECT_FALSE(spacer->isEnabled());
        EXPECT_TRUE(spacer->icon().isNull());
        EXPECT_TRUE(spacer->text().isEmpty());
    }
}

TEST_F(CommandsTest, ToolButtonsAreSpeedButtonsWithTheirCaptionsAndHints)
{
    const forms::MainForm& f = mainForm();
    // A sample of the buttons. A row with a caption is checked for its text, a row with nullptr
    // for having an icon.
    const struct {
        QToolButton* button;
        const char* caption; // nullptr: a picture
        const char* hint;
    } buttons[] = {{f.SpeedNeu, nullptr, "Neues System"},
                   {f.SpeedLaden, nullptr, "System laden"},
                   {f.SpeedSpeichern, nullptr, "System speichern"},
                   {f.SpeedGlasEdit, nullptr, "Glasdaten edieren"},
                   {f.SpeedZoomDown, nullptr, "Layout kleiner"},
                   {f.SpeedChangeUp, "C+", "Änderungsschritt größer"},
                   {f.SpeedMainAngleDown, "S-", "Strahlmarkierung tiefer"},
                   {f.SpeedFocStepUp, "F+", "Fokusschritt größer"},
                   {f.SpeedPSF, nullptr, "PSF-Diagramm"},
                   {f.SpeedDiamDown, "D-", "PSF-Durchmesser kleiner"},
                   {f.SpeedGreen, "grün", "Mittlere Wellenlänge für PSF"},
                   {f.SpeedBlue, "blau", "Kurze Wellenlänge für PSF"}};
    for (const auto& b : buttons) {
        const std::string name = b.button->objectName().toStdString();
        EXPECT_EQ(b.button->size(), QSize(23, 22)) << name;
        // Without a focus policy a click leaves the focus where it is, so using a button does not
        // make the current edit lose it.
        EXPECT_EQ(b.button->focusPolicy(), Qt::NoFocus) << name;
        EXPECT_TRUE(b.button->autoRaise()) << name;
        // The literals hold umlauts in UTF-8, hence the explicit conversion.
        EXPECT_EQ(b.button->toolTip(), QString::fromUtf8(b.hint)) << name;
        if (b.caption) {
            EXPECT_EQ(b.button->text(), QString::fromUtf8(b.caption)) << name;
        } else {
            EXPECT_FALSE(b.button->icon().isNull()) << name;
        }
    }
    // Counts the hidden buttons as well; at this point just two of the 33 are shown.
    EXPECT_EQ(toolButtons().size(), 33u);
    EXPECT_EQ(f.SpeedGreen->palette().color(QPalette::ButtonText), QColor(0, 128, 0));
    EXPECT_EQ(f.ToolBar1->height(), 29);
}

TEST_F(CommandsTest, NeuStartsTheDefaultSystemAndEntersTheWorkingState)
{
    const forms::MainForm& f = mainForm();
    choose(f.Neu1);
    // front() is evaluated only when the expectation fails, and then the list has an entry; on
    // success the streamed part is skipped.
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();

    for (QGroupBox* box : dataBoxes()) EXPECT_FALSE(box->isHidden()) << box->objectName().toStdString();
    EXPECT_TRUE(f.TolBox->isHidden());
    EXPECT_TRUE(f.StatusBox->isHidden());
    EXPECT_TRUE(f.Berechnen1->menuAction()->isEnabled());
    EXPECT_TRUE(f.Optionen1->menuAction()->isEnabled());
    for (QToolButton* b : toolButtons()) {
        // The two lock buttons are the exception: they stay hidden in the working state while the
        // other buttons appear.
        const bool lockGlyph = b == f.SpeedLock || b == f.SpeedUnlock;
        EXPECT_EQ(b->isHidden(), lockGlyph) << b->objectName().toStdString();
    }
    EXPECT_EQ(f.SpeedDesMode->toolTip(), QStringLiteral("Designmodus ´feste Brennweite´ einschalten"));
    EXPECT_TRUE(windows().DataForm->isVisible());

    // Initialize's default system, and the settings that Start took from the dialog.
    const Model& m = model();
    EXPECT_TRUE(m.SystemGeaendert);
    EXPECT_EQ(m.MaxWinkel, 1.0);
    // Focal length and focal ratio come out of the recomputation, hence the tolerances; the
    // settings below are compared exactly.
    EXPECT_NEAR(m.Brennweite, 1000, 1e-6);
    EXPECT_NEAR(m.OeffZahl, 10, 1e-8);
    EXPECT_EQ(m.GrafMass, 1000);
    EXPECT_EQ(m.LayoutMass, 1000);
    EXPECT_EQ(m.Raster.AnzZonen, 13);
    EXPECT_EQ(m.UrsprungX, 100);
    // Half the current client height in integer division, read from the window so that the test
    // does not depend on its size.
    EXPECT_EQ(m.UrsprungY, mainWindow().client()->height() / 2);
    EXPECT_EQ(options().ZoneDirGroup->itemIndex(), 2);
    EXPECT_EQ(f.ZoomStatEdit->text(), QStringLiteral("1000"));
    EXPECT_EQ(f.MassStatEdit->text(), QStringLiteral("4000")); // 50 x MassBar 80
    EXPECT_EQ(f.OrdEdit->text(), QStringLiteral("2"));
    EXPECT_EQ(f.DiamStatEdit->text(), QStringLiteral("40")); // 2 x DiamBar 20
    EXPECT_EQ(f.FocStepEdit->text(), local("1.0E-5"));
}

// --- Open and save -----------------------------------------------------------------------------

TEST_F(CommandsTest, OpenReadsTheFileAndSaveWritesItBack)
{
    open(kLensFile);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
    // Exactly one request, so the command asked once and took the queued answer.
    ASSERT_EQ(dialogs.openRequests.size(), 1u);
    EXPECT_EQ(dialogs.openRequests[0].filter, QStringLiteral("Kestrovalin Dateien (*.opt);;alle Dateien (*.*)"));

    // What lens_system.opt holds.
    const Model& m = model();
    // The model keeps the full path, while the window title shows the base name without folder and
    // suffix.
    EXPECT_EQ(m.DateiName, kLensFile.toStdString());
    EXPECT_EQ(mainWindow().windowTitle(), QStringLiteral("Kestrovalin - lens_system"));
    EXPECT_EQ(dialogs.applicationTitle(), QStringLiteral("Kestrovalin - lens_system"));
    EXPECT_EQ(m.SysTitel, "Achromat mit Platte");
    // The literal is split because a hex escape takes in as many hex digits as follow, and the f
    // of the next part would be read as one of them.
    EXPECT_EQ(m.SysAutor, "Pr\xFC" "fung");
    EXPECT_EQ(mainForm().SystAuthor->text(), QStringLiteral("Prüfung"));
    EXPECT_EQ(m.AnzFl, 5);
    EXPECT_EQ(m.Brennweite0, 800);
    EXPECT_EQ(m.AnzStreben, 3);
    EXPECT_EQ(m.Medium[1], "Schott BK7");
    EXPECT_EQ(m.Radius[1], 0.6);
    EXPECT_EQ(m.Lambda[0], 0.6562725);
    ASSERT_EQ(m.DescrMemo.size(), 4u);
    EXPECT_EQ(m.DescrMemo[3], "Ende");
    // The loader wrote the file's layout scale and vane count into the settings.
    EXPECT_EQ(options().SysMassEdit->text(), QStringLiteral("1200"));
    EXPECT_EQ(options().SpiderEdit->text(), QStringLiteral("3"));
    EXPECT_EQ(m.GrafMass, 1200);
    EXPECT_TRUE(m.SystemGeaendert);
    for (QGroupBox* box : dataBoxes()) EXPECT_FALSE(box->isHidden());

    // A copy, because m refers to the live model, which is overwritten when the saved file is
    // opened further down.
    const Model loaded = m;
    const QString saved = temp.filePath(QStringLiteral("saved.opt"));
    dialogs.saveAnswers.push_back(saved);
    choose(mainForm().Speichern1);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
    ASSERT_EQ(dialogs.saveRequests.size(), 1u);
    // The proposal is the bare base name; the dialog gets the suffix separately.
    EXPECT_EQ(dialogs.saveRequests[0].proposedName, QStringLiteral("lens_system"));
    EXPECT_EQ(dialogs.saveRequests[0].defaultSuffix, QStringLiteral("opt"));
    EXPECT_EQ(dialogs.saveRequests[0].filter, dialogs.openRequests[0].filter);
    ASSERT_TRUE(QFile::exists(saved));
    // Saving makes the new file the current one, so the title after reopening reads "saved".
    EXPECT_EQ(m.DateiName, saved.toStdString());

    // The saved file reads back as the same system.
    open(saved);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
    EXPECT_EQ(mainWindow().windowTitle(), QStringLiteral("Kestrovalin - saved"));
    EXPECT_EQ(m.SysTitel, loaded.SysTitel);
    EXPECT_EQ(m.SysAutor, loaded.SysAutor);
    EXPECT_EQ(m.AnzFl, loaded.AnzFl);
    EXPECT_EQ(m.Lambda, loaded.Lambda);
    EXPECT_EQ(m.AnzStreben, loaded.AnzStreben);
    EXPECT_EQ(m.DescrMemo, loaded.DescrMemo);
    // Runs from 0 to AnzFl inclusive, because index 0 holds the data in front of the first
    // surface; with five surfaces that makes six passes.
    for (int i = 0; i <= m.AnzFl; ++i) {
        // The allowed error grows with the radius above 1: a radius of 0.6 may differ by 1e-7, one
        // of 50 by 5e-6.
        EXPECT_NEAR(m.Radius[i], loaded.Radius[i], 1e-7 * std::max(1.0, std::abs(loaded.Radius[i]))) << i;
        EXPECT_NEAR(m.Abstand[i], loaded.Abstand[i], 1e-7) << i;
        for (int c = 1; c <= 3; ++c) EXPECT_NEAR(m.Brechz[i][c], loaded.Brechz[i][c], 1e-7) << i;
        EXPECT_EQ(m.Medium[i], loaded.Medium[i]) << i;
        EXPECT_NEAR(m.Koef1[i], loaded.Koef1[i], 1e-9) << i;
    }
}

TEST_F(CommandsTest, ACancelledOpenChangesNothing)
{
    choose(mainForm().Neu1);
    // Taken after "Neu", so the comparison below runs against a real system and not an empty
    // model.
    const Model before = model();
    choose(mainForm().ffnen1); // no answer: cancelled
    // The dialog did appear; it was the missing answer that ended the command.
    EXPECT_EQ(dialogs.openRequests.size(), 1u);
    EXPECT_EQ(model().DateiName, before.DateiName);
    EXPECT_EQ(model().Radius, before.Radius);
    EXPECT_EQ(mainWindow().windowTitle(), QStringLiteral("Kestrovalin"));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(CommandsTest, AFileThatIsRejectedLeavesModelTitleAndNameAsTheyWere)
{
    open(kLensFile);
    ASSERT_TRUE(dialogs.messages.empty());
    // The state after a successful load, which both rejected files have to leave in place.
    const Model before = model();

    QFile bad(temp.filePath(QStringLiteral("notes.opt")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("Einkaufsliste\r\nBrot\r\nMilch\r\n");
    // Closing flushes the text to disk before the program opens the same file.
    bad.close();
    // Covers two ways to fail: a file that exists but holds something else, and a path that does
    // not exist. For the second the wording is left open, and the empty message selects the weaker
    // check.
    const struct {
        QString file;
        QString message; // empty: any message naming the file
    } cases[] = {
        {bad.fileName(), bad.fileName() + QStringLiteral(" is no Kestrovalin data file")},
        {temp.filePath(QStringLiteral("missing.opt")), {}},
    };
    for (const auto& c : cases) {
        // Cleared per case, so that the count of one belongs to this file alone.
        dialogs.messages.clear();
        open(c.file);
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.file.toStdString();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(dialogs.messages[0].text.contains(c.file)) << dialogs.messages[0].text.toStdString();
        } else {
            EXPECT_EQ(dialogs.messages[0].text, c.message);
        }
        EXPECT_EQ(model().DateiName, before.DateiName);
        EXPECT_EQ(model().AnzFl, before.AnzFl);
        EXPECT_EQ(model().Radius, before.Radius);
        // The title would change first if the name were taken over before the file had been read
        // successfully.
        EXPECT_EQ(mainWindow().windowTitle(), QStringLiteral("Kestrovalin - lens_system"));
    }

    // The next save proposes the file that was read last.
    choose(mainForm().Speichern1);
    ASSERT_EQ(dialogs.saveRequests.size(), 1u);
    EXPECT_EQ(dialogs.saveRequests[0].proposedName, QStringLiteral("lens_system"));
}

TEST_F(CommandsTest, SaveProposesTheLastFileEvenAfterNeu)
{
    choose(mainForm().Speichern1);
    ASSERT_EQ(dialogs.saveRequests.size(), 1u);
    // No file has been read yet, so there is no name to propose.
    EXPECT_EQ(dialogs.saveRequests[0].proposedName, QString());

    open(kLensFile);
    choose(mainForm().Neu1);
    choose(mainForm().Speichern1); // cancelled
    ASSERT_EQ(dialogs.saveRequests.size(), 2u);
    EXPECT_EQ(dialogs.saveRequests[1].proposedName, QStringLiteral("lens_system"));
    // "Neu" replaces the system but keeps the file name, and the proposal follows from that.
    EXPECT_EQ(model().DateiName, kLensFile.toStdString());
}

TEST_F(CommandsTest, TheOpenDialogStartsInTheFolderOfTheCurrentFile)
{
    choose(mainForm().ffnen1); // cancelled
    ASSERT_EQ(dialogs.openRequests.size(), 1u);
    EXPECT_EQ(dialogs.openRequests[0].directory, QString());

    open(kLensFile);
    choose(mainForm().ffnen1);
    // Three requests: the cancelled one, the load, and the one under test at index 2.
    ASSERT_EQ(dialogs.openRequests.size(), 3u);
    EXPECT_EQ(dialogs.openRequests[2].directory, QFileInfo(kLensFile).absolutePath());
    // The macro therefore has to be an absolute path in the form that absolutePath() returns.
    EXPECT_EQ(dialogs.openRequests[2].directory, QStringLiteral(KV_TEST_DATA));
}

TEST_F(CommandsTest, ASystemOfOneHundredSurfacesIsNotSavedAndTheUserIsTold)
{
    choose(mainForm().Neu1);
    // Set directly in the model, which avoids building a system of that size.
    model().AnzFl = 100;
    // Queued although it must not be used: if the refusal failed, the save would go ahead and the
    // file would exist.
    dialogs.saveAnswers.push_back(temp.filePath(QStringLiteral("big.opt")));
    choose(mainForm().Speichern1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("100"))) << dialogs.messages[0].text.toStdString();
    // The refusal comes before the dialog, so the user is not asked for a name in vain.
    EXPECT_TRUE(dialogs.saveRequests.empty());
    EXPECT_FALSE(QFile::exists(temp.filePath(QStringLiteral("big.opt"))));
    EXPECT_EQ(model().DateiName, "");

    // 99 surfaces still fit: the refusal starts at 100.
    dialogs.messages.clear();
    model().AnzFl = 99;
    // The answer queued above is still waiting and serves this save. The request alone proves that
    // 99 passes the limit.
    choose(mainForm().Speichern1);
    EXPECT_EQ(dialogs.saveRequests.size(), 1u);
}

// --- Windows shown by the commands ---------------------------------------------------------------

TEST_F(CommandsTest, ShowCommandsBringUpTheirWindows)
{
    const forms::MainForm& f = mainForm();
    choose(f.Neu1);
    // "Neu" has opened this window; it is closed here so that its own command has to bring it
    // back.
    windows().DataForm->close();
    // Pairs a menu entry with its tool button and the window both must show; nullptr marks an
    // entry without a button in this test.
    const struct {
        QAction* entry;
        QToolButton* button;
        QWidget* window;
    } commands[] = {{f.Systemdaten1, f.SpeedSysEdit, windows().DataForm},
                    {f.Spot1, f.SpeedSpot, windows().SpotForm},
                    {f.PS1, nullptr, windows().PSFForm},
                    {f.Einstellungen1, nullptr, windows().Options},
                    {f.Info1, nullptr, windows().InfoForm},
                    {f.Glaskatalog1, f.SpeedGlasEdit, windows().SchottForm}};
    for (const auto& c : commands) {
        const std::string name = c.window->objectName().toStdString();
        choose(c.entry);
        EXPECT_TRUE(c.window->isVisible()) << name;
        // Closed between the two ways, otherwise the button check would pass on the window left
        // open by the menu entry.
        c.window->close();
        if (c.button) {
            c.button->click();
            EXPECT_TRUE(c.window->isVisible()) << name;
            c.window->close();
        }
    }
    EXPECT_TRUE(windows().SchmidtCassForm->isHidden());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(CommandsTest, TheGlassCatalogueOpensForEditing)
{
    const forms::SchottForm& s = windows().SchottForm->controls();
    // The state before the command: no button for new entries and a locked edit. The command has
    // to switch both.
    EXPECT_TRUE(s.NeuButton->isHidden());
    EXPECT_FALSE(s.B1Edit->isEnabled());
    // click() works on a hidden button as long as it is enabled.
    mainForm().SpeedGlasEdit->click(); // hidden before the first recomputation, but its command works
    EXPECT_TRUE(windows().SchottForm->isVisible());
    EXPECT_FALSE(s.NeuButton->isHidden());
    EXPECT_FALSE(s.ChangeButton->isHidden());
    for (QLineEdit* e : {s.EditCode, s.EditType, s.neEdit, s.veEdit, s.PFeEdit, s.B1Edit, s.B2Edit, s.B3Edit, s.C1Edit,
                         s.C2Edit, s.C3Edit})
        EXPECT_TRUE(e->isEnabled()) << e->objectName().toStdString();
}

TEST_F(CommandsTest, ThePsfButtonShowsTheSpotWindowWhileTheSystemIsChanged)
{
    open(kLensFile);
    // Loading marks the system as changed, and the first half of the test depends on that.
    ASSERT_TRUE(model().SystemGeaendert);
    mainForm().SpeedPSF->click();
    EXPECT_TRUE(windows().SpotForm->isVisible());
    EXPECT_TRUE(windows().PSFForm->isHidden());
    // Closed so that the last check can tell whether the second click opened it again.
    windows().SpotForm->close();

    // Cleared by hand to reach the other branch of the same button: with an unchanged system it
    // leads to the PSF window.
    model().SystemGeaendert = false;
    mainForm().SpeedPSF->click();
    EXPECT_TRUE(windows().PSFForm->isVisible());
    EXPECT_TRUE(windows().SpotForm->isHidden());
}

TEST_F(CommandsTest, CornerAreasAndTheUpKeyShowTheEvaluationWindows)
{
    const forms::MainForm& f = mainForm();
    // Different mouse buttons on the same area lead to the same window.
    const struct {
        QWidget* area;
        Qt::MouseButton button;
        QWidget* window;
    } presses[] = {{f.SystemPaintBox, Qt::LeftButton, windows().SpotForm},
                   {f.SystemPaintBox, Qt::RightButton, windows().SpotForm},
                   {f.MousePaintBox, Qt::LeftButton, windows().PSFForm},
                   {f.MousePaintBox, Qt::MiddleButton, windows().PSFForm}};
    model().SystemGeaendert = true; // the PSF area shows the PSF window all the same
    for (const auto& p : presses) {
        // Sends the press without a release, so the windows have to react to the press itself.
        QTest::mousePress(p.area, p.button, Qt::NoModifier, QPoint(5, 5));
        EXPECT_TRUE(p.window->isVisible()) << p.area->objectName().toStdString();
        p.window->close();
    }

    // The Down key comes first to show that not just any key opens the window; the loop has left
    // it closed.
    QTest::keyClick(&mainWindow(), Qt::Key_Down);
    EXPECT_TRUE(windows().SpotForm->isHidden());
    QTest::keyClick(&mainWindow(), Qt::Key_Up);
    EXPECT_TRUE(windows().SpotForm->isVisible());
}

// --- Assistants --------------------------------------------------------------------------------

TEST_F(CommandsTest, OpeningAnAssistantClosesTheOthersAndEmptiesTheGlassSlots)
{
    const forms::MainForm& f = mainForm();
    const WindowSet& w = windows();
    Model& m = model();
    // Fills the six glass slots with a name and three indices, so that emptying them leaves a
    // visible trace.
    const auto chooseGlass = [&m] {
        for (int k = 1; k <= 6; ++k) {
            m.SynthGlas[k] = "Schott BK7";
            m.SynthBrechz[k][1] = 1.51432;
            m.SynthBrechz[k][2] = 1.52669;
            m.SynthBrechz[k][3] = 1.51872;
        }
    };
    // An empty slot has no name and the index 1 in positions 1 to 3; a single deviation in one of
    // the six slots makes the answer false.
    const auto slotsEmpty = [&m] {
        for (int k = 1; k <= 6; ++k)
            if (!m.SynthGlas[k].empty() || m.SynthBrechz[k][1] != 1 || m.SynthBrechz[k][2] != 1 ||
                m.SynthBrechz[k][3] != 1)
                return false;
        return true;
    };

    // The steps build on each other: each finds the window of the step before still open. Slots
    // are emptied when an assistant opens afresh, but not when its entry is chosen again, nor for
    // the Cassegrain, which needs no glass.
    const struct {
        const char* what;
        QAction* entry;
        AssistantWindow* opened;
        bool slotsEmptied;
    } steps[] = {
        {"Schmidt afresh", f.Schmidt1, w.SchmidtForm, true},
        {"Achromat while Schmidt is open", f.Achromat1, w.AchrForm, true},
        {"Achromat again", f.Achromat1, w.AchrForm, false},
        {"Cassegrain: mirrors only", f.Cassegrain1, w.CassForm, false},
        {"Fraunhofer", f.Fraunhofer1, w.FraunhForm, true},
        {"Kavrin triplet", f.KavTripl1, w.KavTriForm, true},
        {"Kavrin Cassegrain", f.KavCas1, w.KavCasForm, true},
        {"Kavrin Cassegrain again", f.KavCas1, w.KavCasForm, false},
    };
    for (const auto& s : steps) {
        // Refilled before each step, so an earlier emptying cannot be mistaken for the work of
        // this one.
        chooseGlass();
        choose(s.entry);
        EXPECT_EQ(slotsEmpty(), s.slotsEmptied) << s.what;
        for (AssistantWindow* a : w.assistants()) {
            // The open flag and the real visibility are checked separately, since they could drift
            // apart. Comparing with s.opened demands that exactly this one assistant is open.
            EXPECT_EQ(a->isOpen(), a == s.opened) << s.what << ": " << a->objectName().toStdString();
            EXPECT_EQ(a->isVisible(), a == s.opened) << s.what << ": " << a->objectName().toStdString();
        }
    }
    // The model carries its own flag per assistant, which has to agree with the windows after the
    // last step.
    EXPECT_TRUE(m.KavCasOffen);
    EXPECT_FALSE(m.AchrOffen || m.CassOffen || m.SchmidtOffen || m.FraunhOffen || m.KavTriOffen);
    // The coefficients stay; only names and indices are reset.
    m.SynthKoef1[1] = 2.27;
    // Opens the achromat afresh, the case that empties the slots, so the coefficient is put to a
    // real test.
    choose(f.Achromat1);
    EXPECT_EQ(m.SynthKoef1[1], 2.27);
}

TEST_F(CommandsTest, ClosingAnAssistantClearsItsFlagAndTheGlassChoice)
{
    choose(mainForm().Achromat1);
    // Set by hand, so that closing the window has something to clear besides its own flag.
    model().SynthModus = true;
    windows().AchrForm->close();
    EXPECT_FALSE(model().AchrOffen);
    EXPECT_FALSE(model().SynthModus);
    EXPECT_TRUE(windows().AchrForm->isHidden());
}

// --- Tolerance box -----------------------------------------------------------------------------

TEST_F(CommandsTest, TheToleranceCommandTogglesTheBoxAndClearsEveryTolerance)
{
    const forms::MainForm& f = mainForm();
    choose(f.Neu1);
    Model& m = model();
    // Tolerances, entry value and edit text are all made non-zero first, so that the clearing can
    // be seen.
    m.TolDx[1] = 0.01;
    m.TolDw[0] = 1;
    m.TolDxWert = 0.01;
    f.dxEdit->setText(QStringLiteral("7"));
    // Cleared so that the two toggles can be told apart: switching the box on leaves the flag
    // alone, switching it off sets it.
    m.SystemGeaendert = false;

    choose(f.oleranzanalyse1);
    EXPECT_FALSE(f.TolBox->isHidden());
    EXPECT_TRUE(f.oleranzanalyse1->isChecked());
    EXPECT_TRUE(m.TolAnalyse);
    // The box sits 5 pixels above the lower edge of the client area, whatever the window's height.
    EXPECT_EQ(f.TolBox->y(), mainWindow().client()->height() - f.TolBox->height() - 5);
    EXPECT_EQ(m.TolDx[1], 0);
    EXPECT_EQ(m.TolDw[0], 0);
    EXPECT_EQ(m.TolDxWert, 0);
    for (QLineEdit* e : {f.dxEdit, f.dyEdit, f.dzEdit, f.dwEdit}) EXPECT_EQ(e->text(), local("0.000"));
    EXPECT_EQ(f.GruppLabel->text(), QStringLiteral("Fläche"));
    EXPECT_EQ(f.GruppCheck->text(), QStringLiteral("nur Fläche"));
    EXPECT_TRUE(f.GruppEdit->text().isEmpty());
    EXPECT_FALSE(m.SystemGeaendert);

    // A new tolerance entered while the box is open, to show that switching off clears the values
    // as well.
    m.TolDy[1] = 0.5;
    choose(f.oleranzanalyse1);
    EXPECT_TRUE(f.TolBox->isHidden());
    EXPECT_FALSE(f.oleranzanalyse1->isChecked());
    EXPECT_FALSE(m.TolAnalyse);
    EXPECT_EQ(m.TolDy[1], 0);
    // Switching off marks the system as changed, unlike switching on.
    EXPECT_TRUE(m.SystemGeaendert);
}

} // namespace
} // namespace kv::test
