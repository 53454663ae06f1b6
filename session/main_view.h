#pragma once
// The main window as the session sees it, beside the engine's window effects (UiHooks).
#include <string>

namespace kv {

class MainView {
public:
    virtual ~MainView() = default;

    // The PSF colour buttons: the button of the PSF colour (1 red, 2 blue, 3 green) in its
    // colour, the others black.
    virtual void showPsfColour(int /*psfFarbNr*/) {}
    // The design-mode button: the lock glyph and its hint while the focal length is fixed.
    virtual void showDesignMode(bool /*normiert*/) {}

    // The window's caption, which the other windows' pictures carry.
    virtual std::string caption() { return {}; }
    // The first full recomputation has brought the window into its working state: its data
    // boxes are shown.
    virtual bool showsSystem() { return true; }
    // While the PSF is computed: the window's six menus disabled and its drawing held; then
    // released, however the computation ended, each menu as it was before.
    virtual void holdForComputation() {}
    virtual void releaseAfterComputation() noexcept {}
};

} // namespace kv
