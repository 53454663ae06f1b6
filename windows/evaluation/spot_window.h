#pragma once
// The spot-diagram window, created third at start-up: the spots of the axis and of the picked
// field point at the current focus, their reference circles, the field map in which the field
// point is picked, and the figures of the last spot computation. It owns the stored rays and
// the PSF grid that the PSF window sums.
//
// A paint that finds the rays stale starts the computation after the paint; the computation
// draws into the window's back buffer as it goes and repaints it, and ends with a redraw from
// the stored rays. Focus steps redraw from the stored rays without tracing.
#include "engine/evaluation/psf.h"
#include "engine/evaluation/spot.h"
#include "engine/model/model.h"
#include "engine/model/settings_source.h"
#include "engine/model/ui_hooks.h"
#include "forms/spot_form.h"
#include "platform/canvas.h"
#include "platform/error_guard.h"
#include "platform/recorded_picture.h"
#include "session/settings_commands.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

namespace kv {

class SpotWindow : public QWidget {
    Q_OBJECT
public:
    SpotWindow(Model& model, ErrorGuard& guard);
    ~SpotWindow() override;

    // What the window reaches in the other windows; the workbench connects them once every
    // window exists.
    struct Nachbarn {
        SettingsSource* settings = nullptr;        // the settings, for Start
        SettingsCommands* einstellungen = nullptr; // read on activation; the target buttons change SpotTarget
        UiHooks* hauptfenster = nullptr;           // the main window's effects of Start and of a computation
        QWidget* hauptfensterWidget = nullptr;     // its caption and icon, for the picture
        const QWidget* systemBox = nullptr;        // the main window's box "System", shown once a system was started
        QWidget* psfFenster = nullptr;             // shown by Up and Down
    };
    void verbinde(const Nachbarn& nachbarn);

    // Creation: the first pick, the rays not computed, no key held; the window goes to the
    // bottom-right corner of the screen.
    void FormCreate();
    // Activation: the image-surface choice (while the PSF is stale), grid density, focus step,
    // spot scale and vanes from the settings; shows the box's controls.
    void FormActivate();

    // The focus steppers' new step: the current focus becomes the slider's reference, the
    // slider goes back to its middle and the window is redrawn.
    void resetFocusReference();
    // The slider back to its middle; its change sets the focus to the reference.
    void resetFocusSlider();
    // The spot scale changed: the window is redrawn.
    void scaleChanged();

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

    SpotStrahlen& strahlen() { return *strahlen_; }
    const SpotStrahlen& strahlen() const { return *strahlen_; }
    PSFRaster& psfFeld() { return *psfFeld_; }
    const SpotFiguren& figuren() const { return figuren_; }
    const SpotPick& pick() const { return pick_; }
    const forms::SpotForm& controls() const { return f_; }

    // One drawing of the window from the stored rays onto `canvas`, as a paint draws it.
    void zeichne(Canvas& canvas);
    // The back buffer that paints show.
    const QImage& bild() const { return bild_; }
    // The computation that a paint of stale rays asks for runs now: the full recomputation
    // first when no system was started, then the spot computation, then the redraw. A failure
    // leaves an empty diagram with its reason, which stays until the inputs change.
    void berechnen();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class RechenZeichnung;

    // A change the next paint shows in full.
    void invalidate();
    void FormPaint();
    void berechnungAnfordern();
    void zeichneBild();

    void FormMouseDown(QPoint at);
    void FormKeyDown(int key);
    void FormKeyUp();
    // The slider's keys: the window's key handling, then the slider's own step; the release
    // ends the stepping and redraws at the slider's position.
    bool FocTrackKey(QKeyEvent* event);
    void FocTrackChange();
    void zielKlick(int item);
    void CheckResClick(bool checked);
    void zeigePSF();

    Model& m_;
    ErrorGuard& guard_;
    Nachbarn n_;
    forms::SpotForm f_;
    std::unique_ptr<SpotStrahlen> strahlen_;
    std::unique_ptr<PSFRaster> psfFeld_;
    SpotFiguren figuren_;
    SpotPick pick_;
    std::unique_ptr<RecordedPicture> spotMeta_;

    QImage bild_;
    bool neuZeichnen_ = true;  // the buffer does not show the current state
    bool rechnet_ = false;     // a computation is drawing into the buffer
    QueuedOnce berechnung_;    // the computation, queued once
    // The inputs of the last failed computation: it is not tried again with the same ones.
    std::optional<std::uint64_t> fehlerKennung_;
    QString fehlerText_;
    PaintErrorLatch paintLatch_, aktivierungLatch_;
};

} // namespace kv
