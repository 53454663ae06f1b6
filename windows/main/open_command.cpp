#include "windows/main/open_command.h"

#include "engine/base/errors.h"

namespace kv {

namespace {

// What an open changes before and during Start.
class OpenState {
public:
    OpenState(Model& m, QWidget& mainWindow, Dialogs& dialogs, SettingsCommands& settings)
        : m_(m), window_(mainWindow), dialogs_(dialogs), settings_(settings), model_(std::make_unique<Model>(m)),
          caption_(mainWindow.windowTitle()), applicationTitle_(dialogs.applicationTitle()),
          sysMass_(settings.einstellungen().SysMassEdit), spider_(settings.einstellungen().SpiderEdit),
          zoneDir_(settings.einstellungen().ZoneDirGroup)
    {
    }

    void restore()
    {
        window_.setWindowTitle(caption_);
        dialogs_.setApplicationTitle(applicationTitle_);
        // The settings come back as they were, without an edit; then the model, with the flags.
        settings_.writeSilently(&Einstellungen::SysMassEdit, sysMass_);
        settings_.writeSilently(&Einstellungen::SpiderEdit, spider_);
        settings_.writeSilently(&Einstellungen::ZoneDirGroup, zoneDir_);
        m_ = *model_;
    }

private:
    Model& m_;
    QWidget& window_;
    Dialogs& dialogs_;
    SettingsCommands& settings_;
    std::unique_ptr<Model> model_;
    QString caption_, applicationTitle_;
    std::string sysMass_, spider_;
    int zoneDir_;
};

} // namespace

void OeffneSystem(Model& m, QWidget& mainWindow, Dialogs& dialogs, SettingsCommands& settings,
                  const std::string& file, const std::function<void()>& read)
{
    OpenState before(m, mainWindow, dialogs, settings);
    m.DateiName = file;
    try {
        read();
    } catch (const MathError& e) {
        before.restore();
        throw FileFormatError(file + ": the system cannot be computed (" + e.what() + ")");
    } catch (...) {
        before.restore();
        throw;
    }
}

} // namespace kv
