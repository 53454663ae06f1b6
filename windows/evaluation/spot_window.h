#pragma once
// The spot-diagram window, created third at start-up: the spots of the axis and of the picked
// field point at the current focus, their reference circles, the field map in which the field
// point is picked, and the figures of the last spot computation. The stored rays, figures and
// pick are the session's; the window tells the session what the user did and draws.
//
// A paint that finds the rays stale starts the computation after the paint; the computation
// draws into the window's back buffer as it goes and repaints it, and ends with a redraw from
// the stored rays. Focus steps redraw from the stored rays without tracing.
#include "engine/evaluation/psf.h"
#include "engine/evaluation/spot.h"
#include "engine/model/model.h"
#include "forms/spot_form.h"
#include "platform/canvas.h"
#include "platform/drawing_lock.h"
#include "platform/error_guard.h"
#include "platform/recorded_picture.h"
#include "session/session.h"
#include "session/spot_view.h"

#include <QImage>
#include <QWidget>

#include <memory>
#include <optional>

namespace kv {

class SpotWindow : public QWidget, public SpotView {
    Q_OBJECT
public:
    SpotWindow(Session& session, ErrorGuard& guard);
    ~SpotWindow() override;

    // Creation: the first pick, the rays not computed, no key held; the window goes to the
    // bottom-right corner of the screen.
    void FormCreate();
    // Activation: the image-surface choice (while the PSF is stale), grid density, focus step,
    // spot scale and vanes from the settings; shows the box's controls.
    void FormActivate();

    // Draws again: the window at its next paint and, while SpotExport is set, the picture at
    // once, which clears SpotExport however the drawing ends.
    void rekonstruieren();
    // The picture of the last request; null before the first.
    const RecordedPicture* spotPicture() const { return spotMeta_.get(); }
    // The export and print commands' request: the previous picture dropped, the picture drawn
    // now and returned; null, with the reason, while the stored rays are not those of the
    // current system.
    const RecordedPicture* drawExportPicture();
    QString exportMissingReason() const;
    // The stored rays belong to the current system, grid and image-surface choice.
    bool spotsAktuell() const;

    const SpotStrahlen& strahlen() const { return *st_.strahlen; }
    const PSFRaster& psfFeld() const { return *s_.psfState().raster; }
    const SpotFiguren& figuren() const { return st_.figuren; }
    const SpotPick& pick() const { return st_.pick; }
    const forms::SpotForm& controls() const { return f_; }

    // One drawing of the window from the stored rays onto `canvas`, as a paint draws it.
    void zeichne(Canvas& canvas);
    // The back buffer that paints show.
    const QImage& bild() const { return bild_; }
    // The computation that a paint of stale rays asks for runs now: the full recomputation
    // first when no system was started, then the spot computation, then the redraw. A failure
    // leaves an empty diagram with its reason, which stays until the inputs change.
    void berechnen();

    // The window as the session sees it.
    void invalidate() override;
    void resetFocusSlider() override;
    void repaint() override;
    void focusSlider() override;
    void showTarget(int item) override;
    void bringToFront(bool withKeyboard) override;
    void holdDrawing() override;
    void releaseDrawing() noexcept override;
    void beep() override;
    SpotZeichnung& computationDrawing() override;
    void computationEnded(bool finished) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class RechenZeichnung;

    void FormPaint();
    void berechnungAnfordern();
    void zeichneBild();

    void FormKeyDown(int key);
    // The slider's keys: the window's key handling, then the slider's own step; the release
    // ends the stepping and redraws at the slider's position.
    bool FocTrackKey(QKeyEvent* event);

    Session& s_;
    const Model& m_;
    const SpotState& st_;
    ErrorGuard& guard_;
    forms::SpotForm f_;
    std::unique_ptr<RecordedPicture> spotMeta_;

    QImage bild_;
    bool neuZeichnen_ = true; // the buffer does not show the current state
    // While a computation draws into the buffer: its canvas and drawing.
    std::optional<ImageCanvas> rechenCanvas_;
    std::unique_ptr<RechenZeichnung> rechnung_;
    QueuedOnce berechnung_;   // the computation, queued once
    DrawingLock lock_;        // held while the PSF is computed
    PaintErrorLatch paintLatch_, aktivierungLatch_;
};

} // namespace kv
