// The system-data editor window: show, edit, OK and Cancel, surface management through its
// buttons, the focal-length update, and a system loaded while it is open.
#include "tests/gui/workbench_fixture.h"

#include "windows/editors/data_window.h"
#include "engine/base/number_format.h"
#include "engine/editing/editor_buffers.h"
#include "engine/files/system_file.h"
#include "forms/data_form.h"
#include "platform/model_text.h"
#include "platform/radio_group.h"
#include "platform/typed_number.h"
#include "tests/engine/file_state.h"
#include "tests/engine/test_systems.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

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

    static void type(QLineEdit* edit, const QString& text) { edit->setText(text); }
    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void chooseKind(int item) const { click(f().SurfKind->findChildren<QRadioButton*>()[item]); }
    void open(const QString& file)
    {
        dialogs.openAnswers.push_back(file);
        choose(mainForm().ffnen1);
    }
    QStringList tabTexts() const
    {
        QStringList texts;
        for (int i = 0; i < f().SurfaceTabs->count(); ++i) texts << f().SurfaceTabs->tabText(i);
        return texts;
    }
    void expectNoMessage() const
    {
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
    }
    // A Schmidt camera of focal length 1000 mm as a system file, opened: a plane-parallel
    // plate of index 1.5 and 10 mm at the centre of curvature of a concave mirror of radius
    // 2000 mm, the corrector factor `sf` on the plate's rear face (row 2), f-number `blende`.
    void openSchmidt(double sf, double blende)
    {
        auto m = makeSystem({air(1e12, 0), glass(1e12, 0.01, 1.5), air(1e12, 2), {-2, -1, -1, -1, -1}});
        m->Medium[0] = "Luft/Blende";
        m->SchmidtFakt[2] = sf;
        m->OeffZahl0 = m->OeffZahl = blende;
        m->DateiName = toFileName(folder.filePath(QStringLiteral("schmidt.opt")));
        const std::string bytes = SpeicherInhalt(*m, bench->session().settingsSource());
        QFile file(fromFileName(m->DateiName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        file.close();
        open(file.fileName());
    }
    QTemporaryDir folder;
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

TEST_F(DataWindowTest, ASystemThatCannotBeComputedCommitsNothingAndTheFieldIsNamed)
{
    const Model before = model();
    type(f().rEdit, local("-3000"));
    type(f().kEdit, QStringLiteral("1e308"));
    click(f().okBtn);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(
        QStringLiteral("SC: '1e308' ist kein gültiger Wert, das System lässt sich damit nicht berechnen (")))
        << dialogs.messages[0].text.toStdString();
    // The model as it was, the editor open with what was typed.
    EXPECT_EQ(firstFileStateDifference(model(), before), nullptr) << firstFileStateDifference(model(), before);
    EXPECT_TRUE(editor().isVisible());
    EXPECT_EQ(f().rEdit->text(), local("-3000"));
    EXPECT_EQ(f().kEdit->text(), QStringLiteral("1e308"));

    // Mended, both fields are committed at once: outside design mode the traced 1500 mm become
    // the nominal focal length.
    dialogs.messages.clear();
    type(f().kEdit, local("-1"));
    click(f().okBtn);
    expectNoMessage();
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(model().Brennweite0, 1500);
    EXPECT_NEAR(model().Radius[1], -2, 1e-9);
    EXPECT_EQ(model().Deform[1], -1);
}

TEST_F(DataWindowTest, InDesignModeATypedFocalLengthRescalesTheSystemAndItsPlate)
{
    options().NormCheck->setChecked(true);
    editor().close();
    openSchmidt(0.5, 10);
    choose(mainForm().Systemdaten1);
    // Only design mode lets the focal length be typed.
    ASSERT_TRUE(f().BrwEdit->isEnabled());
    type(f().BrwEdit, local("500"));
    click(f().okBtn);
    expectNoMessage();

    // Half the size: the mirror's radius 1000 mm, the plate's weak power aside.
    const Model& m = model();
    EXPECT_EQ(m.Brennweite0, 500);
    const double r = m.Radius[3] * m.Brennweite0; // mm
    EXPECT_NEAR(r, -1000, 1.0);
    // The typed aperture of 100 mm stays: f/5, and the plate's third-order profile of factor
    // 0.5 for D = 100 mm, n = 1.5 and that radius: A2 = 3·SF·D²/(32·(n−1)·R³) per mm,
    // A4 = −SF/(4·(n−1)·R³) per mm³; the model holds them in units of the focal length.
    EXPECT_NEAR(m.OeffZahl0, 5, 1e-9);
    const double sf = 0.5, d = 100, n = 1.5, f0 = m.Brennweite0;
    const double a2 = 3 * sf * d * d / (32 * (n - 1) * r * r * r) * f0;
    const double a4 = -sf / (4 * (n - 1) * r * r * r) * f0 * f0 * f0;
    EXPECT_NEAR(m.Asph1[2], a2, std::fabs(a2) * 1e-4);
    EXPECT_NEAR(m.Asph2[2], a4, std::fabs(a4) * 1e-4);
}

TEST_F(DataWindowTest, InDesignModeOkCommitsAFocalLengthThatDoesNotSettleAndSaysSoOnce)
{
    // At f/0.1 the plate's own power outweighs the mirror's: no update settles once the plate
    // exists.
    options().NormCheck->setChecked(true);
    editor().close();
    openSchmidt(0.5, 0.1);
    choose(mainForm().Systemdaten1);
    editor().FormActivate();
    f().AktCheck->setChecked(true);
    click(f().AktButton); // forms the plate at the focal length the system has
    expectNoMessage();
    const Model before = model();

    // OK runs two updates; neither settles, and the user is told once.
    click(f().okBtn);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_FALSE(editor().isVisible());
    EditorPuffer committed = editor().puffer();
    const double reached = PufferBrennweite(committed, 1e15);
    EXPECT_GT(std::fabs(reached - 1000) / 1000, 1e-5);
    const char sep = decimalSeparator();
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Die Brennweite %1 mm ist nach 50 Durchläufen nicht erreicht; das System hat %2 mm.")
                  .arg(QString::fromStdString(formatFixed(1000, 7, 5, sep)),
                       QString::fromStdString(formatFixed(reached, 7, 5, sep))));
    // The last rescaled buffers, with their plate, are the system now.
    const Model& m = model();
    EXPECT_EQ(m.Brennweite0, 1000);
    EXPECT_NE(m.Asph1[2], before.Asph1[2]);
    EXPECT_TRUE(m.SystemGeaendert);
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
