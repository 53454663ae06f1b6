#include "windows/main/psf_window_links.h"

#include "windows/evaluation/spot_window.h"
#include "windows/main/main_window.h"

#include <QIcon>
#include <QMenu>

namespace kv {

void PsfWindowLinks::showSpotWindow(bool activate)
{
    QWidget& spot = *w_.SpotForm;
    if (activate) {
        showWindow(spot);
        return;
    }
    // Shown without taking the keyboard from the window that has it.
    const bool ohne = spot.testAttribute(Qt::WA_ShowWithoutActivating);
    spot.setAttribute(Qt::WA_ShowWithoutActivating, true);
    spot.show();
    spot.raise();
    spot.setAttribute(Qt::WA_ShowWithoutActivating, ohne);
}

void PsfWindowLinks::resetSpotFocusSlider()
{
    w_.SpotForm->resetFocusSlider();
}

void PsfWindowLinks::holdOthers()
{
    const forms::MainForm& f = w_.Kestrovalin->controls();
    for (QMenu* menu : {f.Datei1, f.Bearbeiten1, f.Berechnen1, f.Optionen1, f.Synthese1, f.Hilfe1}) {
        QAction* a = menu->menuAction();
        menus_.emplace_back(a, a->isEnabled());
        a->setEnabled(false);
    }
    lock_.hold(w_.Kestrovalin->client());
    lock_.hold(w_.SpotForm);
}

void PsfWindowLinks::releaseOthers() noexcept
{
    lock_.releaseAll();
    for (const auto& [menu, enabled] : menus_)
        if (menu) menu->setEnabled(enabled);
    menus_.clear();
}

int PsfWindowLinks::contrastBar()
{
    return settings_.einstellungen().ContrBar;
}

void PsfWindowLinks::setContrastBar(int position)
{
    settings_.change(&Einstellungen::ContrBar, position);
}

QString PsfWindowLinks::mainCaption()
{
    return w_.Kestrovalin->windowTitle();
}

QImage PsfWindowLinks::mainIcon()
{
    return w_.Kestrovalin->windowIcon().pixmap(32, 32).toImage();
}

} // namespace kv
