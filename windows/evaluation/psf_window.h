#pragma once
// The PSF window, created fourth at start-up: the PSF of the field point picked in the spot
// window, its figures, the MTF and PTF with the modulation grating, the grating's rotation and
// period by the mouse, the contrast, and the through-focus stepping while Up or Down is held.
// The PSF is computed on the window's activation while it is stale, and once per step of the
// focus stepping; a paint only draws.
#include "engine/evaluation/psf.h"
#include "engine/model/model.h"
#include "windows/evaluation/psf_painter.h"
#include "forms/psf_form.h"
#include "platform/canvas.h"
#include "platform/drawing_lock.h"
#include "platform/error_guard.h"
#include "platform/recorded_picture.h"
#include "session/psf_view.h"
#include "session/session.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace kv {

class PsfWindow final : public QWidget, public PsfView {
    Q_OBJECT
public:
    PsfWindow(Session& session, ErrorGuard& guard);

    // Creation: the PSF is stale, the grating at 0° with a half angle of 15°, and the window
    // goes to the top-right corner of the screen.
    void FormCreate();

    // The activation's work: computes the PSF when it is stale, takes the contrast from the
    // settings and shows or hides the contrast controls.
    void FormActivate();
    // The whole paint onto `canvas`: the window's drawing, the requested pictures, and the
    // next focus step queued while a key is held. A failure is reported once after the paint.
    void paintWindow(Canvas& canvas);

    // The export commands' picture, drawn at once: the whole window, or with `grafik` the PSF
    // picture alone. The previous one is dropped; null when the window shows no PSF to draw
    // now (hidden, the system changed since the rays were traced, no current PSF), and then
    // exportMissingReason() says why.
    const RecordedPicture* drawExportPicture(bool grafik);
    QString exportMissingReason() const { return fehlendesBild_; }

    // The window's picture of the last PSFExport request and the PSF picture of the last
    // PSFGrafExport request; null before the first.
    const RecordedPicture* windowPicture() const { return windowPicture_.get(); }
    const RecordedPicture* graphicPicture() const { return graphicPicture_.get(); }

    const PSFRaster& raster() const { return psf_; }
    const forms::PsfForm& controls() const { return f_; }
    // The grating angle kept across activations, and the one the paint uses.
    float gitterWinkel() const { return gitterWinkel_; }
    int gitterWinkelGanz() const { return gitterWinkelGanz_; }
    double halbWinkel() const { return halbWinkel_; }

    // The window as the session sees it, and its side of the computation.
    void showAndActivate() override;
    void bringToFront() override;
    void stalePaint() override;
    void sperren() override;
    void freigeben() override;
    void fortschritt(int position) override;
    void neuZeichnen() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The notice for a grid without a current PSF; empty when it holds one.
    std::optional<QString> hinweis() const;
    void FormPaint(Canvas& canvas);
    // One drawing of the window for `ziel`: what it shows is read off the grid first and then
    // drawn as far as the reading got; the reading's failure is raised after the drawing.
    PSFGitterStand zeichneFenster(Canvas& canvas, const PSFAnsicht& ansicht, PSFZiel ziel,
                                  const PSFBildFuss& fuss = {});
    void zeichneBilder(const PSFAnsicht& ansicht);
    // The next step of the held-key focus stepping, queued after the paint that drew.
    void planeFokusSchritt();
    void zeigeKontrastRegler(bool sichtbar);

    // Input (psf_window_input.cpp).
    void startePSFTaste(bool hoch);
    void ConTrackChange();
    void zeigeDrehung(double drehung);
    void zeigeMarkenAbstand(double halbWinkel);

    Session& s_;
    const Model& m_;
    ErrorGuard& guard_;
    forms::PsfForm f_;
    const PSFRaster& psf_;
    const PsfState::Stand& stand_;
    PaintErrorLatch paintLatch_;
    DrawingLock lock_;
    std::unique_ptr<RecordedPicture> windowPicture_, graphicPicture_;
    QString fehlendesBild_;
    QueuedOnce fokusSchritt_; // the held key's next focus step

    // The grating and the last drawing's grid scale (the mouse handlers set the period with it).
    float gitterWinkel_ = 0;
    int gitterWinkelGanz_ = 0;
    double halbWinkel_ = 15;
    PSFGitterStand gitter_;

    // Mouse drags.
    bool drehModus_ = false, markeMinus_ = false, markePlus_ = false;
    double startWinkel_ = 0, startAbstand_ = 0, deltaWinkel_ = 0;
    bool kontrastUmschalter_ = false;
};

} // namespace kv
