#include "session/session_hooks.h"

#include "engine/start.h"
#include "session/session.h"

namespace kv {

void SessionHooks::placeCornerBoxes()
{
    s_.views().main->placeCornerBoxes();
}

void SessionHooks::resetValueChange()
{
    s_.views().main->resetValueChange();
}

void SessionHooks::setSysMassText(const std::string& text)
{
    s_.settings().change(&Einstellungen::SysMassEdit, text);
}

void SessionHooks::markWavelengthDeviation(int row, int farbe, double lambda)
{
    s_.editor().markWavelengthDeviation(row, farbe, lambda);
}

void SessionHooks::setCaption(const std::string& caption)
{
    s_.setCaption(caption);
}

void SessionHooks::runStart(Model& m)
{
    Start(m, s_.settingsSource(), *this);
}

void SessionHooks::setSpiderText(const std::string& text)
{
    s_.settings().change(&Einstellungen::SpiderEdit, text);
}

void SessionHooks::reloadEditorBuffers()
{
    s_.editor().reload();
}

void SessionHooks::invalidateMainWindow()
{
    s_.views().main->invalidateMainWindow();
}

int SessionHooks::clientHeight()
{
    return s_.views().main->clientHeight();
}

char SessionHooks::decimalSeparator()
{
    return s_.environment().decimalSeparator();
}

void SessionHooks::setSystemCaptions(const std::string& titel, const std::string& autor)
{
    s_.views().main->setSystemCaptions(titel, autor);
}

void SessionHooks::setStatusTexts(const StatusTexts& texts)
{
    s_.views().main->setStatusTexts(texts);
}

void SessionHooks::setDiamStatColour(int psfFarbNr)
{
    s_.views().main->setDiamStatColour(psfFarbNr);
}

void SessionHooks::showWorkingState(bool normiert)
{
    s_.views().main->showWorkingState(normiert);
}

} // namespace kv
