#pragma once
// The open command as a whole: a file that the reader takes but whose system Start cannot
// compute leaves nothing behind.
#include "engine/model/model.h"
#include "platform/dialogs.h"
#include "session/settings_commands.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace kv {

// Sets DateiName to `file` and runs `read` (the reader, Start and what follows them). When it
// fails, everything the open changes is put back before the error goes on: the model with its
// file name, the main window's caption and the application title, the settings' layout scale,
// vane count and zone direction. A system that cannot be computed is reported as a fault of the
// file: FileFormatError with the file's name and the computation's message.
void OeffneSystem(Model& m, QWidget& mainWindow, Dialogs& dialogs, SettingsCommands& settings,
                  const std::string& file, const std::function<void()>& read);

} // namespace kv
