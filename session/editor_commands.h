#pragma once
// The system-data editor's buffers and its commands. The buffers are loaded from the model at
// each show of the editor and by the commands that replace the system, edited row by row
// through the editor's fields, and committed to the model only by OK, all or nothing. Every
// command takes the fields as they stand and has the editor show what it leaves in them.
#include "engine/editing/editor_buffers.h"
#include "engine/editing/editor_fields.h"
#include "engine/editing/focal_length_update.h"
#include "engine/files/glass_catalog.h"

namespace kv {

class Session;

class EditorCommands {
public:
    explicit EditorCommands(Session& session) : s_(session) {}

    const EditorPuffer& puffer() const { return p_; }

    // The editor's creation: it first shows tab 1.
    void create();
    // Each show of the editor: the buffers loaded from the model, the rows' wavelengths the
    // system's except where an "n/L" glass keeps its own, and the remembered tab shown (the
    // last row when the tab lies beyond it).
    void shown();
    // The buffers reloaded from the model (the loader, "Neu", "Normieren"); a shown editor shows
    // the reloaded system at once.
    void reload();
    // An "n/L" glass of row `row` has its own wavelength `lambda` (µm) for colour `farbe` (1 red,
    // 2 blue, 3 green): the row keeps it, and the colour's wavelength field turns red and shows
    // it while the row is shown.
    void markWavelengthDeviation(int row, int farbe, double lambda);

    // A change to tab `tab`: `f` is stored into the row left, and `tab`'s row shown. A store
    // that fails changes nothing.
    void changeTab(EditorFelder f, int tab);
    // The surface kind `f.SurfKind` chosen for row `tab`; the entrance row keeps showing its
    // kind.
    void chooseSurfaceKind(EditorFelder f, int tab);
    // "einfügen" and "löschen" at row `tab`.
    void insert(EditorFelder f, int tab);
    void remove(EditorFelder f, int tab);
    // "Aktualisieren": the focal-length update, and how it ended.
    Aktualisierung update(EditorFelder f);
    // "Auswahl Medium ...": `f` is stored into row `tab`, then the glass catalogue opens for
    // the editor.
    void chooseGlass(EditorFelder f, int tab);
    // The glass chosen in the catalogue: into the current row, its fields and the wavelength
    // fields' colours. Nothing changes when its indices cannot be formed.
    void takeGlass(const GlasEintrag& glas);
    // "Beschreibung": the description window, whose memo is the edited description.
    void showDescription();

    // OK: the fields `getippt` and the description into the buffers, the focal-length update
    // (twice with `zweimal`, "Akt. möglich"), the buffers into the model, then Start. All of it
    // runs on copies first, and the system it gives must compute, paint and save: when any of
    // it fails, nothing is committed and the field to blame is named. After the commit the
    // description window is hidden and the main window invalidated. Returns how the last
    // update ended.
    Aktualisierung ok(const EditorFelder& getippt, bool zweimal);
    // Cancel: the buffers reloaded from the model, the description window hidden.
    void cancel();

private:
    bool normiert() const;
    char separator() const;
    // The buffers and the description window's memo from the model.
    void load();

    Session& s_;
    EditorPuffer p_;
};

} // namespace kv
