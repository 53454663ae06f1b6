#pragma once
// The glass catalogue, read once at start-up, and its commands: the entries the user adds and
// changes, which only an OK in the catalogue's own mode writes to the file, and the glass an
// OK hands to whoever opened the catalogue.
#include "engine/files/glass_catalog.h"

#include <optional>
#include <string>

namespace kv {

class Session;

class CatalogueCommands {
public:
    // Who opened the catalogue, and so what its OK serves.
    enum class Errand {
        None,    // nobody: OK does nothing
        Editing, // "Glaskatalog": the file
        Editor,  // "Auswahl Medium ...": the editor's current row
        Slot,    // an assistant's glass button: its glass slot
    };
    // What the window does after OK.
    enum class OkResult {
        StaysOpen,     // there was no errand
        NoGlassChosen, // the one who asked is there, and no glass has been chosen
        Closes,        // the file written when it had to be, the glass handed to the editor,
                       // or the one who asked gone
        SlotFilled,    // the glass is in the slot, which the assistant that asked shows
    };

    explicit CatalogueCommands(Session& session) : s_(session) {}

    // The entries with the edits of this run.
    const GlasKatalog& katalog() const { return katalog_; }
    // The file found at start-up; empty when there was none.
    const std::string& datei() const { return datei_; }

    // Start-up: the catalogue file found in `folder` or else in StartVerz, read whole. False when
    // there is none: the catalogue then stays empty for the run, as it does when reading fails.
    bool read(const std::string& folder);
    // "Glaskatalog".
    void openForEditing();
    // "Übernehmen": the entry built from the fields, added at its sorted place (`neu`), else in
    // place of entry `index`. Returns where it stands.
    int changeEntry(KatalogEintrag eintrag, bool neu, int index);
    // OK for `errand` (`slot` for an assistant's), with the entry last chosen, if any. In the
    // catalogue's own mode the file is written when the entries changed since it was read or
    // last written; the editor gets the glass while it is shown, an assistant's slot while
    // SynthModus holds.
    OkResult ok(Errand errand, int slot, const std::optional<GlasEintrag>& chosen);
    // Cancel: in the catalogue's own mode the entries as last read or written. Returns whether
    // it put them back.
    bool cancel(Errand errand);

private:
    void write();

    Session& s_;
    GlasKatalog katalog_;
    GlasKatalog gelesen_; // as last read or written
    std::string datei_;
    bool vollstaendigGelesen_ = false; // the start-up read found the file and read it whole
};

} // namespace kv
