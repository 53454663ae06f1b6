#pragma once
// The spot window's commands: its creation and activation, the paint's computation, the pick,
// the focus keys and the focus slider, the image-surface buttons, the resolution box, and the
// export's picture request. The window reads its input, calls one of these and draws.
namespace kv {

class Session;

// The focus slider's middle position: the focus at its reference.
inline constexpr int kReglerMitte = 100;

class SpotCommands {
public:
    explicit SpotCommands(Session& session) : s_(session) {}

    // Creation: no figures, the rays not computed, no key held, the first pick.
    void create();
    // Activation: while the PSF is stale the settings' image-surface choice is taken as a click
    // on its button (only when another one is checked); then grid density, focus step, spot
    // scale and vane count from the settings. A grid of other counts is built at once, and
    // another vane count than the model's makes the system changed; a vane count that a byte
    // cannot hold is refused as no whole number, after the steps before it.
    void activate();

    // What a paint of the window shows: it asks for the computation first while the rays are
    // stale or no system was started, unless the last computation failed on the same inputs,
    // whose failure it shows instead.
    enum class Paint { Compute, Failure, Rays };
    Paint whatPaintShows() const;
    // The computation a paint asked for: the full recomputation first when no system was
    // started, then the spot computation, drawn on the window as it goes. A failure is kept with
    // the inputs it failed on and raised; the window is invalidated however it ends.
    void compute();
    // The stored rays belong to the current system, grid and image-surface choice.
    bool raysCurrent() const;

    // A mouse press at (x, y): a point in the field map becomes the pick, and the rays stale.
    void pick(int x, int y);
    // Right and Left step the focus up and down by the focus step and hold the fast redraw.
    void focusKey(bool right);
    // Up and Down hand the held-key focus stepping to the PSF window, which is shown.
    void psfKey(bool up);
    // A key released on the window: the PSF stepping ends; a held focus key too, with a redraw.
    void keyReleased();
    // The focus slider moved to `position`: the focus from the slider's reference; the PSF is
    // stale, and shown while its stepping runs, else the window redrawn.
    void sliderMoved(int position);
    // A key released on the slider, which stands at `position`: both held keys end, and the
    // slider's change follows.
    void sliderKeyReleased(int position);
    // The image-surface button of `item` clicked: the settings' choice, the model's surface,
    // the rays stale; the keyboard to the slider.
    void chooseTarget(int item);
    // "Auflösung hoch": twice the zones, the full recomputation, the rays stale.
    void setResolution(bool high);
    // The focus steppers' new step: the current focus becomes the slider's reference, the
    // slider goes back to its middle and the window is redrawn.
    void resetFocusReference();

    // The export's picture: requested before the window draws it, done however its drawing ends.
    void requestPicture();
    void pictureDone() noexcept;

private:
    Session& s_;
};

} // namespace kv
