// The PSF window among the program's windows: computed from the spot window's rays with the
// main window's menus held, the focus stepping with the spot window's slider, and a stale
// system handed to the spot window.
#include "tests/gui/layout_ops.h"
#include "tests/gui/workbench_fixture.h"

#include "forms/psf_form.h"
#include "forms/spot_form.h"
#include "platform/error_guard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QSlider>
#include <QToolButton>
#include <QTest>

#include <cmath>

namespace kv::test {
namespace {

// The notice in the actual disc, white on black; empty when there is none.
QString noticeIn(const RecordedPicture& p)
{
    for (const TextOp& t : opsOf<TextOp>(p))
        if (t.font.colour == kWhite) return t.text;
    return {};
}

class PsfInTheProgram : public WorkbenchTest {
protected:
    PsfInTheProgram()
    {
        bench->showMainWindow();
        choose(mainForm().Neu1);
        spot().show();
        spot().FormActivate();
        spot().berechnen();
        EXPECT_TRUE(spot().spotsAktuell());
    }
    SpotWindow& spot() const { return *windows().SpotForm; }
    PsfWindow& psf() const { return *windows().PSFForm; }
    RecordedPicture paint() const
    {
        RecordedPicture picture(QSize(1, 1));
        RecordingCanvas canvas(picture);
        psf().paintWindow(canvas);
        return picture;
    }
    static void run(int rounds = 6)
    {
        for (int i = 0; i < rounds; ++i) QCoreApplication::processEvents();
    }
    void key(QEvent::Type type, int k, bool autoRepeat = false) const
    {
        QKeyEvent e(type, k, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(&psf(), &e);
    }
};

TEST_F(PsfInTheProgram, TheSpotComputationsRaysGiveThePsfOfThePickedFieldPoint)
{
    Model& m = model();
    ASSERT_TRUE(m.PSFNeu); // set by the spot computation
    psf().show();
    psf().FormActivate();
    EXPECT_FALSE(m.PSFNeu);
    EXPECT_TRUE(psf().raster().Gueltig);
    EXPECT_EQ(&psf().raster(), &spot().psfFeld()); // the grid the spot window keeps
    // The menus and the drawing are released.
    for (QMenu* menu : {mainForm().Datei1, mainForm().Berechnen1, mainForm().Hilfe1})
        EXPECT_TRUE(menu->menuAction()->isEnabled()) << menu->objectName().toStdString();
    EXPECT_TRUE(mainWindow().client()->updatesEnabled());
    EXPECT_TRUE(spot().updatesEnabled());
    EXPECT_TRUE(psf().updatesEnabled());

    // The picked point: the full field of the new system, 1°.
    EXPECT_EQ(textAt(paint(), {345, 5})->text, QStringLiteral("w:1.00°"));

    // The axis picked in the spot window's map: the sphere's spherical aberration alone,
    // W040 = y⁴ / 4R³ = 50⁴ / (4 × 2000³) mm = 0.358 waves. Its Strehl ratio lies between that
    // at the paraxial focus, exp(-(2π × 0.298 W040)²) = 0.64, and that at the best focus,
    // exp(-(2π × W040 / √180)²) = 0.972.
    QTest::mouseClick(&spot(), Qt::LeftButton, {}, QPoint(375, 175));
    spot().berechnen();
    ASSERT_TRUE(m.PSFNeu);
    psf().FormActivate();
    const RecordedPicture p = paint();
    EXPECT_EQ(textAt(p, {345, 5})->text, QStringLiteral("w:0.00°"));
    const TextOp* strehl = textAt(p, {63, 295});
    ASSERT_NE(strehl, nullptr);
    const double s = strehl->text.mid(8).toDouble();
    EXPECT_GT(s, 0.63);
    EXPECT_LT(s, 0.973);
}

TEST_F(PsfInTheProgram, HeldUpStepsTheFocusAndResetsTheSpotSliderUntilTheRelease)
{
    Model& m = model();
    psf().show();
    psf().FormActivate();
    const double fokus0 = m.Fokus;
    spot().controls().FocTrack->setValue(120); // moved away from the middle
    m.Fokus = m.Fokus0 = fokus0;
    key(QEvent::KeyPress, Qt::Key_Up);
    run();
    key(QEvent::KeyRelease, Qt::Key_Up, true);
    key(QEvent::KeyPress, Qt::Key_Up, true);
    run();
    key(QEvent::KeyRelease, Qt::Key_Up);
    run();
    EXPECT_FALSE(m.PSFTaste);
    // Each step divided the focus by 1 + FokusSchritt and made it the slider's reference.
    const double schritte = std::log(fokus0 / m.Fokus) / std::log(1 + m.FokusSchritt);
    EXPECT_NEAR(schritte, std::round(schritte), 1e-6);
    EXPECT_GE(std::round(schritte), 2);
    EXPECT_EQ(m.Fokus0, m.Fokus);
    EXPECT_EQ(spot().controls().FocTrack->value(), 100);
    EXPECT_FALSE(m.PSFNeu);
    EXPECT_TRUE(textAt(paint(), {63, 295}) != nullptr);
    // No step after the release.
    const double danach = m.Fokus;
    run();
    EXPECT_EQ(m.Fokus, danach);
}

TEST_F(PsfInTheProgram, AChangedSystemIsHandedToTheSpotWindow)
{
    Model& m = model();
    psf().show();
    psf().FormActivate();
    choose(mainForm().Neu1); // a new system: the rays are stale
    ASSERT_TRUE(m.SystemGeaendert);
    spot().hide();
    EXPECT_TRUE(paint().ops().empty());
    run(2);
    EXPECT_TRUE(spot().isVisible());
    // Its computation clears the mark and makes the PSF stale: a paint shows the last PSF
    // under the notice, and the next activation computes.
    spot().berechnen();
    EXPECT_FALSE(m.SystemGeaendert);
    EXPECT_TRUE(m.PSFNeu);
    const RecordedPicture stale = paint();
    EXPECT_EQ(noticeIn(stale), QStringLiteral("PSF nicht aktuell"));
    EXPECT_NE(textAt(stale, {63, 295}), nullptr);
    psf().FormActivate();
    const RecordedPicture current = paint();
    EXPECT_TRUE(noticeIn(current).isEmpty());
    EXPECT_NE(textAt(current, {63, 295}), nullptr);
}

} // namespace
} // namespace kv::test

namespace kv::test {
namespace {

TEST_F(PsfInTheProgram, AFailedComputationGivesTheMenusAndTheDrawingBack)
{
    Model& m = model();
    m.PSFDurchm = kPSFMaxRadius + 1; // more radii than the grid holds
    psf().show();
    ErrorGuard guard(dialogs);
    guard.run(&psf(), [this] { psf().FormActivate(); });
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const forms::MainForm& f = mainForm();
    for (QMenu* menu : {f.Datei1, f.Bearbeiten1, f.Berechnen1, f.Optionen1, f.Synthese1, f.Hilfe1})
        EXPECT_TRUE(menu->menuAction()->isEnabled()) << menu->objectName().toStdString();
    EXPECT_TRUE(mainWindow().client()->updatesEnabled());
    EXPECT_TRUE(spot().updatesEnabled());
    EXPECT_TRUE(psf().updatesEnabled());
    EXPECT_EQ(textAt(paint(), {63, 295}), nullptr); // no figures of a half-written grid
}

} // namespace
} // namespace kv::test

namespace kv::test {
namespace {

TEST_F(PsfInTheProgram, TheToolBarsColourAndDiameterButtonsActOnThePsf)
{
    Model& m = model();
    psf().show();
    psf().FormActivate();
    ASSERT_EQ(psf().raster().FarbNr, 3);

    // "rot": the window comes up and its activation computes the PSF in red light.
    mainWindow().activateWindow();
    mainForm().SpeedRed->click();
    for (int i = 0; i < 6 && m.PSFNeu; ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(m.PSFNeu);
    EXPECT_EQ(psf().raster().FarbNr, 1);
    EXPECT_EQ(textAt(paint(), {345, 35})->text, QStringLiteral("L:656nm"));

    // "D+": the shown PSF, still the red one of the old diameter, is no longer that of the
    // settings until the next activation.
    const int R = psf().raster().PSFDurchm;
    mainForm().SpeedDiamUp->click();
    EXPECT_TRUE(m.PSFNeu);
    ASSERT_NE(m.PSFDurchm, R);
    const RecordedPicture stale = paint();
    EXPECT_EQ(noticeIn(stale), QStringLiteral("PSF nicht aktuell"));
    ASSERT_NE(textAt(stale, {63, 295}), nullptr);
    EXPECT_EQ(textAt(stale, {345, 35})->text, QStringLiteral("L:656nm"));
    psf().FormActivate();
    EXPECT_EQ(psf().raster().PSFDurchm, m.PSFDurchm);
    EXPECT_TRUE(noticeIn(paint()).isEmpty());
}

} // namespace
} // namespace kv::test
