#pragma once
// A glass chosen in the catalogue, given to the system-data editor's current row or to a
// design assistant's glass slot.
#include "engine/editing/editor_fields.h"
#include "engine/files/glass_catalog.h"
#include "engine/model/model.h"

#include <array>

namespace kv {

// The wavelength fields an "n/L" glass turns red: its own wavelength of that colour differs
// from the system's by more than 0.001 µm.
struct Wellenlaengenmarken {
    bool rot = false, gruen = false, blau = false;
    bool operator==(const Wellenlaengenmarken&) const = default;
};

// The glass into row AktFlaeche of the editor's buffers and fields: its coefficients, its three
// indices at the system wavelengths `lambda` (0 red, 1 blue, 2 green) with the row's direction
// sign, its type as the medium; a marked colour keeps the glass's own wavelength in the row.
// Every index is formed before anything is written: MathError where one cannot be, EditorFehler
// for a glass whose type names no formula.
Wellenlaengenmarken GlasInZeile(const GlasEintrag& glas, const std::array<double, 3>& lambda, EditorPuffer& p,
                                EditorFelder& f, char sep);

// The glass into synthesis slot `slot`: name, coefficients and indices without sign, red and blue
// at the wavelengths of the open assistant (0.6438469 and 0.4799914 µm for the achromat and the
// Schmidt camera, 0.6562725 and 0.4358343 µm for the Kavrin designs, the system's otherwise),
// green at 0.546074 µm. Refused as GlasInZeile.
void GlasInSlot(const GlasEintrag& glas, Model& m, int slot);

} // namespace kv
