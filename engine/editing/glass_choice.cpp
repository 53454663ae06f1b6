/*
 * Computes a catalogue glass's three indices and writes them, with its name and coefficients,
 * either into the editor's current row or into a synthesis slot of the model. Both targets call
 * brechzahlen before their first write, so a glass without a usable formula changes nothing. The
 * editor row takes its indices signed by the light's direction, while the slot keeps them
 * positive. Wavelengths come in the order red, blue, green, which is also the order of the index
 * columns 1 to 3.
 */
#include "engine/editing/glass_choice.h"

#include "engine/base/errors.h"
#include "engine/base/number_format.h"
#include "engine/model/medium.h"
#include "engine/optics/glass.h"

#include <cmath>
#include <optional>

namespace kv {

namespace {

// The glass's three indices at `lambda` (0 red, 1 blue, 2 green) in columns 1 red, 2 blue,
// 3 green, all formed before any is used.
std::array<double, 4> brechzahlen(const GlasEintrag& glas, const std::array<double, 3>& lambda)
{
    std::array<double, 4> n{};
    // Pairs each column with its wavelength explicitly, because the array counts from 0 and the
    // columns from 1; column 0 stays 0.
    const struct {
        int farbe;
        double lambda;
    } farben[] = {{1, lambda[0]}, {3, lambda[2]}, {2, lambda[1]}};
    for (const auto& c : farben) {
        const std::optional<double> index = KatalogIndex(glas.typ, glas.koef, c.lambda, c.farbe);
        // An empty result means that the type selects no formula, which is the user's choice of
        // glass and not a numerical failure, so it gets its own error.
        if (!index)
            throw EditorFehler("The glass type \"" + glas.typ +
                               "\" names no formula (Sel, Cau or n/L): its indices cannot be computed.");
        // An n² of 0 gives no index either.
        if (!(*index > 0)) throw MathError(MathError::Kind::Invalid);
        n[c.farbe] = *index;
    }
    return n;
}

} // namespace

Wellenlaengenmarken GlasInZeile(const GlasEintrag& glas, const std::array<double, 3>& lambda, EditorPuffer& p,
                                EditorFelder& f, char sep)
{
    const std::array<double, 4> n = brechzahlen(glas, lambda);
    const int r = p.AktFlaeche;
    SurfaceReal* const koef[] = {&p.BufKoef1, &p.BufKoef2, &p.BufKoef3, &p.BufKoef4, &p.BufKoef5, &p.BufKoef6};
    // Coefficients are copied unsigned and unscaled; only the indices depend on the direction.
    for (std::size_t k = 0; k < 6; ++k) (*koef[k])[r] = glas.koef[k];

    Wellenlaengenmarken marken;
    // For such a type the last three coefficients are the wavelengths in µm at which its indices
    // hold, in the order red, green, blue. That differs from lambda's order, so the table below
    // pairs them by hand.
    const bool eigeneWellenlaengen = enthaelt(glas.typ, "n/L") && !enthaelt(glas.typ, "Luft");
    const struct {
        int spalte;
        double system, eigene;
        SurfaceReal EditorPuffer::*wellenlaenge;
        std::string EditorFelder::*index;
        std::string EditorFelder::*feld;
        bool Wellenlaengenmarken::*marke;
    } farben[] = {
        {1, lambda[0], glas.koef[3], &EditorPuffer::BufLambdaLang, &EditorFelder::nRedEdit, &EditorFelder::LlongEdit,
         &Wellenlaengenmarken::rot},
        {3, lambda[2], glas.koef[4], &EditorPuffer::BufLambdaMittel, &EditorFelder::nGreenEdit,
         &EditorFelder::LmeanEdit, &Wellenlaengenmarken::gruen},
        {2, lambda[1], glas.koef[5], &EditorPuffer::BufLambdaKurz, &EditorFelder::nBlueEdit,
         &EditorFelder::LshortEdit, &Wellenlaengenmarken::blau},
    };
    for (const auto& c : farben) {
        // The threshold is 1 nm. An own wavelength of 0.5876 against the system's 0.546074 is
        // marked and shown as 587.60.
        if (eigeneWellenlaengen && std::fabs(c.eigene - c.system) > 0.001) {
            marken.*c.marke = true;
            (p.*c.wellenlaenge)[r] = c.eigene;
            f.*c.feld = formatFixed(c.eigene * 1000, 7, 2, sep);
        }
        // The computed index is positive, so behind a mirror 1.5 must become -1.5; a positive
        // value there would look like another reflection.
        const double index = n[c.spalte] * p.BufRichtung[r];
        f.*c.index = formatFixed(index, 8, 5, sep);
        // The buffer has full precision until the fields are next stored, which replaces it with
        // the five decimals shown.
        p.BufBrechz[r][c.spalte] = index;
    }
    f.MediumEdit = glas.typ;
    // The field keeps the whole type name while the buffer is cut to what the model holds, as
    // EditToBuf does.
    p.BufMedium[r] = glas.typ.substr(0, kMediumLaenge);
    return marken;
}

void GlasInSlot(const GlasEintrag& glas, Model& m, int slot)
{
    // Slot 0 is refused although the tables have a row 0.
    if (slot < 1 || slot > kMaxRow) throw EditorFehler("There is no glass slot " + std::to_string(slot) + ".");
    std::array<double, 3> lambda = m.Lambda;
    // An open window replaces the model's red and blue; if both conditions hold, the second pair
    // wins. The 0 for green is never used, since green is set unconditionally afterwards.
    if (m.AchrOffen || m.SchmidtOffen) lambda = {0.6438469, 0.4799914, 0};
    if (m.KavCasOffen || m.KavTriOffen) lambda = {0.6562725, 0.4358343, 0};
    lambda[2] = 0.546074;
    // Formed before the slot is touched, so a failure leaves the previous glass complete.
    const std::array<double, 4> n = brechzahlen(glas, lambda);
    m.SynthGlas[slot] = glas.typ.substr(0, kMediumLaenge);
    m.SynthKoef1[slot] = glas.koef[0];
    m.SynthKoef2[slot] = glas.koef[1];
    m.SynthKoef3[slot] = glas.koef[2];
    m.SynthKoef4[slot] = glas.koef[3];
    m.SynthKoef5[slot] = glas.koef[4];
    m.SynthKoef6[slot] = glas.koef[5];
    m.SynthBrechz[slot] = n;
}

} // namespace kv
