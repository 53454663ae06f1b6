#pragma once
// The commands on the system as a whole: the start-up's default system, "Neu", "Öffnen" with its
// undo, "Speichern", and the size a system's files and pictures are limited to.
#include <optional>
#include <string>

namespace kv {

class Session;

class SystemCommands {
public:
    explicit SystemCommands(Session& session) : s_(session) {}

    // The main window's creation: the folder the program started in, then the default system
    // with its paraxial computation (Initialize).
    void startUp(const std::string& folder);
    // "Neu": the default system, recomputed and loaded into the editor, which is shown; the
    // system is marked changed and the main window repainted.
    void newSystem();
    // "Öffnen" with the chosen file: the reader, its Start and the paraxial computation. When
    // any of them fails, everything the open changed is put back before the error goes on: the
    // caption, the settings' layout scale, vane count and zone direction (silently), and the
    // model with its file name and flags. A system that cannot be computed is reported as a
    // fault of the file: FileFormatError with the file's name and the computation's message.
    void openSystem(const std::string& file);
    // "Speichern", before its dialog: why the system is not saved, when it is not.
    std::optional<std::string> saveRefusal() const;
    // "Speichern" with the chosen file.
    void saveSystem(const std::string& file);
    // "Export" and "Drucken": why the system's pictures are not taken, when they are not.
    std::optional<std::string> exportRefusal() const;

private:
    Session& s_;
};

} // namespace kv
