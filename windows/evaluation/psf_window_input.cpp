// The PSF window's mouse, key and contrast handling: the grating turned and its period set by
// dragging on the actual disc, the contrast track bar, and the held-key focus stepping.
#include "windows/evaluation/psf_window.h"

#include "engine/base/checked.h"
#include "engine/base/number_format.h"
#include "engine/evaluation/psf_coordinates.h"
#include "engine/evaluation/psf_grating.h"
#include "platform/typed_number.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>

#include <cmath>

namespace kv {

namespace {

bool istPfeilHochRunter(const QKeyEvent* e) { return e->key() == Qt::Key_Up || e->key() == Qt::Key_Down; }

} // namespace

// --- Keys ------------------------------------------------------------------------------------

void PsfWindow::startePSFTaste(bool hoch)
{
    if (s_.psf().keyPressed(hoch)) planeFokusSchritt();
}

void PsfWindow::keyPressEvent(QKeyEvent* event)
{
    if (!istPfeilHochRunter(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The keyboard's repeat sends presses while the key is held: the stepping runs already.
    const bool hoch = event->key() == Qt::Key_Up;
    if (!event->isAutoRepeat()) guard_.run(this, [this, hoch] { startePSFTaste(hoch); });
}

void PsfWindow::keyReleaseEvent(QKeyEvent* event)
{
    // Under X11 the repeat also sends releases, marked as such: only the real one ends it.
    if (!event->isAutoRepeat()) s_.psf().stopStepping();
    QWidget::keyReleaseEvent(event);
}

bool PsfWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != f_.ConTrack) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!istPfeilHochRunter(key)) return false;
        // Up and Down on the track bar step the focus and leave the contrast as it is.
        const bool hoch = key->key() == Qt::Key_Up;
        if (!key->isAutoRepeat()) guard_.run(this, [this, hoch] { startePSFTaste(hoch); });
        return true;
    }
    if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat()) s_.psf().contrastKeyReleased();
        return istPfeilHochRunter(key);
    }
    return false;
}

// --- Contrast --------------------------------------------------------------------------------

void PsfWindow::ConTrackChange()
{
    if (!s_.psf().contrastMoved(f_.ConTrack->value())) return;
    // Every second change repaints.
    if (kontrastUmschalter_) {
        update();
        kontrastUmschalter_ = false;
    } else {
        kontrastUmschalter_ = true;
    }
}

// --- Mouse -----------------------------------------------------------------------------------

void PsfWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    guard_.run(this, [this, p] {
        zeigeKontrastRegler(true);
        drehModus_ = markeMinus_ = markePlus_ = false;
        startAbstand_ = std::hypot(kScheibeX - p.x(), kScheibeY - p.y());
        if (const std::optional<double> a = MausWinkel(p.x(), p.y())) startWinkel_ = *a;
        const double g = gitterWinkelGanz_, h = halbWinkel_;
        const bool amRand = kRandInnen < startAbstand_ && startAbstand_ < kRandAussen;
        if (amRand && std::fabs(g + startWinkel_ + h) < kMarkenFang) markeMinus_ = true;
        if (amRand && std::fabs(g + startWinkel_ - h) < kMarkenFang) markePlus_ = true;
        if (startAbstand_ < kRandInnen) drehModus_ = true;
    });
}

void PsfWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (!drehModus_ && !markeMinus_ && !markePlus_) return;
    const QPoint p = event->position().toPoint();
    guard_.run(this, [this, p] {
        const std::optional<double> a = MausWinkel(p.x(), p.y());
        if (!a) return;
        if (drehModus_) {
            deltaWinkel_ = startWinkel_ - *a;
            zeigeDrehung(deltaWinkel_);
        } else {
            deltaWinkel_ = *a - startWinkel_;
            zeigeMarkenAbstand(HalbWinkelNachMarke(halbWinkel_, deltaWinkel_, markeMinus_));
        }
    });
}

void PsfWindow::zeigeDrehung(double drehung)
{
    f_.WinkelLabel->setText(QString::fromStdString(formatFixed(drehung, 5, 0, decimalSeparator())));
}

void PsfWindow::zeigeMarkenAbstand(double halbWinkel)
{
    if (gitter_.R <= 0) return; // not drawn yet
    const double sek = GitterAbstandSek(halbWinkel, gitter_.psfRadius, gitter_.R);
    const char sep = decimalSeparator();
    f_.secLabel->setText(QString::fromStdString(formatFixed(sek, 5, 2, sep)));
    f_.muLabel->setText(QString::fromStdString(formatFixed(GitterAbstandMy(sek, m_.Brennweite), 5, 2, sep)));
}

void PsfWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    guard_.run(this, [this] {
        if (drehModus_) {
            gitterWinkelGanz_ = GitterWinkelNachDrehung(gitterWinkel_, deltaWinkel_);
            gitterWinkel_ = static_cast<float>(gitterWinkelGanz_);
        } else if (markeMinus_ || markePlus_) {
            halbWinkel_ = HalbWinkelNachMarke(halbWinkel_, deltaWinkel_, markeMinus_);
        }
        deltaWinkel_ = 0;
        drehModus_ = markeMinus_ = markePlus_ = false;
        if (startAbstand_ < kRandAussen) neuZeichnen();
    });
}

} // namespace kv
