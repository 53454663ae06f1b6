#pragma once
// What the design assistants need of the other windows: the settings dialog's scale field, the
// check of a design, the full recomputation, the main window's repaint and the glass catalogue.
#include "engine/model/model.h"

#include <QString>

namespace kv {

class AssistantServices {
public:
    virtual ~AssistantServices() = default;

    // The settings dialog's scale field SysMassEdit; a write counts as an edit of the settings.
    virtual QString systemScaleText() = 0;
    virtual void setSystemScaleText(const QString& text) = 0;
    // Raises the first failure of the system `m` that an OK is about to write, with
    // `systemScaleText` in the scale field: its full recomputation, its paint and its save.
    // Nothing is written.
    virtual void pruefe(const Model& m, const QString& systemScaleText) = 0;
    // The full recomputation with the settings dialog's values and the main window's hooks.
    virtual void runStart() = 0;
    virtual void invalidateMainWindow() = 0;
    // Shows the glass catalogue; the caller has set SynthGlasNr and SynthModus.
    virtual void showGlassCatalogue() = 0;
};

} // namespace kv
