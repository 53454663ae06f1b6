#include "session/assistant_commands.h"

#include "engine/base/number_format.h"
#include "engine/optics/glass.h"
#include "engine/synthesis/cassegrain.h"
#include "session/session.h"

#include <utility>

namespace kv {

namespace {

using E = Einstellungen;

// Each assistant's open flag, and whether opening it afresh empties the glass slots; in the
// order of creation.
const struct Art {
    Assistent assistent;
    bool Model::*offen;
    bool glasSlots;
} kArten[] = {
    {Assistent::KavrinCassegrain, &Model::KavCasOffen, true}, {Assistent::Achromat, &Model::AchrOffen, true},
    {Assistent::Cassegrain, &Model::CassOffen, false},        {Assistent::KavrinTriplet, &Model::KavTriOffen, true},
    {Assistent::Schmidt, &Model::SchmidtOffen, true},         {Assistent::Fraunhofer, &Model::FraunhOffen, true},
};

const Art& artVon(Assistent a)
{
    for (const Art& art : kArten)
        if (art.assistent == a) return art;
    return kArten[0];
}

// The wavelengths of the Fraunhofer doublet's design, µm.
constexpr double kRot = 0.6438469, kBlau = 0.4799914, kGruen = 0.546074;

} // namespace

bool AssistantCommands::isOpen(Assistent a) const
{
    return s_.model().*artVon(a).offen;
}

void AssistantCommands::create(Assistent a)
{
    Model& m = s_.model();
    switch (a) {
    case Assistent::Cassegrain: {
        const RahmenVorgabe& v = kCassegrainVorgabe;
        m.Brennweite = v.brennweite.wert;
        m.OeffZahl = v.blende.wert;
        m.MaxWinkel = v.feld.wert / 2;
        m.GrafMass = v.massstab.wert;
        break;
    }
    case Assistent::Achromat:
    case Assistent::Fraunhofer:
    case Assistent::Schmidt:
    case Assistent::KavrinTriplet: m.SynthBrechz[1][3] = 1.52; break;
    case Assistent::KavrinCassegrain: break;
    }
}

void AssistantCommands::open(Assistent a)
{
    Model& m = s_.model();
    const Art& art = artVon(a);
    if (!(m.*art.offen)) {
        for (const Art& andere : kArten)
            if (andere.assistent != a && m.*andere.offen) s_.views().assistant(andere.assistent).closeWindow();
        if (art.glasSlots) {
            for (int k = 1; k <= 6; ++k) {
                m.SynthGlas[k].clear();
                m.SynthBrechz[k][1] = m.SynthBrechz[k][2] = m.SynthBrechz[k][3] = 1.0;
            }
        }
    }
    m.*art.offen = true;
    s_.views().assistant(a).bringToFront();
}

void AssistantCommands::closed(Assistent a)
{
    Model& m = s_.model();
    m.SynthModus = false;
    m.*artVon(a).offen = false;
}

void AssistantCommands::activated(Assistent a)
{
    std::vector<std::string> zeilen = BeschreibungsZeilen(a);
    if (!zeilen.empty()) s_.model().DescrMemo = std::move(zeilen);
}

void AssistantCommands::chooseGlass(int slot)
{
    Model& m = s_.model();
    m.SynthGlasNr = slot;
    m.SynthModus = true;
    // The catalogue's OK fills the slot and repaints the open assistant, which shows the glass.
    std::optional<Assistent> opener;
    for (const Art& art : kArten)
        if (m.*art.offen) opener = art.assistent;
    s_.views().catalogue->openForSlot(slot, opener);
}

void AssistantCommands::fraunhoferPaint()
{
    Model& m = s_.model();
    m.Lambda = {kRot, kBlau, kGruen};
    const int s = m.SynthGlasNr;
    if ((s == 1 || s == 3) && !m.SynthGlas[s].empty()) {
        // All three indices are formed before any is written.
        const GlasSlot glas = SlotAusModell(m, s);
        const std::optional<double> n[] = {KatalogIndex(glas.name, glas.koef, kRot, 1),
                                           KatalogIndex(glas.name, glas.koef, kBlau, 2),
                                           KatalogIndex(glas.name, glas.koef, kGruen, 3)};
        for (int c = 1; c <= 3; ++c)
            if (n[c - 1]) m.SynthBrechz[s][c] = *n[c - 1];
    }
}

// --- OK ------------------------------------------------------------------------------------------

std::unique_ptr<Model> AssistantCommands::checked(const Entwurf& entwurf, const std::string& massText,
                                                  const std::optional<std::string>& designer)
{
    auto neu = std::make_unique<Model>(s_.model());
    if (designer) neu->DescrMemo.push_back(DesignerZeile(*designer));
    SchreibeEntwurf(*neu, entwurf);
    neu->SystemGeaendert = true;
    PruefEinstellungen settings(s_.settingsSource());
    settings.setzeZahl(&E::SysMassEdit, parseNumber(massText, s_.environment().decimalSeparator()));
    s_.views().probe->pruefe(*neu, settings, Systemprobe::Art::NachStart);
    return neu;
}

void AssistantCommands::check(const Entwurf& entwurf, const std::string& massText,
                              const std::optional<std::string>& designer)
{
    checked(entwurf, massText, designer);
}

void AssistantCommands::ok(const Entwurf& entwurf, const std::string& massText,
                           const std::optional<std::string>& designer)
{
    std::unique_ptr<Model> neu = checked(entwurf, massText, designer);
    Model& m = s_.model();
    const auto vorher = std::make_unique<Model>(m);
    const std::string massVorher = s_.einstellungen().SysMassEdit;
    try {
        m = std::move(*neu);
        s_.settings().change(&E::SysMassEdit, massText);
        s_.start();
    } catch (...) {
        m = *vorher;
        s_.settings().change(&E::SysMassEdit, massVorher);
        throw;
    }
    s_.views().main->invalidateMainWindow();
}

} // namespace kv
