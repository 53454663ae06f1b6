#pragma once
// The spot-diagram window as the session sees it.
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
};

} // namespace kv
