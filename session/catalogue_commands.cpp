#include "session/catalogue_commands.h"

#include "engine/base/errors.h"
#include "engine/editing/glass_choice.h"
#include "session/session.h"

#include <utility>

namespace kv {

bool CatalogueCommands::read(const std::string& folder)
{
    datei_ = FindeKatalog(folder, s_.model().StartVerz);
    if (datei_.empty()) return false;
    katalog_ = LadeKatalog(datei_);
    gelesen_ = katalog_;
    vollstaendigGelesen_ = true;
    return true;
}

void CatalogueCommands::openForEditing()
{
    s_.views().catalogue->openForEditing();
}

int CatalogueCommands::changeEntry(KatalogEintrag eintrag, bool neu, int index)
{
    return neu ? katalog_.einfuegen(std::move(eintrag)) : katalog_.ersetzen(index, std::move(eintrag));
}

CatalogueCommands::OkResult CatalogueCommands::ok(Errand errand, int slot, const std::optional<GlasEintrag>& chosen)
{
    switch (errand) {
    case Errand::None: return OkResult::StaysOpen;
    case Errand::Editing:
        if (!(katalog_ == gelesen_)) write();
        return OkResult::Closes;
    case Errand::Editor:
        if (!s_.views().editor->isOpen()) return OkResult::Closes;
        if (!chosen) return OkResult::NoGlassChosen;
        s_.editor().takeGlass(*chosen);
        return OkResult::Closes;
    case Errand::Slot:
        if (!s_.model().SynthModus) return OkResult::Closes;
        if (!chosen) return OkResult::NoGlassChosen;
        GlasInSlot(*chosen, s_.model(), slot);
        return OkResult::SlotFilled;
    }
    return OkResult::StaysOpen;
}

void CatalogueCommands::write()
{
    if (datei_.empty()) throw FileError("Couldn't find Glasdaten.txt.");
    if (!vollstaendigGelesen_)
        throw FileError("Glasdaten.txt was not read at start-up; it is not written, so that it keeps its glasses.");
    SpeichereKatalog(datei_, katalog_, s_.environment().today());
    gelesen_ = katalog_;
}

bool CatalogueCommands::cancel(Errand errand)
{
    if (errand != Errand::Editing || katalog_ == gelesen_) return false;
    katalog_ = gelesen_;
    return true;
}

} // namespace kv
