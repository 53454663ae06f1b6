#pragma once
// The two-mirror Cassegrain telescope of four types, designed for focal length 1: the
// geometry from the back focus and one second parameter, the mirrors' radii from it and the
// conic constants that meet the spherical-aberration (and, for the Ritchey-Chrétien, the coma)
// target of the engine's Seidel sums.
#include "engine/synthesis/entwurf.h"
#include "engine/synthesis/rahmen.h"

namespace kv {

inline constexpr const char* kFeldFokusPrimaer = "Abstand Fokus-Primärspiegel / f";
inline constexpr const char* kFeldTubus = "Abstand Primär-Sekundär / f";
inline constexpr const char* kFeldVergroesserung = "Sekundärvergrößerung";
inline constexpr const char* kFeldObstruktion = "Obstruktion / D";

// Which second parameter the user gives, as the items of "Auswahl 2. Parameter".
enum class CassParameter { Abstand = 0, Vergroesserung = 1, Obstruktion = 2 };
enum class CassTyp { Klassisch = 0, DallKirkham = 1, RitcheyChretien = 2, PressmannCamichel = 3 };

// Lengths in focal lengths.
struct CassGeometrie {
    double b = 0;    // focus behind the primary
    double e = 0;    // primary to secondary
    double m = 0;    // magnification of the secondary
    double eps = 0;  // obstruction, diameter ratio
    double me = 0;   // m·e
    double fakt = 0; // secondary's radius over the primary's; 1e12 for m = 1 (a flat secondary)
};

// Solves the geometry from b and the given parameter; the other two parameters of `vorher`
// are replaced. Refuses, naming the field, values that give no geometry (a division by zero).
CassGeometrie CassGeometrieAus(const CassGeometrie& vorher, CassParameter gegeben);

// The defaults of the system block. The assistant's creation writes them into the model as well:
// focal length, f-number, half the field and the layout scale.
inline constexpr RahmenVorgabe kCassegrainVorgabe{{2000, 6, 2}, {10, 4, 2}, {0.5, 4, 2}, {2000, 6, 0}};

struct CassEingabe {
    RahmenWerte rahmen;
    CassGeometrie geometrie;
    CassTyp typ = CassTyp::Klassisch;
    double zielOeffnung = 0; // spherical-aberration target of the Seidel sum
    double zielKoma = 0;     // coma target, used by the Ritchey-Chrétien only
};

// Primary (row 1, concave, radius -2/m) and secondary (row 2) with their conic constants, the
// mirror separation -e; the distance behind the secondary is left to the back focus. Refuses,
// naming the field, a geometry whose mirrors or conics cannot be formed.
Entwurf EntwirfCassegrain(const CassEingabe& in, CassParameter gegeben);

} // namespace kv
