#include "mainwindow/assistant_links.h"

#include "editors/schott_window.h"
#include "engine/start.h"
#include "mainwindow/main_window.h"
#include "mainwindow/options_dialog.h"
#include "platform/typed_number.h"
#include "synthesis/assistant_window.h"

#include <QLineEdit>

namespace kv {

QString AssistantLinks::systemScaleText()
{
    return w_.Options->controls().SysMassEdit->text();
}

void AssistantLinks::setSystemScaleText(const QString& text)
{
    w_.Options->controls().SysMassEdit->setText(text);
}

namespace {

// The settings dialog's settings with another text in its scale field.
class MitSystemmassstab final : public SettingsSource {
public:
    MitSystemmassstab(OptionsDialog& dialog, const QString& text) : d_(dialog), text_(text) {}
    void setZoneDirItem(int item) override { d_.setZoneDirItem(item); }
    int spotDensPosition() override { return d_.spotDensPosition(); }
    int ordPosition() override { return d_.ordPosition(); }
    int contrPosition() override { return d_.contrPosition(); }
    int diamPosition() override { return d_.diamPosition(); }
    int massPosition() override { return d_.massPosition(); }
    int apodPosition() override { return d_.apodPosition(); }
    double zoomPercent() override { return d_.zoomPercent(); }
    double radStep() override { return d_.radStep(); }
    double distStep() override { return d_.distStep(); }
    double angleStep() override { return d_.angleStep(); }
    double bendStep() override { return d_.bendStep(); }
    double systemScale() override { return parseTyped(text_); }
    int zoneDirItem() override { return d_.zoneDirItem(); }
    bool normChecked() override { return d_.normChecked(); }

private:
    OptionsDialog& d_;
    QString text_;
};

} // namespace

void AssistantLinks::pruefe(const Model& m, const QString& systemScaleText)
{
    MitSystemmassstab settings(*w_.Options, systemScaleText);
    w_.Kestrovalin->pruefe(m, settings, Systemprobe::Art::NachStart);
}

void AssistantLinks::runStart()
{
    Start(m_, *w_.Options, *w_.Kestrovalin);
}

void AssistantLinks::invalidateMainWindow()
{
    w_.Kestrovalin->invalidateMainWindow();
}

void AssistantLinks::showGlassCatalogue()
{
    // The catalogue's OK fills the slot and repaints the open assistant, which shows the glass.
    QWidget* opener = nullptr;
    // No break is needed: openAssistant closes the other assistants before it opens one. With none
    // open, opener stays null.
    for (AssistantWindow* a : w_.assistants())
        if (a->isOpen()) opener = a;
    w_.SchottForm->chooseForSlot(m_.SynthGlasNr, opener);
}

} // namespace kv
