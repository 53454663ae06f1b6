#include "session/editor_commands.h"

#include "engine/base/cp1252.h"
#include "engine/base/field_refusal.h"
#include "engine/editing/editor_surfaces.h"
#include "engine/editing/glass_choice.h"
#include "session/session.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kv {

bool EditorCommands::normiert() const
{
    return s_.einstellungen().NormCheck;
}

char EditorCommands::separator() const
{
    return s_.environment().decimalSeparator();
}

void EditorCommands::create()
{
    p_.AktTab = 1;
}

// --- Show and reload ---------------------------------------------------------------------------

void EditorCommands::load()
{
    DataToBuf(s_.model(), p_, normiert());
    s_.views().description->showLines(p_.BufMemo);
}

void EditorCommands::shown()
{
    load();
    const Model& m = s_.model();
    Wellenlaengenmarken eigene;
    for (int i = 0; i <= p_.BufAnzFl; ++i) {
        if (!m.NLAbwRot[i]) p_.BufLambdaLang[i] = m.Lambda[0];
        if (!m.NLAbwGruen[i]) p_.BufLambdaMittel[i] = m.Lambda[2];
        if (!m.NLAbwBlau[i]) p_.BufLambdaKurz[i] = m.Lambda[1];
        eigene.rot = eigene.rot || m.NLAbwRot[i];
        eigene.gruen = eigene.gruen || m.NLAbwGruen[i];
        eigene.blau = eigene.blau || m.NLAbwBlau[i];
    }
    // A remembered tab beyond the last surface of a system loaded since shows the last surface.
    const int tab = std::clamp(p_.AktTab, 0, p_.BufAnzFl);
    EditorView& view = *s_.views().editor;
    view.showTabs(p_.BufAnzFl, tab);
    view.showWavelengthColours(eigene);
    EditorFelder f = view.fields();
    BufToEdit(p_, tab, normiert(), separator(), f);
    view.showFields(f);
}

void EditorCommands::reload()
{
    if (s_.views().editor->isOpen())
        shown();
    else
        load();
}

void EditorCommands::markWavelengthDeviation(int row, int farbe, double lambda)
{
    if (row < 0 || row > kMaxRow) return;
    const struct {
        int farbe;
        SurfaceReal EditorPuffer::*buffer;
    } colours[] = {{1, &EditorPuffer::BufLambdaLang},
                   {3, &EditorPuffer::BufLambdaMittel},
                   {2, &EditorPuffer::BufLambdaKurz}};
    for (const auto& c : colours) {
        if (c.farbe != farbe) continue;
        (p_.*c.buffer)[row] = lambda;
        s_.views().editor->markWavelength(farbe, row == p_.AktFlaeche ? std::optional(lambda) : std::nullopt);
    }
}

// --- Rows, surfaces, update, glass ---------------------------------------------------------------

void EditorCommands::changeTab(EditorFelder f, int tab)
{
    TabWechseln(p_, f, tab, normiert(), separator());
    s_.views().editor->showFields(f);
}

void EditorCommands::chooseSurfaceKind(EditorFelder f, int tab)
{
    const int shown = FlaechenartVon(p_, p_.AktFlaeche);
    FlaechenartWaehlen(p_, f, tab, f.SurfKind, normiert(), separator());
    if (tab < 1) f.SurfKind = shown; // the entrance row has no kind
    s_.views().editor->showFields(f);
}

void EditorCommands::insert(EditorFelder f, int tab)
{
    const int neu = FlaecheEinfuegen(p_, f, tab, normiert(), separator());
    EditorView& view = *s_.views().editor;
    view.showTabs(p_.BufAnzFl, neu);
    view.showFields(f);
}

void EditorCommands::remove(EditorFelder f, int tab)
{
    const int neu = FlaecheLoeschen(p_, f, tab, normiert(), separator());
    EditorView& view = *s_.views().editor;
    view.showTabs(p_.BufAnzFl, neu);
    view.showFields(f);
}

Aktualisierung EditorCommands::update(EditorFelder f)
{
    const Aktualisierung a = Aktualisieren(p_, f, normiert(), separator());
    s_.views().editor->showFields(f);
    return a;
}

void EditorCommands::chooseGlass(EditorFelder f, int tab)
{
    // The row's fields are stored first; the catalogue's OK then fills the row.
    TabWechseln(p_, f, tab, normiert(), separator());
    s_.views().editor->showFields(f);
    s_.views().catalogue->openForEditor();
}

void EditorCommands::takeGlass(const GlasEintrag& glas)
{
    EditorView& view = *s_.views().editor;
    EditorFelder f = view.fields();
    const Wellenlaengenmarken marken = GlasInZeile(glas, s_.model().Lambda, p_, f, separator());
    view.showFields(f);
    const std::pair<bool, int> farben[] = {{marken.rot, 1}, {marken.gruen, 3}, {marken.blau, 2}};
    for (const auto& [markiert, farbe] : farben)
        if (markiert) view.markWavelength(farbe, std::nullopt);
}

void EditorCommands::showDescription()
{
    s_.views().description->bringToFront();
}

// --- OK and Cancel -------------------------------------------------------------------------------

Aktualisierung EditorCommands::ok(const EditorFelder& getippt, bool zweimal)
{
    // Everything is computed on copies, and the system it gives must compute, paint and save
    // before anything is committed: a field that is no number, an update that refuses or a
    // system the program cannot use commits nothing, the editor stays open with what was typed,
    // and the field to blame is named.
    const bool design = normiert();
    const char sep = separator();
    const std::vector<std::string> memo = s_.views().description->lines();

    // The fields the user changed since the row and the system values were shown.
    EditorPuffer gezeigtePuffer = p_;
    EditorFelder gezeigt = getippt;
    BufToEdit(gezeigtePuffer, p_.AktFlaeche, design, sep, gezeigt);
    std::vector<std::string EditorFelder::*> geaendert;
    std::vector<GeaendertesFeld> namen;
    for (const GelesenesFeld& feld : kGeleseneFelder) {
        if (getippt.*feld.text == gezeigt.*feld.text) continue;
        geaendert.push_back(feld.text);
        namen.push_back({feld.name, cp1252ToUtf8(getippt.*feld.text)});
    }

    struct Uebernahme {
        EditorPuffer q;
        EditorFelder f;
        Aktualisierung a;
    };
    std::optional<Uebernahme> neu;
    Model& m = s_.model();
    NenneFeld(namen, [&](std::size_t n) {
        EditorFelder f = getippt;
        for (std::size_t k = 0; k < n; ++k) f.*geaendert[k] = gezeigt.*geaendert[k];
        EditorPuffer q = p_;
        q.BufMemo = memo;
        EditToBuf(f, q, design, sep);
        if (zweimal) Aktualisieren(q, f, design, sep);
        const Aktualisierung a = Aktualisieren(q, f, design, sep);
        const auto probe = std::make_unique<Model>(m);
        BufToData(q, *probe, design);
        s_.views().probe->pruefe(*probe, s_.settingsSource(), Systemprobe::Art::NachStart);
        if (n == 0) neu = Uebernahme{std::move(q), std::move(f), a};
    });

    const auto vorher = std::make_unique<Model>(m);
    try {
        BufToData(neu->q, m, design);
        m.SystemGeaendert = true;
        m.PSFGeaendert = true;
        s_.start();
    } catch (...) {
        m = *vorher;
        throw;
    }
    p_ = std::move(neu->q);
    s_.views().editor->showFields(neu->f);
    s_.views().description->hideWindow();
    s_.views().main->invalidateMainWindow();
    return neu->a;
}

void EditorCommands::cancel()
{
    load();
    s_.views().description->hideWindow();
}

} // namespace kv
