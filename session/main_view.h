#pragma once
// The main window as the session sees it: the window effects of the engine's operations that
// land there, its caption, the tool bar's colour and design-mode buttons, and the selection and
// tolerance boxes.
#include "engine/layout/selection_box_texts.h"
#include "engine/model/ui_hooks.h"

#include <string>

namespace kv {

class MainView {
public:
    virtual ~MainView() = default;

    // The effects of Initialize and Start (UiHooks names them).
    virtual void placeCornerBoxes() {}
    virtual void resetValueChange() {}
    virtual void invalidateMainWindow() {}
    virtual int clientHeight() { return 0; }
    virtual void setSystemCaptions(const std::string& /*titel*/, const std::string& /*autor*/) {}
    virtual void setStatusTexts(const UiHooks::StatusTexts& /*texts*/) {}
    virtual void setDiamStatColour(int /*psfFarbNr*/) {}
    virtual void showWorkingState(bool /*normiert*/) {}

    // The window's caption and the application title, which message boxes carry.
    virtual void showCaption(const std::string& /*caption*/) {}
    // The PSF colour buttons: the button of the PSF colour (1 red, 2 blue, 3 green) in its
    // colour, the others black.
    virtual void showPsfColour(int /*psfFarbNr*/) {}
    // The design-mode button: the lock glyph and its hint while the focal length is fixed.
    virtual void showDesignMode(bool /*normiert*/) {}

    // The first full recomputation has brought the window into its working state: its data
    // boxes are shown.
    virtual bool showsSystem() { return true; }
    // While the PSF is computed: the window's six menus disabled and its drawing held; then
    // released, however the computation ended, each menu as it was before.
    virtual void holdForComputation() {}
    virtual void releaseAfterComputation() noexcept {}

    // The selection box's two fields and their font colour.
    virtual void showSelection(const AuswahlTexte& /*texte*/) {}
    // The selection box's arrows, shown while something is selected; the value arrows back at 0.
    virtual void showSelectionArrows(bool /*shown*/) {}
    // The selection the tolerance box's values apply to: a group or a surface, and its number.
    virtual void showToleranceTarget(bool /*gruppe*/, int /*nummer*/) {}
};

} // namespace kv
