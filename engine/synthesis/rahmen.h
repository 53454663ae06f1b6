#pragma once
// What the design assistants share: the system values of their lower field block, the rows of
// air and glass they write, the glass slots the glass catalogue fills, and their texts.
#include "engine/model/model.h"
#include "engine/synthesis/entwurf.h"

#include <array>
#include <string>
#include <vector>

namespace kv {

// Captions of the fields every assistant has.
inline constexpr const char* kFeldBrennweite = "f/mm";
inline constexpr const char* kFeldBlende = "Blende";
inline constexpr const char* kFeldFeld = "Feld/°";
inline constexpr const char* kFeldMassstab = "Massstab";

// Media of the rows the assistants write (Windows-1252).
inline constexpr const char* kMediumEintritt = "Luft/Blende";
inline constexpr const char* kMediumLuft = "L   Luft n/L";
inline constexpr const char* kMediumLuftKavCas = "S   Luft n/L";
inline constexpr const char* kMediumSpiegel = "L  Luft  N/L";

// The lower field block: focal length in mm, f-number, full field in degrees, layout scale in
// pixels per focal length.
struct RahmenWerte {
    double brennweite = 0, blende = 0, feld = 0, massstab = 0;
};

// A field's default: its value and the fixed-point format it is shown in (precision,
// decimals). OK reads the field's text, so the format decides the value a design starts from.
struct Vorgabe {
    double wert = 0;
    int praezision = 0, dezimalen = 0;
};

// The defaults of the lower field block.
struct RahmenVorgabe {
    Vorgabe brennweite, blende, feld, massstab;
};

// A design of `anzFl` surfaces with the system values of the block: every row plane, air of
// index 1, limit 1.05 and no deformation; row 0 the entrance and aperture stop; author
// "Varnek". Refuses a focal length, f-number or scale that is not positive, which no later
// computation could use.
Entwurf RahmenEntwurf(int anzFl, const RahmenWerte& werte, const std::string& titel);

// An air row after a surface: index `richtung` (+1, or -1 after a mirror) in all colours,
// the medium with the "n/L" coefficients of air (index 1 at 0.64385, 0.54607, 0.47999 µm).
EntwurfZeile LuftZeile(double radius, double richtung, const std::string& medium = kMediumLuft);

// A glass slot as the glass catalogue fills it.
struct GlasSlot {
    std::string name;               // Windows-1252
    std::array<double, 3> brechz{}; // red, blue, green
    std::array<double, 6> koef{};
};
GlasSlot SlotAusModell(const Model& m, int slot);

// A glass row: the slot's indices (negated after a mirror, `richtung` -1), coefficients and
// the given medium name.
EntwurfZeile GlasZeile(const GlasSlot& glas, double radius, double richtung, const std::string& medium);

// The Abbe number (n_e - 1)/(n_blue - n_red) of a slot's indices, 0 when blue equals red:
// then no glass has been chosen.
double AbbeZahl(const std::array<double, 3>& brechz);
inline bool GlasGewaehlt(const std::array<double, 3>& brechz) { return brechz[1] != brechz[0]; }

// The assistants and their description texts.
enum class Assistent { Achromat, Cassegrain, Schmidt, Fraunhofer, KavrinTriplet, KavrinCassegrain };

// The lines an assistant's activation writes into the description, ending with the empty
// line (Windows-1252); none for the Fraunhofer doublet, which writes no description.
std::vector<std::string> BeschreibungsZeilen(Assistent a);
// The line each OK adds: "Parameter Einstellung durch: " and the designer's name.
std::string DesignerZeile(const std::string& designer);

// 1 / c, and the plane's 1e12 for a curvature of exactly 0.
double RadiusAusKruemmung(double c);

} // namespace kv
