#pragma once
// The two Kavrin designs: the triplet (front lens, Mangin mirror, field lens in the returning
// beam) and the Cassegrain (front lens, Mangin primary, secondary mirror, field lens), all of
// one glass. The thin design of the equivalent system is written with the lens thicknesses and
// corrected with the engine's paraxial sums in three nested loops: the colour errors by two air
// distances, astigmatism by the field lens's bending, spherical aberration by the front lens's
// bending, and coma by an offset of M.
#include "engine/synthesis/entwurf.h"
#include "engine/synthesis/kavrin_aequivalent.h"
#include "engine/synthesis/rahmen.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

inline constexpr const char* kFeldHauptbrechzahl = "Hauptbrechzahl";
inline constexpr const char* kFeldGeo1 = "Abstand 2/1";
inline constexpr const char* kFeldFang = "Brechkraft 3/1";
inline constexpr const char* kFeldOeffnung = "Öffnungsfehler";
inline constexpr const char* kFeldKoma = "Koma";
inline constexpr const char* kFeldAstigmatismus = "Astigmatismus";

struct KavrinDicken {
    double d1 = 0, d2 = 0, d3 = 0; // front lens, Mangin mirror, field lens, in focal lengths
};

// The bounds and tolerances of the three loops.
struct KavrinGrenzen {
    int aussen = 51, mitte = 101, innen = 101;
    double farbToleranz = 5e-7;  // the colour loop's goal
    double bildToleranz = 1e-4;  // the astigmatism and spherical loop's goal
    double farbGrenze = 0.001;   // a colour error beyond it after the first colour pass: failure
};

struct KavrinErgebnis {
    Entwurf entwurf;             // the corrected system, when ok
    bool ok = false;             // the colour correction held
    bool komaEingeschlossen = false; // the coma error changed sign: the coma loop found its zero
    bool bildKorrigiert = false; // the last astigmatism and spherical loop met its goal
    int aeussereDurchlaeufe = 0;
    float chr = 0, cvd = 0, sph = 0, koma = 0, ast = 0; // the engine's sums at the end
    double komaPass3 = 0;        // the equivalent system's coma of its third pass
    std::int64_t rechnungen = 0; // paraxial computations run
    std::int64_t gespart = 0;    // computations left out because the system had not changed
};

struct KavTriEingabe {
    RahmenWerte rahmen;
    GlasSlot glas; // its name replaced by the name field's text
    KavrinDicken dicken;
    KavrinZiele ziele;
    double g1 = 0;
    double zielAequivalent = 0;
    int korrFl = -1;
};

// The defaults of the fields both designs have: the system block and the three thicknesses.
struct KavrinVorgabe {
    RahmenVorgabe rahmen;
    Vorgabe d1, d2, d3;
};

// The triplet's, with G1.
struct KavTriVorgabe {
    KavrinVorgabe kavrin;
    Vorgabe g1;
};
inline constexpr KavTriVorgabe kKavTriVorgabe{
    {{{1000, 5, 0}, {3, 3, 2}, {4.0, 3, 1}, {500, 5, 0}}, {0.032, 5, 3}, {0.032, 5, 3}, {0.015, 5, 3}},
    {1.05, 5, 3}};

struct KavCasEingabe {
    RahmenWerte rahmen;
    GlasSlot glas;
    KavrinDicken dicken;
    KavrinZiele ziele;
    double g1 = 0, g2 = 0, fang = 0;
    bool ebenesFeld = true;
    double bfl = 0;
    double zielAequivalent = 0;
    int korrFl = 1;
};

// The Cassegrain's, with G1, G2, F and the given back parameter.
struct KavCasVorgabe {
    KavrinVorgabe kavrin;
    Vorgabe g1, g2, fang, bfl;
};
inline constexpr KavCasVorgabe kKavCasVorgabe{
    {{{1000, 5, 0}, {3, 3, 2}, {3.0, 3, 1}, {800, 5, 0}}, {0.027, 5, 3}, {0.027, 5, 3}, {0.011, 5, 3}},
    {0.77, 5, 3}, {1.1, 5, 3}, {-3.3, 5, 3}, {0.12, 5, 2}};

// The triplet's start value of M, read from its table over the glass index (1.3..2.5) and the
// gap ratio G1 (0.5..2.1): linear in each direction from the nearest node. Refuses, naming the
// field, a value whose node or neighbour lies outside the table.
double KavTriStartwert(double n, double g1);

// The targets a successful correction ended short of, by their fields' captions: the
// spherical aberration and the astigmatism where the last astigmatism and spherical loop ended
// at its bound with that sum off its goal, and the coma where its error never changed sign.
// Empty when every loop met its goal.
std::vector<std::string> VerfehlteZiele(const KavrinErgebnis& r, const KavrinZiele& ziele,
                                        const KavrinGrenzen& grenzen = {});

KavrinErgebnis EntwirfKavrinTriplet(const KavTriEingabe& in, const KavrinGrenzen& grenzen = {});
KavrinErgebnis EntwirfKavrinCassegrain(const KavCasEingabe& in, const KavrinGrenzen& grenzen = {});

} // namespace kv
