/*
 * Evaluates a catalogue glass's formula on row 1 of a temporary model, so that RechneGlasformel
 * serves it like a surface of the table.
 */
#include "engine/optics/catalogue_glass.h"

#include "engine/base/errors.h"
#include "engine/model/medium.h"
#include "engine/optics/glass.h"

#include <memory>

namespace kv {

std::optional<std::array<double, 4>> KatalogBrechzahlen(std::string_view typ, const std::array<double, 6>& k,
                                                        const std::array<double, 3>& lambda)
{
    if (enthaelt(typ, "n/L")) return std::array<double, 4>{0, k[0], k[2], k[1]};
    // "Sel" is tested first, so a Sellmeier glass with a negative K2 is not taken for a power
    // series.
    const char* formel = enthaelt(typ, "Sel") ? "Sel" : enthaelt(typ, "Cau") || k[1] < 0 ? "Cau" : nullptr;
    if (!formel) return std::nullopt;
    // The formulas of a model row, on a row of its own.
    auto m = std::make_unique<Model>();
    m->Medium[1] = formel;
    m->Koef1[1] = k[0];
    m->Koef2[1] = k[1];
    m->Koef3[1] = k[2];
    m->Koef4[1] = k[3];
    m->Koef5[1] = k[4];
    m->Koef6[1] = k[5];
    m->Lambda = lambda;
    // Nonzero because the formula divides by the stored index to keep its sign; 1 yields positive
    // results.
    m->Brechz[1] = {0, 1, 1, 1};
    RechneGlasformel(*m, 1);
    for (int c = 1; c <= 3; ++c)
        if (!(m->Brechz[1][c] > 0)) throw MathError(MathError::Kind::Invalid);
    return m->Brechz[1];
}

} // namespace kv
