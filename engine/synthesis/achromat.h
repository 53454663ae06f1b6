#pragma once
// Two-glass doublets for an object at infinity, focal length 1: the cemented achromat and the
// air-spaced Fraunhofer doublet. The power split meets the longitudinal-colour target in thin
// lenses; the bending meets the spherical-aberration target of the thin-lens third-order sum
// (and, in the Fraunhofer, the coma target as well).
#include "engine/synthesis/entwurf.h"
#include "engine/synthesis/rahmen.h"

#include <string>

namespace kv {

inline constexpr const char* kFeldNe = "ne";
inline constexpr const char* kFeldVe = "ve";
inline constexpr const char* kFeldFarbe = "Farblängsfehler";

// Power shares of the two thin lenses: phi1/nu1 + phi2/nu2 = zielChr with phi1 + phi2 = 1.
struct Leistungen {
    double phi1 = 0, phi2 = 0;
};
Leistungen LeistungsAufteilung(double ny1, double ny2, double zielChr);

// A bending solved from a·c1² + b·c1 + k0 = S: a root when there is one (the plus root for
// nu1 <= nu2, else the minus root), otherwise the bending of least spherical aberration
// c1 = -b/(2a) with the value it attains.
struct Biegung {
    double c1 = 0;
    double q = 0, d = 0; // b/(2a) and the discriminant q² - (k0 - S)/a
    bool geloest = false;
    double erreichbar = 0; // k0 - b²/(4a), when not solved
};
Biegung LoeseBiegung(double a, double b, double k0, double ziel, double ny1, double ny2);

// The glasses as the assistants hold them: the slot (its name replaced by the name field's
// text) and the Abbe number of the last display.
struct DoubletGlas {
    GlasSlot slot;
    double ny = 0;
};

struct AchromatEingabe {
    RahmenWerte rahmen;
    DoubletGlas glas1, glas2; // front and rear lens
    double dicke1 = 0, dicke2 = 0;
    double zielChr = 0, zielOeff = 0;
};

// The defaults of the assistant's fields: the system block and the two thicknesses.
struct AchromatVorgabe {
    RahmenVorgabe rahmen;
    Vorgabe dicke1, dicke2;
};
inline constexpr AchromatVorgabe kAchromatVorgabe{
    {{1500, 5, 0}, {15, 3, 0}, {1.0, 3, 1}, {1000, 5, 0}}, {0.02, 5, 2}, {0.01, 5, 2}};

struct DoubletErgebnis {
    Entwurf entwurf;
    Leistungen leistungen;
    bool geloest = false;  // the spherical target is met; else the attainable value
    double erreichbar = 0;
};

// Three surfaces: glass 1, the cemented face, the rear of glass 2 in air. The radii are those
// of the thin design, checked once with the engine's Seidel sum of the thin system; the
// thicknesses of the fields are written afterwards.
DoubletErgebnis EntwirfAchromat(const AchromatEingabe& in);

struct FraunhoferEingabe {
    RahmenWerte rahmen;
    DoubletGlas glas1, glas2;
    double dicke1 = 0, dicke2 = 0, luft = 0;
    double zielChr = 0, zielOeff = 0, zielKoma = 0;
};

// The achromat's system block and thicknesses, and the air gap.
struct FraunhoferVorgabe {
    RahmenVorgabe rahmen;
    Vorgabe dicke1, dicke2, luft;
};
inline constexpr FraunhoferVorgabe kFraunhoferVorgabe{kAchromatVorgabe.rahmen, kAchromatVorgabe.dicke1,
                                                      kAchromatVorgabe.dicke2, {0.001, 5, 4}};

// Four surfaces: lens 1, the air gap, lens 2; each lens bent on its own so that the thin
// pair meets the spherical and coma targets.
DoubletErgebnis EntwirfFraunhofer(const FraunhoferEingabe& in);

} // namespace kv
