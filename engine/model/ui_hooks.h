#pragma once
// Effects on windows that an engine operation causes at a given step. The windows implement
// the ones they need; every hook does nothing by default, so tests and headless callers pass
// a plain UiHooks.
#include "engine/model/model.h"

#include <string>

namespace kv {

class UiHooks {
public:
    virtual ~UiHooks() = default;

    // Initialize: places the system and status boxes in the bottom-right corner of the main
    // window's client area and the mouse box in its top-right corner.
    virtual void placeCornerBoxes() {}
    // Initialize: sets the selection box's up-down control to position 0.
    virtual void resetValueChange() {}

    // System-file reader, in the order it calls them.
    // The settings dialog's SysMassEdit receives the file's layout scale.
    virtual void setSysMassText(const std::string& /*text*/) {}
    // Row `row` holds an "n/L" glass whose reference wavelength `lambda` (µm) of colour `farbe`
    // (1 red, 2 blue, 3 green) differs from the system's: the editor colours that wavelength
    // field red and keeps `lambda` in its wavelength buffer of the row.
    virtual void markWavelengthDeviation(int /*row*/, int /*farbe*/, double /*lambda*/) {}
    // The main window's caption and the application title ("Kestrovalin - " and the file's
    // name as DateiName spells it, without folder and extension).
    virtual void setCaption(const std::string& /*caption*/) {}
    // The full recomputation Start on the loaded system.
    virtual void runStart(Model& /*m*/) {}
    // The settings dialog's SpiderEdit receives the number of spider vanes.
    virtual void setSpiderText(const std::string& /*text*/) {}
    // The system-data editor reloads its buffers from the model (DataToBuf).
    virtual void reloadEditorBuffers() {}
    // The main window is invalidated; its repaint recomputes and redraws the system.
    virtual void invalidateMainWindow() {}
    // The system's default beep (the end of a spot computation).
    virtual void beep() {}

    // Full recomputation, in the order it calls them.
    // The client height of the main window, which places the layout origin.
    virtual int clientHeight() { return 0; }
    // The decimal separator of the user's locale, for the status texts.
    virtual char decimalSeparator() { return '.'; }
    // The captions of the system data box: title and author.
    virtual void setSystemCaptions(const std::string& /*titel*/, const std::string& /*autor*/) {}
    // The status box's fields: layout scale, step factor, spot scale, PSF order, PSF diameter,
    // focus step, already formatted.
    struct StatusTexts {
        std::string zoom, changeStep, mass, ord, diam, focStep;
    };
    virtual void setStatusTexts(const StatusTexts& /*texts*/) {}
    // The PSF diameter field takes the colour of the PSF colour (1 red, 2 blue, 3 green).
    virtual void setDiamStatColour(int /*psfFarbNr*/) {}
    // The main window enters its working state: the four data boxes, the tool bar buttons and
    // the menus "Berechnen" and "Optionen"; the design-mode button shows the lock glyph while
    // the design mode is on.
    virtual void showWorkingState(bool /*normiert*/) {}
};

} // namespace kv
