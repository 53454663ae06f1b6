#include "windows/main/open_command.h"

#include "engine/base/errors.h"

#include <QLineEdit>

namespace kv {

namespace {

// What an open changes before and during Start.
class OpenState {
public:
    OpenState(Model& m, QWidget& mainWindow, Dialogs& dialogs, OptionsDialog& options)
        : m_(m), window_(mainWindow), dialogs_(dialogs), options_(options), model_(std::make_unique<Model>(m)),
          caption_(mainWindow.windowTitle()), applicationTitle_(dialogs.applicationTitle()),
          sysMass_(options.controls().SysMassEdit->text()), spider_(options.controls().SpiderEdit->text()),
          zoneDir_(options.zoneDirItem())
    {
    }

    void restore()
    {
        window_.setWindowTitle(caption_);
        dialogs_.setApplicationTitle(applicationTitle_);
        options_.controls().SysMassEdit->setText(sysMass_);
        options_.controls().SpiderEdit->setText(spider_);
        options_.setZoneDirItem(zoneDir_);
        // Last, so that no handler of the fields leaves a trace in the model.
        m_ = *model_;
    }

private:
    Model& m_;
    QWidget& window_;
    Dialogs& dialogs_;
    OptionsDialog& options_;
    std::unique_ptr<Model> model_;
    QString caption_, applicationTitle_, sysMass_, spider_;
    int zoneDir_;
};

} // namespace

void OeffneSystem(Model& m, QWidget& mainWindow, Dialogs& dialogs, OptionsDialog& options, const std::string& file,
                  const std::function<void()>& read)
{
    OpenState before(m, mainWindow, dialogs, options);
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
