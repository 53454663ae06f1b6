#pragma once
// The system file ("*.opt"): a line-oriented Windows-1252 text with CR LF line ends and '.' as
// decimal separator, holding the system parameters, the surface rows 0..AnzFl, the
// corrector-plate and free-surface rows and the description text.
#include "engine/model/model.h"
#include "engine/model/settings_source.h"
#include "engine/model/ui_hooks.h"

#include <string_view>

namespace kv {

// Reads the file DateiName into the model, then has the windows follow (layout scale and vane
// count in the settings, deviation marks and reload of the editor, caption, Start, repaint) and
// sets SystemGeaendert. The whole file is read and checked first: a file that cannot be read
// raises FileError, one that is not a valid system file FileFormatError naming the line and the
// fault; either way the model is left exactly as it was and no hook is called.
void LadeDatei(Model& m, UiHooks& ui);

// LadeDatei on a file's content already in memory; DateiName still names it in the messages
// and the caption.
void LadeText(Model& m, UiHooks& ui, std::string_view bytes);

// Recounts the corrector-plate and free-surface rows, stores the first surface of the tilt group
// in Winkel[0] and takes GrafMass from the settings' SysMassEdit, then writes the file DateiName.
// The file is written under a temporary name in the same folder and renamed over the old one; a
// failure raises FileError and leaves an old file as it was.
void Speichern(Model& m, SettingsSource& settings);

} // namespace kv
