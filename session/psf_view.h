#pragma once
// The PSF window as the session sees it.
namespace kv {

class PsfView {
public:
    virtual ~PsfView() = default;

    // Shows the window and brings it to the front; its activation computes a stale PSF.
    virtual void showAndActivate() {}
    // A shown window is painted again, which says that its PSF is stale.
    virtual void stalePaint() {}
};

} // namespace kv
