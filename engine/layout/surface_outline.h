#pragma once
// How the layout draws a surface: as an arc of its circle or, when the circle would be too
// large to draw, as a straight line, between its two end points at the drawn half height.
#include "engine/model/model.h"

#include <cstdint>

namespace kv {

// A pixel radius of this size or more is drawn as a straight line.
inline constexpr double kEbenAbPixelRadius = 3000;

struct PixelPunkt {
    std::int32_t x = 0, y = 0;
    friend bool operator==(const PixelPunkt&, const PixelPunkt&) = default;
};

struct FlaechenUmriss {
    bool eben = false;  // drawn as the line from plus to minus
    PixelPunkt mitte;   // the circle's centre (curved surfaces)
    std::int32_t r = 0; // the circle's pixel radius, signed like Radius/FRel (curved surfaces)
    // The end points at -HalbHoehePx and +HalbHoehePx across the surface's direction; the arc
    // runs counter-clockwise on the screen from minus to plus.
    PixelPunkt minus, plus;
};

// The outline of surface i (1..AnzFl+1) from the layout geometry of the last RechneKoord.
FlaechenUmriss RechneFlaechenUmriss(const Model& m, int i);


// Stops and obstructions are drawn only while the zone ray is selected.
bool NurMitZonenstrahl(const Model& m, int i);

} // namespace kv
