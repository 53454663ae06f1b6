#pragma once
// What the layout shows of its zone ray: the angle of incidence at every surface and the two
// texts of the selection box.
#include "engine/model/model.h"

#include <string>

namespace kv {

// ZonenWinkel[i] for the surfaces 1..AnzFl+1, in degrees, from the zone ray's cosines of
// incidence: signed by the side of incidence of the last traced ray (the zone ray that ends
// RechneKoord) when `mitVorzeichen`, else without sign, as the layout picture shows them.
void RechneZonenWinkel(Model& m, bool mitVorzeichen);

// The texts of ItemSel2 and Value2, in Windows-1252.
struct ZonenTexte {
    std::string ItemSel2, Value2;
};

// The zone ray's angle of incidence at surface ZonenFlaeche and its path to the next surface
// times `wegFaktor` ("Zonenstrahl selektiert" while no surface is chosen), and the zone height
// relative to the outermost zone's pupil radius `pupillenRadius`.
ZonenTexte RechneZonenTexte(const Model& m, double wegFaktor, double pupillenRadius, char separator);

} // namespace kv
