#include "windows/main/assistant_links.h"

#include "windows/editors/schott_window.h"
#include "engine/start.h"
#include "windows/main/main_window.h"
#include "windows/main/options_dialog.h"
#include "platform/typed_number.h"
#include "windows/synthesis/assistant_window.h"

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

void AssistantLinks::pruefe(const Model& m, const QString& systemScaleText)
{
    PruefEinstellungen settings(*w_.Options);
    settings.systemScaleWert = parseTyped(systemScaleText);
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
    for (AssistantWindow* a : w_.assistants())
        if (a->isOpen()) opener = a;
    w_.SchottForm->chooseForSlot(m_.SynthGlasNr, opener);
}

} // namespace kv
