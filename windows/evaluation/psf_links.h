#pragma once
// What the PSF window needs from the other windows: the spot window's stored rays, picked field
// angle and the PSF grid it keeps, showing the spot window and resetting its focus slider, holding the main and
// spot windows while the PSF is computed, the settings' contrast bar, and the main window's
// caption and icon for the window's picture.
#include "engine/evaluation/psf.h"
#include "engine/evaluation/spot_rays.h"

#include <QImage>
#include <QString>

namespace kv {

class PsfLinks {
public:
    virtual ~PsfLinks() = default;

    // The spot window's stored rays; the computation tells whether they fit the current grid.
    virtual const SpotStrahlen& spotRays() = 0;
    // The field angle of the point those rays were traced for, degrees.
    virtual double pickedFieldAngle() = 0;
    // The PSF grid, kept by the spot window beside its rays for as long as the program runs.
    virtual PSFRaster& psfGrid() = 0;
    // Shows the spot window and brings it to the front; `activate` also gives it the keyboard.
    virtual void showSpotWindow(bool activate) = 0;
    // The spot window's focus slider back to its middle, where the focus is its reference.
    virtual void resetSpotFocusSlider() = 0;

    // While the PSF is computed: the main window's six menus disabled and the drawing of the
    // main and spot windows held; released afterwards, however the computation ended.
    virtual void holdOthers() = 0;
    virtual void releaseOthers() noexcept = 0;

    // The settings dialog's contrast bar.
    virtual int contrastBar() = 0;
    virtual void setContrastBar(int position) = 0;

    // The main window's caption and icon.
    virtual QString mainCaption() = 0;
    virtual QImage mainIcon() = 0;
};

} // namespace kv
