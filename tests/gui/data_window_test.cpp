// The system-data editor window: show, edit, OK and Cancel, surface management through its
// buttons, the focal-length update, and a system loaded while it is open.
#include "tests/gui/workbench_fixture.h"

#include "editors/data_window.h"
#include "forms/data_form.h"
#include "platform/radio_group.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

namespace kv::test {
namespace {

// Tests work the editor mostly through its widgets: they fill fields, click buttons and change
// tabs, then compare the field texts, the editor's buffers and the model. Values go from the model
// to the buffers and on to the fields of the chosen tab. Leaving a tab stores its fields in the
// buffers, and OK carries the buffers into the model. Fields and buffers hold lengths in
// millimetres while the model's radii and distances count in focal lengths, so the expected
// numbers differ by that factor.
const QString kLensFile = QStringLiteral(KV_TEST_DATA "/lens_system.opt");

class DataWindowTest : public WorkbenchTest {
protected:
    // GoogleTest builds a new fixture for each test, so this reset to the default mirror runs
    // before every test body.
    DataWindowTest()
    {
        bench->showMainWindow();
        choose(mainForm().Neu1); // the default mirror, and the editor shown
    }

    DataWindow& editor() const { return *windows().DataForm; }
    const forms::DataForm& f() const { return editor().controls(); }

    // setText emits textChanged but neither textEdited nor editingFinished, so a test relies on
    // the editor reading the field later, at a tab change or a button click.
    static void type(QLineEdit* edit, const QString& text) { edit->setText(text); }
    // A disabled button ignores the click, so a test that depends on one being enabled must check
    // that first.
    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // The index follows the order in which findChildren returns the buttons and must lie within
    // that list. The tests use 1 for a mirror and 2 for an obstruction.
    void chooseKind(int item) const { click(f().SurfKind->findChildren<QRadioButton*>()[item]); }
    void open(const QString& file)
    {
        // The answer has to be queued before the command is chosen, because the file dialog asks
        // for it while the command runs.
        dialogs.openAnswers.push_back(file);
        choose(mainForm().ffnen1);
    }
    QStringList tabTexts() const
    {
        QStringList texts;
        // Tab 0 is the entrance row, so the count is one more than the number of surfaces.
        for (int i = 0; i < f().SurfaceTabs->count(); ++i) texts << f().SurfaceTabs->tabText(i);
        return texts;
    }
    void expectNoMessage() const
    {
        // A failing ASSERT leaves only this helper and the calling test goes on. The message text
        // is streamed only on failure, so front() is not reached on an empty list.
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
    }
};

TEST_F(DataWindowTest, ShowsTheSystemInMillimetres)
{
    ASSERT_TRUE(editor().isVisible());
    EXPECT_EQ(tabTexts(), (QStringList{QStringLiteral("Fläche0"), QStringLiteral("Fläche1")}));
    EXPECT_EQ(f().SurfaceTabs->currentIndex(), 1);
    // The model's radius of -2 focal lengths times 1000 mm. The distance and the index below are
    // negative too, because the light runs backwards after the mirror.
    EXPECT_EQ(f().rEdit->text(), local("-2000.00000"));
    EXPECT_EQ(f().eEdit->text(), local("-1000.00000"));
    EXPECT_EQ(f().nGreenEdit->text(), local("-1.00000"));
    EXPECT_EQ(f().LmeanEdit->text(), local("546.07"));
    EXPECT_EQ(f().SurfKind->itemIndex(), 1); // the mirror reflects
    EXPECT_EQ(f().BrwEdit->text(), local("1000.00"));
    EXPECT_FALSE(f().BrwEdit->isEnabled());
    EXPECT_EQ(f().BlendeEdit->text(), local("100.00"));
    EXPECT_EQ(f().wmaxEdit->text(), local("1.00"));
    // An object distance of 1e12 focal lengths times 1000 mm. The text has no decimal separator,
    // so it is compared without local().
    EXPECT_EQ(f().s0Edit->text(), QStringLiteral("1E15"));
    EXPECT_EQ(f().flzEdit->text(), QStringLiteral("1"));
    EXPECT_EQ(f().InsAbstEdit->text(), local("1.0"));
}

TEST_F(DataWindowTest, OkCommitsTheEditedRadiusAndRecomputes)
{
    Model& m = model();
    // Both flags are lowered first, so that finding them raised at the end proves that OK did it.
    m.SystemGeaendert = m.PSFGeaendert = false;
    // The tab is not changed before OK, so OK itself has to take over the fields still on show.
    type(f().rEdit, local("-3000"));
    click(f().okBtn);
    expectNoMessage();
    // Outside design mode the traced 1500 mm become the nominal focal length; the aperture of
    // 100 mm makes f/15.
    EXPECT_EQ(m.Brennweite0, 1500);
    // -3000 mm / 1500 mm = -2, and the image distance is -1500 / 1500 = -1. Both equal the values
    // before the edit, since the model is rescaled to the new focal length.
    EXPECT_NEAR(m.Radius[1], -2, 1e-9);
    EXPECT_NEAR(m.Abstand[1], -1, 1e-9);
    EXPECT_NEAR(m.OeffZahl0, 15, 1e-9);
    EXPECT_NEAR(m.Brennweite, 1500, 1e-6); // Start's paraxial computation
    EXPECT_TRUE(m.SystemGeaendert);
    EXPECT_TRUE(m.PSFGeaendert);
    EXPECT_FALSE(editor().isVisible());
}

TEST_F(DataWindowTest, CancelLeavesTheModelIncludingSagittal)
{
    Model& m = model();
    // A copy by value, whereas m refers to the live model and follows its changes.
    const Model before = m;
    // Raised by hand, so that a Cancel that lowered it would be noticed.
    m.SystemGeaendert = true;
    type(f().rEdit, local("-3000"));
    f().DirCheck->setChecked(true);
    f().SurfaceTabs->setCurrentIndex(0); // stores row 1 into the buffers
    // The buffer keeps the typed millimetres; division by the focal length comes only with OK.
    EXPECT_EQ(editor().puffer().BufRadius[1], -3000);
    EXPECT_TRUE(editor().puffer().BufGruppe[1]);
    EXPECT_FALSE(m.Gruppe[1]); // the check box writes the buffer only
    click(f().CancelBtn);
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(m.Radius[1], before.Radius[1]);
    EXPECT_FALSE(m.Gruppe[1]);
    EXPECT_TRUE(m.SystemGeaendert); // Cancel leaves the flag alone

    // Shown again: the model's values, on the tab chosen last.
    showWindow(editor());
    EXPECT_EQ(f().SurfaceTabs->currentIndex(), 0);
    f().SurfaceTabs->setCurrentIndex(1);
    EXPECT_EQ(f().rEdit->text(), local("-2000.00000"));
    EXPECT_FALSE(f().DirCheck->isChecked());

    // "Sagittal" committed by OK.
    f().DirCheck->setChecked(true);
    click(f().okBtn);
    expectNoMessage();
    EXPECT_TRUE(m.Gruppe[1]);
}

TEST_F(DataWindowTest, InsertFoldAndDeleteThroughTheButtons)
{
    type(f().InsAbstEdit, local("100"));
    click(f().InsButton);
    expectNoMessage();
    // The entrance row and two surfaces.
    EXPECT_EQ(tabTexts().size(), 3);
    EXPECT_EQ(f().SurfaceTabs->currentIndex(), 2);
    EXPECT_EQ(f().flzEdit->text(), QStringLiteral("2"));
    EXPECT_EQ(f().rEdit->text(), QStringLiteral("1E12"));
    EXPECT_EQ(f().eEdit->text(), local("-900.00000")); // 100 mm after the mirror, along the light
    EXPECT_EQ(f().InsAbstEdit->text(), QStringLiteral("1"));
    EXPECT_EQ(f().SurfKind->itemIndex(), 0);

    // The new surface made a fold mirror: the light runs forward again after it.
    chooseKind(1);
    expectNoMessage();
    // Only the sign turns: the 900 mm to the image stay, now counted in the other direction.
    // Choosing kind 0 again has to restore the negative sign.
    EXPECT_EQ(f().eEdit->text(), local("900.00000"));
    EXPECT_EQ(f().nGreenEdit->text(), local("1.00000"));
    chooseKind(0);
    EXPECT_EQ(f().eEdit->text(), local("-900.00000"));

    // "Obstruktion" puts its keyword medium into the field.
    chooseKind(2);
    EXPECT_EQ(f().MediumEdit->text(), QStringLiteral("Luft/Obstr"));

    // Deletes the surface on show, number 2. Its 100 mm go back to the distance after the mirror,
    // so -900 becomes -1000 again.
    click(f().DelButton);
    expectNoMessage();
    EXPECT_EQ(tabTexts().size(), 2);
    EXPECT_EQ(f().SurfaceTabs->currentIndex(), 1);
    EXPECT_EQ(f().flzEdit->text(), QStringLiteral("1"));
    EXPECT_EQ(f().eEdit->text(), local("-1000.00000"));

    // The entrance row cannot be deleted: a message, and nothing changes.
    f().SurfaceTabs->setCurrentIndex(0);
    click(f().DelButton);
    // The list keeps this message until it is cleared below; otherwise the later expectNoMessage
    // would fail on it.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(tabTexts().size(), 2);

    // Insert, then OK commits two surfaces.
    dialogs.messages.clear();
    f().SurfaceTabs->setCurrentIndex(1);
    click(f().InsButton);
    click(f().okBtn);
    expectNoMessage();
    // AnzFl leaves out the entrance row, so three tabs mean two surfaces.
    EXPECT_EQ(model().AnzFl, 2);
}

TEST_F(DataWindowTest, AFieldThatIsNoNumberStopsOkAndCommitsNothing)
{
    const Model before = model();
    type(f().hEdit, QStringLiteral("x1"));
    // A valid edit beside the bad one: it must be held back as well, so that OK takes over either
    // the whole row or nothing.
    type(f().rEdit, local("-3000"));
    click(f().okBtn);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Grenze: 'x1' ist kein gültiger Gleitkommawert"));
    EXPECT_TRUE(editor().isVisible());
    EXPECT_EQ(model().Radius[1], before.Radius[1]);
    EXPECT_EQ(model().Brennweite0, before.Brennweite0);
    // The tab cannot be left either.
    f().SurfaceTabs->setCurrentIndex(0);
    // Leaving a tab stores its row, which fails on 'x1', so the selection returns to tab 1.
    EXPECT_EQ(f().SurfaceTabs->currentIndex(), 1);
}

TEST_F(DataWindowTest, ActivationUnticksTheUpdateWhichShowsFocalLengthAndFNumber)
{
    // Called directly, so the test does not depend on the window system delivering an activation.
    editor().FormActivate();
    EXPECT_FALSE(f().AktCheck->isChecked());
    EXPECT_FALSE(f().AktButton->isEnabled());
    EXPECT_FALSE(f().flzEdit->isEnabled());
    f().AktCheck->setChecked(true);
    // An assertion, because a click on a disabled button would do nothing and the checks below
    // would then fail for a misleading reason.
    ASSERT_TRUE(f().AktButton->isEnabled());
    click(f().AktButton);
    expectNoMessage();
    EXPECT_EQ(f().AktBrennEdit->text(), local("1000.00000"));
    // 1000 mm focal length / 100 mm aperture = 10.
    EXPECT_EQ(f().BlEdit->text(), local("10.00000"));
    editor().FormActivate();
    EXPECT_TRUE(f().AktBrennEdit->text().isEmpty());
    EXPECT_TRUE(f().BlEdit->text().isEmpty());
}

TEST_F(DataWindowTest, ASystemLoadedWhileOpenIsShownAndCommitted)
{
    open(kLensFile);
    expectNoMessage();
    ASSERT_TRUE(editor().isVisible());
    // Five surfaces and the entrance row.
    EXPECT_EQ(tabTexts().size(), 6);
    EXPECT_EQ(f().flzEdit->text(), QStringLiteral("5"));
    EXPECT_EQ(f().rEdit->text(), local("480.00000")); // 0.6 of 800 mm
    EXPECT_EQ(f().MediumEdit->text(), QStringLiteral("Schott BK7"));
    // The quartz plate's blue reference wavelength is its own.
    EXPECT_EQ(f().LshortEdit->palette().color(QPalette::Base), QColor(Qt::red));
    // The red mark appears while row 1 is on show, although the quartz plate is row 4: it tells of
    // a differing wavelength in another row. The middle wavelength stays unmarked.
    EXPECT_NE(f().LmeanEdit->palette().color(QPalette::Base), QColor(Qt::red));
    f().SurfaceTabs->setCurrentIndex(4);
    EXPECT_EQ(f().LshortEdit->text(), local("486.10"));
    EXPECT_EQ(f().LlongEdit->text(), local("656.27"));

    click(f().okBtn);
    expectNoMessage();
    const Model& m = model();
    EXPECT_EQ(m.AnzFl, 5);
    EXPECT_EQ(m.Medium[1], "Schott BK7");
    EXPECT_EQ(m.Medium[4], "n/L Quarz");
    // A ratio of radii, -1.5, does not depend on the focal length to which OK rescales the model.
    EXPECT_NEAR(m.Radius[1] / m.Radius[2], 0.6 / -0.4, 1e-9);
}

TEST_F(DataWindowTest, ARememberedTabBeyondTheLastSurfaceShowsTheLastSurface)
{
    open(kLensFile);
    // The remembered tab is 5, but the default mirror has only tabs 0 and 1, so the index has to
    // be cut back to 1.
    f().SurfaceTabs->setCurrentIndex(5);
    editor().close();
    choose(mainForm().Neu1); // one surface
    EXPECT_EQ(f().SurfaceTabs->count(), 2);
    EXPECT_EQ(f().SurfaceTabs->currentIndex(), 1);
    EXPECT_EQ(f().rEdit->text(), local("-2000.00000"));
}

TEST_F(DataWindowTest, TheDescriptionTravelsWithTheEditor)
{
    Model& m = model();
    m.DescrMemo = {"Erste", "", "Dritte"};
    // Closing and showing again makes the editor fetch the description just put into the model.
    editor().close();
    showWindow(editor());
    QPlainTextEdit* memo = windows().DescrForm->controls().BufMemo;
    // Each line gets its own line end, the last one included.
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Erste\n\nDritte\n"));
    click(f().DescrButton);
    EXPECT_TRUE(windows().DescrForm->isVisible());
    memo->setPlainText(QStringLiteral("Neu\nZwei Zeilen"));
    click(f().okBtn);
    expectNoMessage();
    // On the way back the text is split at its line ends, giving one entry per line.
    EXPECT_EQ(m.DescrMemo, (std::vector<std::string>{"Neu", "Zwei Zeilen"}));
    EXPECT_FALSE(windows().DescrForm->isVisible());

    // Cancel hides the description window too, and the edit is gone at the next show.
    showWindow(editor());
    click(f().DescrButton);
    memo->setPlainText(QStringLiteral("verworfen"));
    click(f().CancelBtn);
    EXPECT_FALSE(windows().DescrForm->isVisible());
    EXPECT_EQ(m.DescrMemo, (std::vector<std::string>{"Neu", "Zwei Zeilen"}));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Neu\nZwei Zeilen\n"));
}

} // namespace
} // namespace kv::test
