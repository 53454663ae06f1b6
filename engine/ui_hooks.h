#pragma once
// Effects on windows that an engine operation causes at a given step. The windows implement
// the ones they need; every hook does nothing by default, so tests and headless callers pass
// a plain UiHooks.
#include "engine/model.h"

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

    // System-file writer: the layout scale typed into the settings dialog's SysMassEdit, parsed
    // with the user's locale; without a settings dialog the model's own GrafMass.
    virtual double sysMass(const Model& m) { return m.GrafMass; }
};

} // namespace kv
