#pragma once
// The PSF window as the session sees it, beside its side of the PSF computation (PSFAnzeige).
#include "engine/evaluation/psf.h"

namespace kv {

class PsfView : public PSFAnzeige {
public:
    // Shows the window and brings it to the front; its activation computes a stale PSF, also
    // when the window was the active one already.
    virtual void showAndActivate() {}
    // Shows the window and brings it to the front with the keyboard.
    virtual void bringToFront() {}
    // A shown window is painted again, which says that its PSF is stale.
    virtual void stalePaint() {}
};

} // namespace kv
