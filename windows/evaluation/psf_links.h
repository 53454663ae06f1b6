#pragma once
// What the PSF window needs from the other windows: showing the spot window and resetting its
// focus slider, holding the main and spot windows while the PSF is computed, the settings'
// contrast bar, and the main window's caption and icon for the window's picture.
#include <QImage>
#include <QString>

namespace kv {

class PsfLinks {
public:
    virtual ~PsfLinks() = default;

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
