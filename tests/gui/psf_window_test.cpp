// The PSF window's behaviour: when the PSF is computed and what a paint shows without a current
// one, the stale system, the held-key focus stepping, the grating's mouse handling, the
// contrast and what it asks of the other windows.
#include "engine/base/errors.h"
#include "engine/evaluation/psf_figures.h"
#include "engine/evaluation/psf_grating.h"
#include "tests/gui/psf_fixture.h"
#include "tests/gui/workbench_fixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QSlider>
#include <QTest>

#include <cmath>
#include <numbers>

namespace kv::test {
namespace {

constexpr double kGrad = 180 / std::numbers::pi;

bool showsFigures(const RecordedPicture& p) { return textStarting(p, QStringLiteral("Strehl")) != nullptr; }

// The notice in the actual disc, white on black; empty when there is none.
QString notice(const RecordedPicture& p)
{
    for (const TextOp& t : texts(p))
        if (t.font.colour == kWhite) return t.text;
    return {};
}

std::size_t actualArcs(const RecordedPicture& p)
{
    std::size_t n = 0;
    for (const ArcOp& a : opsOf<ArcOp>(p)) n += a.pen.width == 2;
    return n;
}

// The actual MTF: the blue lines of the curve panel.
std::vector<std::pair<QPoint, QPoint>> blueCurve(const RecordedPicture& p)
{
    std::vector<std::pair<QPoint, QPoint>> lines;
    for (const LineOp& l : opsIn<LineOp>(p, kBlue)) lines.emplace_back(l.from, l.to);
    return lines;
}

using PsfWindowBehaviour = PsfWindowTest;

TEST_F(PsfWindowBehaviour, ActivationWithAStalePsfComputesOnceAndThePaintShowsIt)
{
    ASSERT_TRUE(m().PSFNeu);
    w().FormActivate();
    EXPECT_EQ(links.holds, 1);
    EXPECT_FALSE(m().PSFNeu);
    EXPECT_TRUE(w().raster().Gueltig);
    const RecordedPicture p = paint();
    EXPECT_EQ(textAt(p, {63, 295})->text, QStringLiteral("Strehl: 1.000"));
    EXPECT_TRUE(notice(p).isEmpty());
    // A further activation finds the PSF current.
    w().FormActivate();
    EXPECT_EQ(links.holds, 1);
    // The contrast comes from the settings.
    EXPECT_EQ(m().PSFKontrast, 45);
    EXPECT_EQ(w().controls().ConTrack->value(), 45);
}

TEST_F(PsfWindowBehaviour, APaintComputesNothingAndShowsNoStalePsfAsCurrent)
{
    // Before any computation.
    RecordedPicture p = paint();
    EXPECT_EQ(links.holds, 0);
    EXPECT_TRUE(m().PSFNeu);
    EXPECT_FALSE(showsFigures(p));
    EXPECT_EQ(actualArcs(p), 0u);
    EXPECT_EQ(notice(p), QStringLiteral("Noch keine PSF berechnet"));
    EXPECT_TRUE(opsIn<LineOp>(p, kBlue).empty()); // no curves

    // A computed PSF that no longer fits the settings (D+ gave more radii) is still drawn as
    // it was computed, on its own 41 radii and 36 columns, with its figures and curves, under
    // the notice; the paint leaves it stale for the next activation.
    w().FormActivate();
    const RecordedPicture aktuell = paint();
    m().PSFDurchm = 50;
    session.psf().markStale();
    p = paint();
    EXPECT_EQ(notice(p), QStringLiteral("PSF nicht aktuell"));
    EXPECT_EQ(actualArcs(p), 41u * 36);
    ASSERT_TRUE(showsFigures(p));
    EXPECT_EQ(textAt(p, {63, 295})->text, QStringLiteral("Strehl: 1.000"));
    for (const QPoint at : {QPoint(75, 235), QPoint(75, 280), QPoint(495, 235), QPoint(495, 295), QPoint(345, 65)}) {
        ASSERT_NE(textAt(p, at), nullptr) << at.x() << " " << at.y();
        EXPECT_EQ(textAt(p, at)->text, textAt(aktuell, at)->text) << at.x() << " " << at.y();
    }
    EXPECT_EQ(blueCurve(p).size(), 40u);
    EXPECT_EQ(blueCurve(p), blueCurve(aktuell));
    // The notice stands over the PSF below its core, inside the black disc.
    const TextOp* hinweis = textStarting(p, QStringLiteral("PSF nicht aktuell"));
    ASSERT_NE(hinweis, nullptr);
    EXPECT_GT(hinweis->at.y(), 120 + 40);
    EXPECT_LT(hinweis->at.y() + 16, 120 + 105);
    EXPECT_TRUE(m().PSFNeu);
    EXPECT_EQ(links.holds, 1);
    w().FormActivate();
    EXPECT_EQ(links.holds, 2);
    p = paint();
    EXPECT_TRUE(notice(p).isEmpty());
    EXPECT_EQ(actualArcs(p), 51u * 36);
}

TEST_F(PsfWindowBehaviour, AStaleSystemBringsTheSpotWindowUpInsteadOfDrawing)
{
    m().SystemGeaendert = true;
    m().PSFExport = true;
    w().FormActivate();
    EXPECT_EQ(links.holds, 0);
    const RecordedPicture p = paint();
    EXPECT_TRUE(p.ops().empty());
    EXPECT_TRUE(links.spotShown.empty()); // after the paint, not inside it
    deliver();
    ASSERT_EQ(links.spotShown.size(), 1u);
    EXPECT_TRUE(links.spotShown[0]);
    // The request waits for a paint that draws.
    EXPECT_TRUE(m().PSFExport);
    EXPECT_EQ(w().windowPicture(), nullptr);
}

TEST_F(PsfWindowBehaviour, TheProgressBarReachesFullAndEverythingIsReleased)
{
    w().FormActivate();
    EXPECT_EQ(w().controls().ProgressBar1->value(), 100);
    EXPECT_EQ(links.releases, links.holds);
    EXPECT_FALSE(links.held);
    EXPECT_TRUE(w().updatesEnabled());
}

TEST_F(PsfWindowBehaviour, AFailedComputationIsReportedOnceAndReleasesEverything)
{
    m().PSFDurchm = kPSFMaxRadius + 1; // more radii than the grid holds
    guard.run(&w(), [this] { w().FormActivate(); });
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Ungültige Gleitkommaoperation"));
    EXPECT_EQ(links.holds, 1);
    EXPECT_EQ(links.releases, 1);
    EXPECT_TRUE(w().updatesEnabled());
    EXPECT_FALSE(w().raster().Gueltig);
    const RecordedPicture p = paint();
    EXPECT_FALSE(showsFigures(p));
    EXPECT_EQ(notice(p), QStringLiteral("PSF nicht berechenbar"));
    // The activation after the message does not fail once more.
    guard.run(&w(), [this] { w().FormActivate(); });
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(PsfWindowBehaviour, ADarkPupilIsANoticeWithBlackDiscs)
{
    PupillenRaster& raster = rays().Raster;
    for (auto& azimut : raster.StrahlGewicht)
        for (auto& zone : azimut) zone[2] = 0;
    guard.run(&w(), [this] { w().FormActivate(); });
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(links.held);
    EXPECT_FALSE(m().PSFNeu);
    const RecordedPicture p = paint();
    EXPECT_EQ(notice(p), QStringLiteral("Kein Licht in der Pupille"));
    EXPECT_FALSE(showsFigures(p));
    EXPECT_EQ(actualArcs(p), 0u);
}

// --- Held-key focus stepping ------------------------------------------------------------------

class PsfFocusStepping : public PsfWindowTest {
protected:
    PsfFocusStepping()
    {
        // The spot window's slider handler marks the PSF stale, as moving the slider does.
        links.onSliderReset = [this] { m().PSFNeu = true; };
        w().show();
        w().FormActivate();
        fokus0 = m().Fokus;
    }
    // Lets the event loop run a few rounds: paints and the steps queued after them.
    void run(int rounds = 6)
    {
        for (int i = 0; i < rounds; ++i) deliver();
    }
    void send(QEvent::Type type, Qt::Key key, bool autoRepeat)
    {
        QKeyEvent e(type, key, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(&w(), &e);
    }
    double fokus0 = 0;
};

TEST_F(PsfFocusStepping, UpDividesTheFocusStepAfterStepUntilTheRealRelease)
{
    send(QEvent::KeyPress, Qt::Key_Up, false);
    EXPECT_TRUE(m().PSFTaste);
    ASSERT_EQ(links.spotShown.size(), 1u);
    EXPECT_FALSE(links.spotShown[0]); // the keyboard stays here
    run();
    const int steps = links.sliderResets;
    ASSERT_GE(steps, 2);
    EXPECT_EQ(links.holds, 1 + steps);
    EXPECT_NEAR(m().Fokus, fokus0 / std::pow(1 + m().FokusSchritt, steps), 1e-12 * std::fabs(fokus0));
    EXPECT_EQ(m().Fokus0, m().Fokus);

    // The keyboard's repeat under X11: a release and a press, both marked, go on stepping.
    send(QEvent::KeyRelease, Qt::Key_Up, true);
    send(QEvent::KeyPress, Qt::Key_Up, true);
    run();
    EXPECT_TRUE(m().PSFTaste);
    EXPECT_GT(links.sliderResets, steps);
    EXPECT_EQ(links.spotShown.size(), 1u);

    send(QEvent::KeyRelease, Qt::Key_Up, false);
    EXPECT_FALSE(m().PSFTaste);
    run(2); // a step queued before the release does nothing
    const int last = links.sliderResets;
    run();
    EXPECT_EQ(links.sliderResets, last);
    EXPECT_NEAR(m().Fokus, fokus0 / std::pow(1 + m().FokusSchritt, last), 1e-12 * std::fabs(fokus0));

    // The last step's PSF is current, although the slider's reset marked it stale; it lies
    // inside the fitted focus now.
    EXPECT_FALSE(m().PSFNeu);
    const RecordedPicture p = paint();
    EXPECT_TRUE(showsFigures(p));
    EXPECT_LT(numberAt(p, {63, 295}, "Strehl: "), 1.0);
    EXPECT_NE(textAt(p, {345, 50})->text, QStringLiteral("ð:0.00L"));
}

TEST_F(PsfFocusStepping, DownMultipliesAndTheTrackBarsArrowsStepWithoutChangingTheContrast)
{
    QSlider* track = w().controls().ConTrack;
    const int contrast = track->value();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(track, &press);
    EXPECT_TRUE(m().PSFTaste);
    EXPECT_FALSE(m().PSFRichtung);
    run();
    const int steps = links.sliderResets;
    ASSERT_GE(steps, 1);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(track, &release);
    EXPECT_FALSE(m().PSFTaste);
    run();
    EXPECT_NEAR(m().Fokus, fokus0 * std::pow(1 + m().FokusSchritt, links.sliderResets), 1e-12 * std::fabs(fokus0));
    EXPECT_EQ(track->value(), contrast);
}

TEST_F(PsfFocusStepping, LeavingTheWindowEndsTheStepping)
{
    send(QEvent::KeyPress, Qt::Key_Up, false);
    QEvent deactivate(QEvent::ActivationChange);
    ASSERT_FALSE(w().isActiveWindow());
    QCoreApplication::sendEvent(&w(), &deactivate);
    EXPECT_FALSE(m().PSFTaste);
}

// --- Mouse ----------------------------------------------------------------------------------

void mouse(QWidget& w, QEvent::Type type, QPoint at)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(at), w.mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}

// The mouse angle of the window: clockwise from the top, as seen from the disc's centre.
double angleOf(QPoint p) { return std::atan(static_cast<double>(p.x() - 110) / (120 - p.y())) * kGrad; }

struct DrehFall {
    const char* name;
    QPoint press, move;
    int grad;
};

// A drag on the shown window, up to the move: the window's paints that its labels' new texts
// bring are counted, once the event loop has run.
class PsfGratingDrag : public PsfWindowTest {
protected:
    void dragTo(QPoint press, QPoint move)
    {
        w().show();
        w().FormActivate();
        for (int i = 0; i < 4; ++i) deliver(); // the first paints
        w().installEventFilter(&counter);
        mouse(w(), QEvent::MouseButtonPress, press);
        mouse(w(), QEvent::MouseMove, move);
        for (int i = 0; i < 4; ++i) deliver();
    }
    PaintCounter counter;
};

class PsfGratingRotation : public PsfGratingDrag, public testing::WithParamInterface<DrehFall> {};

TEST_P(PsfGratingRotation, ADragOnThePsfTurnsTheBarsInStepsOfFive)
{
    const DrehFall f = GetParam();
    dragTo(f.press, f.move);
    // While dragging the label shows the turn, not the new angle; the window beneath is not
    // redrawn for it, which would write the grating's angle back.
    const double drehung = angleOf(f.press) - angleOf(f.move);
    EXPECT_EQ(w().controls().WinkelLabel->text(), QString::number(std::lround(drehung)));
    EXPECT_EQ(counter.paints, 0);
    mouse(w(), QEvent::MouseButtonRelease, f.move);
    EXPECT_EQ(w().gitterWinkelGanz(), f.grad);
    EXPECT_EQ(w().gitterWinkel(), f.grad);
    const RecordedPicture p = paint();
    EXPECT_EQ(textAt(p, {345, 20})->text, QStringLiteral("M:%1°").arg(f.grad));
    // The grating's bars turn with it: the mark P+ stands at h - g on the rim.
    const double plus = (15 - f.grad) / kGrad;
    EXPECT_TRUE(hasLine(p, {110 + static_cast<int>(std::lround(109 * std::sin(plus))),
                            120 - static_cast<int>(std::lround(109 * std::cos(plus)))},
                        {110 - static_cast<int>(std::lround(109 * std::sin((-f.grad - 15) / kGrad))),
                         120 + static_cast<int>(std::lround(109 * std::cos((-f.grad - 15) / kGrad)))}));
}

INSTANTIATE_TEST_SUITE_P(
    Drags, PsfGratingRotation,
    testing::Values(DrehFall{"twelve", {110, 60}, {97, 60}, 10},        // 12.2° anticlockwise: 10
                    DrehFall{"past90", {170, 110}, {95, 60}, -85},       // 94.6°: 95 folds to -85
                    DrehFall{"clockwise", {110, 60}, {130, 60}, -20}),   // -18.4°: -20
    [](const auto& info) { return std::string(info.param.name); });

struct MarkenFall {
    const char* name;
    QPoint press, move;
    double halbWinkel; // NaN: the angle the drag gives, unclamped
};

class PsfGratingMark : public PsfGratingDrag, public testing::WithParamInterface<MarkenFall> {};

TEST_P(PsfGratingMark, ADragOnTheRimSetsTheHalfAngleWithinItsBounds)
{
    const MarkenFall f = GetParam();
    dragTo(f.press, f.move); // after the paints that give the live labels their grid scale
    const double erwartet =
        std::isnan(f.halbWinkel) ? 15 + angleOf(f.move) - angleOf(f.press) : f.halbWinkel;
    // The live labels show the period the release will set: 2 × 110 sin h steps of 4.5055" / 40,
    // 4.5055" being 21.843 µm at f = 1000 mm.
    const double sek = 2 * 110 * std::sin(erwartet / kGrad) * 2 * 0.546074e-3 * 10 * 2 / 1000 / kBogenSekunde / 40;
    EXPECT_NEAR(w().controls().secLabel->text().toDouble(), sek, 0.006);
    EXPECT_NEAR(w().controls().muLabel->text().toDouble(), sek * kBogenSekunde * 1000 * 1000, 0.006);
    EXPECT_EQ(counter.paints, 0);
    mouse(w(), QEvent::MouseButtonRelease, f.move);
    EXPECT_NEAR(w().halbWinkel(), erwartet, 1e-9);
    // The grating circle follows: radius round(110 sin h).
    const RecordedPicture p = paint();
    const std::vector<ArcOp> kreis = opsIn<ArcOp>(p, QColor(128, 0, 128));
    ASSERT_EQ(kreis.size(), 1u);
    const int k = static_cast<int>(std::lround(110 * std::sin(erwartet / kGrad)));
    EXPECT_EQ(kreis[0].box, (Box{110 - k, 120 - k, 110 + k, 120 + k}));
}

INSTANTIATE_TEST_SUITE_P(
    Drags, PsfGratingMark,
    testing::Values(
        // The mark P+ at 15° on the rim (distance 105.5, angle 14.8°), pulled out to 35°.
        MarkenFall{"widens", {137, 18}, {168, 38}, std::nan("")},
        // Taken 1.5° beside it (distance 105.4, angle 16.5°).
        MarkenFall{"besideTheMark", {140, 19}, {168, 38}, std::nan("")},
        // Pulled across the bars to -30°: the half angle stops at 1°.
        MarkenFall{"acrossTheBars", {137, 18}, {80, 68}, kKleinsterHalbWinkel},
        // The mark P- at -15°, pulled clockwise towards the bars: narrower.
        MarkenFall{"minusNarrows", {83, 18}, {100, 40}, 15 - (angleOf({100, 40}) - angleOf({83, 18}))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PsfWindowBehaviour, APressOnTheRimAwayFromTheMarksStartsNoDrag)
{
    w().FormActivate();
    // Distances 102, 111 and 105, and 2.6° beside each mark at distance 106 (angles ±17.6°).
    for (const QPoint p : {QPoint(110, 18), QPoint(110, 9), QPoint(215, 125), QPoint(142, 19), QPoint(78, 19)}) {
        mouse(w(), QEvent::MouseButtonPress, p);
        mouse(w(), QEvent::MouseMove, {60, 60});
        mouse(w(), QEvent::MouseButtonRelease, {60, 60});
        EXPECT_EQ(w().gitterWinkelGanz(), 0);
        EXPECT_EQ(w().halbWinkel(), 15);
    }
    // A press anywhere shows the contrast controls.
    EXPECT_FALSE(w().controls().ConTrack->isHidden());
    EXPECT_FALSE(w().controls().GridCheck->isHidden());
}

// --- Contrast --------------------------------------------------------------------------------

TEST_F(PsfWindowBehaviour, EachContrastChangeIsStoredAndEverySecondRepaints)
{
    w().show();
    for (int i = 0; i < 4; ++i) deliver(); // the activation that showing brings
    w().FormActivate();
    // The controls hidden, so that only the window's own repaints are counted.
    for (QWidget* c : {static_cast<QWidget*>(w().controls().ConTrack), static_cast<QWidget*>(w().controls().GridCheck),
                       static_cast<QWidget*>(w().controls().KontrastLabel)})
        c->hide();
    for (int i = 0; i < 4; ++i) deliver();
    PaintCounter counter;
    w().installEventFilter(&counter);
    links.contrastWrites.clear();
    std::vector<int> paints;
    for (int p : {40, 41, 42, 43}) {
        w().controls().ConTrack->setValue(p);
        EXPECT_EQ(m().PSFKontrast, p);
        for (int i = 0; i < 3; ++i) deliver();
        paints.push_back(counter.paints);
    }
    EXPECT_EQ(links.contrastWrites, (std::vector<int>{40, 41, 42, 43}));
    // The activation's own write (30 to 45) was the first of a pair: the next change repaints.
    EXPECT_EQ(paints, (std::vector<int>{1, 1, 2, 2}));
}

// --- The other windows of the program while the PSF is computed ----------------------------------

using PsfNeighboursInTheProgram = WorkbenchTest;

TEST_F(PsfNeighboursInTheProgram, HoldTheMenusAndDrawingsAndGiveBackWhatWasThere)
{
    Views& views = bench->session().views();
    const forms::MainForm& f = mainForm();
    // Before the first recomputation "Berechnen" and "Optionen" are disabled; they stay so.
    ASSERT_FALSE(f.Berechnen1->menuAction()->isEnabled());
    views.main->holdForComputation();
    views.spot->holdDrawing();
    for (QMenu* menu : {f.Datei1, f.Bearbeiten1, f.Berechnen1, f.Optionen1, f.Synthese1, f.Hilfe1})
        EXPECT_FALSE(menu->menuAction()->isEnabled()) << menu->objectName().toStdString();
    EXPECT_FALSE(mainWindow().client()->updatesEnabled());
    EXPECT_FALSE(windows().SpotForm->updatesEnabled());
    views.spot->releaseDrawing();
    views.main->releaseAfterComputation();
    EXPECT_TRUE(f.Datei1->menuAction()->isEnabled());
    EXPECT_TRUE(f.Hilfe1->menuAction()->isEnabled());
    EXPECT_FALSE(f.Berechnen1->menuAction()->isEnabled());
    EXPECT_FALSE(f.Optionen1->menuAction()->isEnabled());
    EXPECT_TRUE(mainWindow().client()->updatesEnabled());
    EXPECT_TRUE(windows().SpotForm->updatesEnabled());

    // The contrast track bar writes the contrast bar of the settings.
    windows().PSFForm->controls().ConTrack->setValue(33);
    EXPECT_EQ(options().ContrBar->value(), 33);
    EXPECT_EQ(bench->session().einstellungen().ContrBar, 33);
}

} // namespace
} // namespace kv::test

namespace kv::test {
namespace {

TEST_F(PsfWindowBehaviour, TheControlsTextsFitAndStayClearOfEachOther)
{
    const forms::PsfForm& f = w().controls();
    // "Markierung" beside its box, left of the grating box.
    EXPECT_LE(f.GridCheck->sizeHint().width(), f.GridCheck->width());
    EXPECT_LT(f.GridCheck->geometry().right(), f.GridGroupBox->x());
    for (QLabel* l : {f.KontrastLabel, f.Label2, f.LengthLabel, f.arcLabel})
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width()) << l->objectName().toStdString();
    // The number labels hold their widest values and end where their units begin.
    const auto fits = [](QLabel* l, const QString& text) {
        return l->fontMetrics().horizontalAdvance(text) <= l->contentsRect().width();
    };
    EXPECT_TRUE(fits(f.WinkelLabel, QStringLiteral("-180")));
    EXPECT_TRUE(fits(f.muLabel, QStringLiteral("999.99")));
    EXPECT_TRUE(fits(f.secLabel, QStringLiteral("999.99")));
    EXPECT_LE(f.WinkelLabel->geometry().right(), f.Label2->x());
    EXPECT_LE(f.muLabel->geometry().right(), f.LengthLabel->x());
    EXPECT_LE(f.secLabel->geometry().right(), f.arcLabel->x());
    EXPECT_LE(f.arcLabel->x() + f.arcLabel->fontMetrics().horizontalAdvance(f.arcLabel->text()),
              f.distGroupBox->contentsRect().right());
    EXPECT_LT(f.distGroupBox->geometry().right(), f.GridGroupBox->contentsRect().right());
}

} // namespace
} // namespace kv::test

namespace kv::test {
namespace {

TEST_F(PsfWindowBehaviour, TheExportCommandsPictureIsDrawnAtOnceOrItsAbsenceExplained)
{
    // Hidden: nothing to draw.
    EXPECT_EQ(w().drawExportPicture(false), nullptr);
    EXPECT_TRUE(w().exportMissingReason().contains(QStringLiteral("nicht geöffnet")));
    EXPECT_FALSE(m().PSFExport);

    w().show();
    w().FormActivate();
    const RecordedPicture* fenster = w().drawExportPicture(false);
    ASSERT_NE(fenster, nullptr);
    EXPECT_TRUE(w().exportMissingReason().isEmpty());
    EXPECT_NE(textAt(*fenster, {270, 255}), nullptr); // "Modulationsgitter"
    EXPECT_EQ(textAt(*fenster, {75, 295})->text, QStringLiteral("Strehl:1.000"));
    EXPECT_FALSE(m().PSFExport);
    const RecordedPicture* grafik = w().drawExportPicture(true);
    ASSERT_NE(grafik, nullptr);
    EXPECT_EQ(std::get<FillRectOp>(grafik->ops().front()).box, (Box{0, 0, 220, 220}));
    EXPECT_EQ(w().windowPicture(), fenster); // the other picture stays
    EXPECT_FALSE(m().PSFGrafExport);

    // A stale PSF or a changed system: no picture, and the old one is dropped.
    session.psf().markStale();
    EXPECT_EQ(w().drawExportPicture(true), nullptr);
    EXPECT_EQ(w().graphicPicture(), nullptr);
    EXPECT_TRUE(w().exportMissingReason().contains(QStringLiteral("PSF nicht aktuell")));
    m().PSFNeu = false;
    m().SystemGeaendert = true;
    EXPECT_EQ(w().drawExportPicture(false), nullptr);
    EXPECT_TRUE(w().exportMissingReason().contains(QStringLiteral("System")));
}

} // namespace
} // namespace kv::test

namespace kv::test {
namespace {

TEST_F(PsfWindowBehaviour, ShowingTheWindowForANewColourComputesItOnce)
{
    m().PSFFarbNr = 1; // as the colour buttons leave it
    w().showAndActivate();
    for (int i = 0; i < 4 && m().PSFNeu; ++i) deliver();
    EXPECT_TRUE(w().isVisible());
    EXPECT_FALSE(m().PSFNeu);
    EXPECT_EQ(w().raster().FarbNr, 1);
    EXPECT_EQ(links.holds, 1);
    // Shown again while it is the active window: its activation runs all the same.
    m().PSFFarbNr = 2;
    m().PSFNeu = true;
    w().showAndActivate();
    for (int i = 0; i < 4 && m().PSFNeu; ++i) deliver();
    EXPECT_EQ(w().raster().FarbNr, 2);
    EXPECT_EQ(links.holds, 2);
    EXPECT_EQ(textAt(paint(), {345, 35})->text, QStringLiteral("L:436nm"));
}

} // namespace
} // namespace kv::test
