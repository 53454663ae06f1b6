/*
 * Picks caption, value and colour for the selection box from the selection flags. Their order
 * matters: a lens hit sets SelGruppe and SelRadius together and has to read as a group.
 */
#include "engine/layout/selection_box_texts.h"

#include "engine/base/checked.h"
#include "engine/base/number_format.h"

namespace kv {

namespace {

std::string wert(double v, char separator) { return formatFixed(v, 6, 4, separator); }

// A stored radius of -2 shows as -2000 at NormFaktor 1000 and as -2 at NormFaktor 1; angles bypass
// this scaling.
std::string laenge(const Model& m, double v, char separator)
{
    return wert(store(static_cast<Real>(v) * m.NormFaktor), separator);
}

std::string nummer(int n) { return std::to_string(n); }

} // namespace

bool HatAuswahlWert(const Model& m) { return m.SelRadius || m.SelGruppe || m.SelAbstand || m.SelWinkel; }

std::optional<AuswahlTexte> AuswahlAnzeige(const Model& m, char separator)
{
    using namespace auswahlfarbe;
    // No text at all for the zone ray, which differs from the grey text for an empty selection.
    if (m.SelZone) return std::nullopt;
    if (m.SelGruppe)
        return AuswahlTexte{"Gruppe " + nummer(m.SelGruppeNr) + "  Vorradius",
                            laenge(m, m.Radius[m.SelFlaeche], separator), Aqua};
    // The literal is split because a hex escape takes in every hex digit that follows, and the c
    // of "che" is one.
    if (m.SelRadius)
        return AuswahlTexte{"Fl\xE4" "che " + nummer(m.SelFlaeche) + "  Radius",
                            laenge(m, m.Radius[m.SelFlaeche], separator), IstSpiegel(m, m.SelFlaeche) ? Fuchsie : Aqua};
    if (m.SelAbstand)
        return AuswahlTexte{"Fl\xE4" "che " + nummer(m.SelAbstandNr) + "  Abstand",
                            laenge(m, m.Abstand[m.SelAbstandNr], separator), Weiss};
    if (m.SelWinkel) {
        const std::string item =
            m.SelGruppeAnz > 0 ? "Gruppe " + nummer(m.SelGruppeNr) : "Fl\xE4" "che " + nummer(m.SelWinkelNr);
        return AuswahlTexte{item + "  Winkel/\xB0", wert(m.Winkel[m.SelWinkelNr], separator), Gelb};
    }
    return AuswahlTexte{"keine Selektion", "", Grau};
}

} // namespace kv
