#include "windows/main/assistant_links.h"

#include "windows/editors/schott_window.h"
#include "platform/typed_number.h"
#include "windows/synthesis/assistant_window.h"

namespace kv {

QString AssistantLinks::systemScaleText()
{
    return QString::fromStdString(s_.einstellungen().SysMassEdit);
}

void AssistantLinks::setSystemScaleText(const QString& text)
{
    s_.settings().change(&Einstellungen::SysMassEdit, text.toStdString());
}

void AssistantLinks::pruefe(const Model& m, const QString& systemScaleText)
{
    PruefEinstellungen settings(s_.settingsSource());
    settings.setzeZahl(&Einstellungen::SysMassEdit, parseTyped(systemScaleText));
    s_.views().probe->pruefe(m, settings, Systemprobe::Art::NachStart);
}

void AssistantLinks::runStart()
{
    s_.start();
}

void AssistantLinks::invalidateMainWindow()
{
    s_.views().main->invalidateMainWindow();
}

void AssistantLinks::showGlassCatalogue()
{
    // The catalogue's OK fills the slot and repaints the open assistant, which shows the glass.
    QWidget* opener = nullptr;
    for (AssistantWindow* a : w_.assistants())
        if (a->isOpen()) opener = a;
    w_.SchottForm->chooseForSlot(s_.model().SynthGlasNr, opener);
}

} // namespace kv
