#pragma once
// The system file ("*.opt"): a line-oriented Windows-1252 text with CR LF line ends and '.' as
// decimal separator, holding the system parameters, the surface rows 0..AnzFl, the
// corrector-plate and free-surface rows and the description text.
#include "engine/model/model.h"
#include "engine/model/settings_source.h"
#include "engine/model/ui_hooks.h"

#include <string>
#include <string_view>

namespace kv {

// Reads the file DateiName into the model, then has the windows follow (layout scale and vane
// count in the settings, deviation marks and reload of the editor, caption, Start, repaint) and
// sets SystemGeaendert. The whole file is read and checked first: a file that cannot be read
// raises FileError, one that is not a valid system file or holds a value nothing can be
// computed with (a zero f-number, wavelength, radius, layout scale or index, or an index too
// small to be written) FileFormatError naming the line and the fault; either way the model is
// left exactly as it was and no hook is called. A failure of Start itself comes after the model
// has been replaced; the open command undoes it.
void LadeDatei(Model& m, UiHooks& ui);

// LadeDatei on a file's content already in memory; DateiName still names it in the messages
// and the caption.
void LadeText(Model& m, UiHooks& ui, std::string_view bytes);

// What Speichern writes: recounts the corrector-plate and free-surface rows, stores the first
// surface of the tilt group in Winkel[0] and takes GrafMass from the settings' SysMassEdit, then
// forms the file's bytes and reads them back as the reader would. A system whose file would not
// open again (a value its field prints as 0, a formula that no longer computes) raises FileError
// naming the line and the fault.
std::string SpeicherInhalt(Model& m, SettingsSource& settings);

// Writes SpeicherInhalt into the file DateiName, or into the file a symbolic link of that name
// points to, through replaceFile: a reader sees the old file or the new one whole, and a failed
// or killed save leaves the old file as it was (a killed one perhaps a temporary file beside it,
// which the next save removes). FileError, with the system's reason, where nothing can be
// written; a write-protected file, and a file in a folder that takes no new file, are refused
// and kept.
void Speichern(Model& m, SettingsSource& settings);

} // namespace kv
