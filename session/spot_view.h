#pragma once
// The spot-diagram window as the session sees it.
#include "engine/evaluation/spot.h"

namespace kv {

class SpotView {
public:
    virtual ~SpotView() = default;

    // The window is drawn anew at its next paint.
    virtual void invalidate() {}
    // The focus slider back to its middle; its change sets the focus to the slider's reference.
    virtual void resetFocusSlider() {}
    // The window is painted again as it stands.
    virtual void repaint() {}
    // The keyboard focus to the focus slider.
    virtual void focusSlider() {}
    // The image-surface button of `item` (0 "beste Kugel", 1 "beste Ebene", 2 "senkrechte
    // Ebene") checked, without its click.
    virtual void showTarget(int /*item*/) {}
    // Shows the window and brings it to the front; `withKeyboard` also gives it the keyboard.
    virtual void bringToFront(bool /*withKeyboard*/) {}
    // While the PSF is computed: the window's drawing held; released afterwards.
    virtual void holdDrawing() {}
    virtual void releaseDrawing() noexcept {}
    // The system's beep that ends a spot computation.
    virtual void beep() {}

    // A spot computation starts: what it draws as it goes lands on the window.
    virtual SpotZeichnung& computationDrawing() { return keineZeichnung_; }
    // The computation ended; `finished` when it ran to its end, and then the slider stands at
    // its middle, without its change: the fitted focus is the slider's new reference.
    virtual void computationEnded(bool /*finished*/) {}

private:
    SpotZeichnung keineZeichnung_;
};

} // namespace kv
