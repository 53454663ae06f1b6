#pragma once
// The hit test of a press in the layout: which item of the drawn system lies under the pointer
// (the zone ray, a lens group, the curve of a surface, the distance between two vertices or the
// tilt of a vertex), read from the layout geometry of the last repaint.
#include "engine/model/model.h"

#include <optional>

namespace kv {

// How near a press must come to an item, in pixels.
inline constexpr int kTrefferPixel = 4;

// What the tolerance box takes from a surface or group hit: its label, the number it shows and
// the surfaces that take its shifts and decentres again.
struct ToleranzZiel {
    bool gruppe = false; // "Gruppe" / "nur Gruppe", else "Fläche" / "nur Fläche"
    int nummer = 0;      // the group's or the surface's number
    int ersteFlaeche = 0, weitereFlaechen = 0;
    friend bool operator==(const ToleranzZiel&, const ToleranzZiel&) = default;
};

struct Treffer {
    // The selection box shows the new selection (false only for a system without surfaces).
    bool auswahlGeaendert = false;
    // The last surface or group hit of the press. A later hit of a distance or a vertex in the
    // same press keeps it: the tolerance box still names that surface or group.
    std::optional<ToleranzZiel> toleranz;
};

// The press at client pixel (x, y). Sets NormFaktor (1 when `normiert`, "Auf Brennweite
// normiert", else Brennweite0), then tests every surface in order, each hit replacing the one
// before, and writes the selection: SelAktiv, the kind flags, SelFlaeche, SelGruppeAnz,
// SelGruppeNr, SelAbstandNr, SelWinkelNr and, for the zone ray, ZonenHoehe. While GruppenKippung
// is set, the vertex of a lens of several surfaces selects the tilt of the whole lens. A press
// that hits nothing clears the selection.
Treffer TrefferTest(Model& m, int x, int y, bool normiert);

// The lens group that holds surface i: the smallest k >= 1 with LuftFl[k] >= i, searched up to
// the last air surface (AnzLuftFl); 0 when no air surface follows i.
int LinsenGruppe(const Model& m, int i);

} // namespace kv
