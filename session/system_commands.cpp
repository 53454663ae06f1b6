#include "session/system_commands.h"

#include "engine/base/errors.h"
#include "engine/files/system_file.h"
#include "engine/initialize.h"
#include "engine/optics/paraxial.h"
#include "session/session.h"

#include <memory>

namespace kv {

namespace {

// A system file holds at most 99 surfaces; the row after the last one is the image row. The
// pictures take no larger system either.
constexpr int kSavableSurfaces = 99;

// What an open changes before and during Start.
class OpenState {
public:
    explicit OpenState(Session& s)
        : s_(s), model_(std::make_unique<Model>(s.model())), caption_(s.caption()),
          sysMass_(s.einstellungen().SysMassEdit), spider_(s.einstellungen().SpiderEdit),
          zoneDir_(s.einstellungen().ZoneDirGroup)
    {
    }

    void restore()
    {
        s_.setCaption(caption_);
        // The settings come back as they were, without an edit; then the model, with its flags.
        SettingsCommands& settings = s_.settings();
        settings.writeSilently(&Einstellungen::SysMassEdit, sysMass_);
        settings.writeSilently(&Einstellungen::SpiderEdit, spider_);
        settings.writeSilently(&Einstellungen::ZoneDirGroup, zoneDir_);
        s_.model() = *model_;
    }

private:
    Session& s_;
    std::unique_ptr<Model> model_;
    std::string caption_, sysMass_, spider_;
    int zoneDir_;
};

} // namespace

void SystemCommands::startUp(const std::string& folder)
{
    Model& m = s_.model();
    m.StartVerz = folder;
    Initialize(m, s_.hooks());
}

void SystemCommands::newSystem()
{
    Model& m = s_.model();
    Initialize(m, s_.hooks());
    s_.start();
    s_.editor().reload();
    s_.views().editor->bringToFront();
    m.SystemGeaendert = true;
    s_.views().main->invalidateMainWindow();
}

void SystemCommands::openSystem(const std::string& file)
{
    Model& m = s_.model();
    OpenState before(s_);
    m.DateiName = file;
    try {
        LadeDatei(m, s_.hooks());
        RechneParaxial(m);
    } catch (const MathError& e) {
        before.restore();
        throw FileFormatError(file + ": the system cannot be computed (" + e.what() + ")");
    } catch (...) {
        before.restore();
        throw;
    }
}

std::optional<std::string> SystemCommands::saveRefusal() const
{
    const int n = s_.model().AnzFl;
    if (n <= kSavableSurfaces) return std::nullopt;
    return "Das System hat " + std::to_string(n) + " Flächen und wird nicht gespeichert: eine Systemdatei fasst " +
           "höchstens " + std::to_string(kSavableSurfaces) + " Flächen.";
}

std::optional<std::string> SystemCommands::exportRefusal() const
{
    const int n = s_.model().AnzFl;
    if (n <= kSavableSurfaces) return std::nullopt;
    return "Das System hat " + std::to_string(n) + " Flächen: Grafiken werden nur von Systemen mit höchstens " +
           std::to_string(kSavableSurfaces) + " Flächen exportiert oder gedruckt.";
}

void SystemCommands::saveSystem(const std::string& file)
{
    Model& m = s_.model();
    m.DateiName = file;
    Speichern(m, s_.settingsSource());
}

} // namespace kv
