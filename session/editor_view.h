#pragma once
// The system-data editor as the session sees it.
namespace kv {

class EditorView {
public:
    virtual ~EditorView() = default;

    // The editor's buffers reloaded from the model; a shown editor shows the reloaded system.
    virtual void reloadBuffers() {}
    // An "n/L" glass of row `row` has its own wavelength `lambda` (µm) for colour `farbe`
    // (1 red, 2 blue, 3 green): the row keeps it and the colour's wavelength field turns red.
    virtual void markWavelengthDeviation(int /*row*/, int /*farbe*/, double /*lambda*/) {}
    // Shows the editor and brings it to the front.
    virtual void show() {}
};

} // namespace kv
