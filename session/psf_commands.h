#pragma once
// The PSF window's commands: its creation, the activation that computes a stale PSF, the
// stale marks, the held-key focus stepping, the contrast, the export's picture requests and what
// a drawing reads off the grid. The window reads its input, calls one of these and draws.
#include "engine/evaluation/psf_view.h"

namespace kv {

class Session;

class PsfCommands {
public:
    explicit PsfCommands(Session& session) : s_(session) {}

    // Creation: the grid's accessors on its reference layer, the PSF stale.
    void create();
    // The PSF no longer fits the settings (the diameter buttons): marked stale, and a shown
    // window says so until it is computed anew.
    void markStale();

    // Activation: nothing while the system changed since the rays were traced (false);
    // otherwise a stale PSF is computed, and the contrast taken from the settings (true).
    bool activate();
    // A paint found the system changed since the rays were traced: while it still is, the spot
    // window comes up to trace them.
    void showSpotForChangedSystem();

    // Up or Down pressed (`up`): the held-key focus stepping starts, unless it runs already
    // (false); the spot window comes up beside, without the keyboard.
    bool keyPressed(bool up);
    // The held key released, or the keyboard gone to another window: the stepping ends.
    void stopStepping();
    // A key released on the contrast track bar: the stepping and the spot window's held focus
    // key end.
    void contrastKeyReleased();
    // One step of the stepping, while it runs and the system is unchanged: the focus one focus
    // step on, which becomes the slider's reference; the PSF there, the spot window's slider
    // back to its middle. The stepping ends when there is nothing to step through or the
    // computation fails.
    void focusStep();

    // The contrast track bar moved to `position`: the settings' contrast and the model's, unless
    // the stepping runs (false).
    bool contrastMoved(int position);

    // What a drawing of the window (`bild`: its picture) shows of the grid, read off it with the
    // grating at `gitterWinkel` and `halbWinkel`; without `mitPSF` only the settings and grating.
    PSFAnsichtDaten view(bool mitPSF, int gitterWinkel, double halbWinkel, bool bild);
    // The export's pictures (`grafik`: the PSF picture alone): requested before the window draws
    // them, done however their drawing ends.
    void requestPicture(bool grafik);
    void pictureDone(bool grafik) noexcept;

private:
    // BerechnePSF on the spot computation's rays, the main and spot windows held meanwhile; true
    // when the grid then holds a PSF. Every computation that ran clears PSFNeu, a failed one too
    // (so that an activation after its message does not fail again).
    bool compute();

    Session& s_;
};

} // namespace kv
