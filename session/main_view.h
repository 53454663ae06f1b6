#pragma once
// The main window as the session sees it, beside the engine's window effects (UiHooks).
namespace kv {

class MainView {
public:
    virtual ~MainView() = default;

    // The PSF colour buttons: the button of the PSF colour (1 red, 2 blue, 3 green) in its
    // colour, the others black.
    virtual void showPsfColour(int /*psfFarbNr*/) {}
    // The design-mode button: the lock glyph and its hint while the focal length is fixed.
    virtual void showDesignMode(bool /*normiert*/) {}
};

} // namespace kv
