#include "windows/evaluation/psf_window.h"

#include "engine/base/checked.h"
#include "engine/evaluation/psf_view.h"
#include "platform/glyphs.h"
#include "platform/placement.h"
#include "platform/transient_window.h"
#include "platform/typed_number.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSlider>

#include <algorithm>
#include <exception>

namespace kv {

PsfWindow::PsfWindow(Session& session, ErrorGuard& guard)
    : s_(session), m_(session.model()), guard_(guard), psf_(*session.psfState().raster),
      stand_(session.psfState().stand)
{
    s_.views().psf = this;
    forms::setupPsfForm(*this, f_);
    setFocusPolicy(Qt::StrongFocus);
    connectGuarded(this, guard_, f_.ConTrack, &QSlider::valueChanged, [this] { ConTrackChange(); });
    connect(f_.GridCheck, &QCheckBox::toggled, this, [this] { update(); });
    f_.ConTrack->installEventFilter(this);
}

void PsfWindow::FormCreate()
{
    s_.psf().create();
    halbWinkel_ = 15;
    gitterWinkel_ = 0;
    // In the screen's top-right corner, with the whole frame on the screen.
    placeFrame(*this, [](QSize screen, QSize frame) { return QPoint(screen.width() - frame.width(), 0); });
}

// --- Activation and computation ----------------------------------------------------------------

void PsfWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (isActiveWindow()) {
        guard_.run(this, [this] { FormActivate(); });
    } else {
        // The key's release goes to the window that has the keyboard now: the stepping ends
        // here rather than never.
        s_.psf().stopStepping();
    }
}

void PsfWindow::FormActivate()
{
    if (!s_.psf().activate()) return;
    gitterWinkelGanz_ = roundToInt(gitterWinkel_);
    zeigeKontrastRegler(!m_.PSFTaste);
    f_.ConTrack->setValue(roundToInt(m_.PSFKontrast));
}

// --- The window as the session sees it ------------------------------------------------------------

void PsfWindow::showAndActivate()
{
    const bool warAktiv = isActiveWindow();
    showWindow(*this);
    // An active window gets no second activation.
    if (warAktiv) guard_.run(this, [this] { FormActivate(); });
}

void PsfWindow::bringToFront()
{
    showWindow(*this);
}

void PsfWindow::stalePaint()
{
    update();
}

void PsfWindow::sperren()
{
    lock_.hold(this);
}

void PsfWindow::freigeben()
{
    lock_.releaseAll();
}

void PsfWindow::fortschritt(int position)
{
    // The last report is a little above 100; the bar shows it full.
    f_.ProgressBar1->setValue(std::clamp(position, 0, 100));
}

void PsfWindow::neuZeichnen()
{
    paintLatch_.rearm();
    update();
}

std::optional<QString> PsfWindow::hinweis() const
{
    switch (stand_) {
    case PsfState::Stand::NieBerechnet: return QStringLiteral("Noch keine PSF berechnet");
    case PsfState::Stand::KeineStrahlen: return QStringLiteral("Keine Spot-Strahlen");
    case PsfState::Stand::DunklePupille: return QStringLiteral("Kein Licht in der Pupille");
    case PsfState::Stand::Fehlgeschlagen: return QStringLiteral("PSF nicht berechenbar");
    case PsfState::Stand::Berechnet: break;
    }
    if (!psf_.Gueltig) return QStringLiteral("PSF nicht berechenbar");
    if (m_.PSFNeu) return QStringLiteral("PSF nicht aktuell");
    return std::nullopt;
}

// --- Paint ----------------------------------------------------------------------------------

void PsfWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PainterCanvas canvas(painter);
    paintWindow(canvas);
}

void PsfWindow::paintWindow(Canvas& canvas)
{
    paintLatch_.paint(this, guard_, [&] { FormPaint(canvas); });
}

void PsfWindow::FormPaint(Canvas& canvas)
{
    if (m_.SystemGeaendert) {
        // The rays belong to another system: the spot window computes them first. Shown after
        // the paint, not from inside it.
        postGuarded(this, guard_, [this] { s_.psf().showSpotForChangedSystem(); });
        return;
    }
    // A computed PSF that is no longer current is still drawn, with its notice over it; the
    // next activation computes it anew.
    const std::optional<QString> h = hinweis();
    const bool altePSF = h && stand_ == PsfState::Stand::Berechnet && psf_.Gueltig;
    const PSFAnsicht ansicht{gitterWinkelGanz_, halbWinkel_, f_.GridCheck->isChecked(), s_.spotState().figuren.Bildwinkel,
                             decimalSeparator(), h, altePSF};
    gitter_ = zeichneFenster(canvas, ansicht, PSFZiel::Fenster);
    f_.WinkelLabel->setText(gitter_.winkel);
    f_.secLabel->setText(gitter_.abstandSek);
    f_.muLabel->setText(gitter_.abstandMy);
    zeichneBilder(ansicht);
    planeFokusSchritt();
}

PSFGitterStand PsfWindow::zeichneFenster(Canvas& canvas, const PSFAnsicht& ansicht, PSFZiel ziel,
                                         const PSFBildFuss& fuss)
{
    const PSFAnsichtDaten daten =
        s_.psf().view(ansicht.mitPSF(), ansicht.gitterWinkel, ansicht.halbWinkel, ziel == PSFZiel::Bild);
    const PSFGitterStand stand = ZeichnePSFFenster(m_, psf_, canvas, ansicht, ziel, daten, fuss);
    if (daten.fehler) std::rethrow_exception(daten.fehler);
    return stand;
}

void PsfWindow::zeichneBilder(const PSFAnsicht& ansicht)
{
    // Each request is cleared and its picture kept however its drawing ends.
    const auto zeichne = [this](bool grafik, std::unique_ptr<RecordedPicture>& ziel, const auto& drawing) {
        if (!(grafik ? m_.PSFGrafExport : m_.PSFExport)) return;
        auto bild = std::make_unique<RecordedPicture>();
        const auto abschluss = qScopeGuard([&] {
            ziel = std::move(bild);
            s_.psf().pictureDone(grafik);
        });
        RecordingCanvas canvas(*bild);
        drawing(canvas);
    };
    zeichne(false, windowPicture_, [&](Canvas& c) {
        const PSFBildFuss fuss{QString::fromStdString(s_.caption()), applicationIcon().pixmap(32, 32).toImage()};
        zeichneFenster(c, ansicht, PSFZiel::Bild, fuss);
    });
    zeichne(true, graphicPicture_, [&](Canvas& c) { ZeichnePSFGrafik(m_, psf_, c, ansicht); });
}

const RecordedPicture* PsfWindow::drawExportPicture(bool grafik)
{
    std::unique_ptr<RecordedPicture>& bild = grafik ? graphicPicture_ : windowPicture_;
    bild.reset();
    fehlendesBild_.clear();
    if (isHidden())
        fehlendesBild_ = QStringLiteral("Keine PSF-Grafik: das PSF-Fenster ist nicht geöffnet.");
    else if (m_.SystemGeaendert)
        fehlendesBild_ = QStringLiteral("Keine PSF-Grafik: das System wurde geändert, die PSF ist nicht berechnet.");
    else if (const std::optional<QString> h = hinweis())
        fehlendesBild_ = QStringLiteral("Keine PSF-Grafik: ") + *h + QStringLiteral(".");
    if (!fehlendesBild_.isEmpty()) return nullptr;

    // The paint runs at once onto a scratch image of the window; the screen catches up with
    // its next paint.
    s_.psf().requestPicture(grafik);
    QImage scratch(size(), QImage::Format_RGB32);
    QPainter painter(&scratch);
    PainterCanvas canvas(painter);
    paintWindow(canvas);
    s_.psf().pictureDone(grafik); // also when the paint failed before the pictures
    update();
    if (!bild) fehlendesBild_ = QStringLiteral("Keine PSF-Grafik: ihre Zeichnung ist fehlgeschlagen.");
    return bild.get();
}

// --- Held-key focus stepping ------------------------------------------------------------------

void PsfWindow::planeFokusSchritt()
{
    if (!m_.PSFTaste) return;
    // After the paint has returned, so that a key release queued meanwhile is seen first.
    fokusSchritt_.post(this, guard_, [this] { s_.psf().focusStep(); });
}

void PsfWindow::zeigeKontrastRegler(bool sichtbar)
{
    f_.ConTrack->setVisible(sichtbar);
    f_.GridCheck->setVisible(sichtbar);
    f_.KontrastLabel->setVisible(sichtbar);
}

} // namespace kv
