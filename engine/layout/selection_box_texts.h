#pragma once
// What the selection box "Selektion" shows of the current selection: the item, its value and
// their font colour.
#include "engine/model/model.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kv {

// Font colours of the box's two fields, Windows colour values $BBGGRR.
namespace auswahlfarbe {
inline constexpr std::uint32_t Aqua = 0xFFFF00, Fuchsie = 0xFF00FF, Weiss = 0xFFFFFF, Gelb = 0x00FFFF,
                               Grau = 0x808080, Rot = 0x0000FF;
}

// The texts of ItemSel2 and Value2 (Windows-1252) and their font colour.
struct AuswahlTexte {
    std::string ItemSel2, Value2;
    std::uint32_t farbe = 0;
    friend bool operator==(const AuswahlTexte&, const AuswahlTexte&) = default;
};

// The selection has a value of its own: a radius, a group, a distance or a tilt.
bool HatAuswahlWert(const Model& m);

// The selection as the box names it, lengths times NormFaktor: a group by its first radius, a
// surface by its radius (fuchsia when it reflects), a distance, a tilt in degrees (of a whole
// lens while SelGruppeAnz > 0), "keine Selektion" in grey when nothing is selected. None for the
// zone ray, whose texts the repaint writes.
std::optional<AuswahlTexte> AuswahlAnzeige(const Model& m, char separator);

} // namespace kv
