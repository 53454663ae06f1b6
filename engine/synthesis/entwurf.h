#pragma once
// A designed system as the assistants hand it to the model: rows 0..AnzFl with the values a
// design sets, and the system values every design writes. A design is computed completely
// before anything of it reaches the model, so a refused or failing design changes nothing.
#include "engine/model/coefficients.h"
#include "engine/model/model.h"

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kv {

// Inputs that give no system. The text names the field (by its caption) and says why.
class EntwurfAbgelehnt : public std::runtime_error {
public:
    EntwurfAbgelehnt(const std::string& feld, const std::string& grund)
        : std::runtime_error(feld + ": " + grund), feld_(feld)
    {
    }
    const std::string& feld() const noexcept { return feld_; }

private:
    std::string feld_;
};

// One row of a designed system. An empty value keeps what the model holds; Winkel and Asph4
// are always cleared.
struct EntwurfZeile {
    double Radius = kInfinite;
    std::optional<double> Abstand;
    std::array<double, 3> Brechz{1, 1, 1}; // red, blue, green: colour columns 1, 2, 3
    std::optional<double> Richtung;
    std::optional<std::string> Medium;     // Windows-1252, at most 30 characters
    std::optional<Koeffizienten> Koef;
    double Deform = 0;
    double Grenz = 1.05;
    double SchmidtFakt = 0;
    double Asph1 = 0, Asph2 = 0, Asph3 = 0;
    std::optional<double> NeutrZone;
};

struct Entwurf {
    std::vector<EntwurfZeile> zeilen; // rows 0..AnzFl
    double Brennweite = 0;            // mm, also the nominal focal length
    double OeffZahl = 0;              // also the nominal f-number
    double MaxWinkel = 0;             // half field, degrees
    double GrafMass = 0;              // layout scale, pixels per focal length
    std::string SysTitel, SysAutor;

    int anzFl() const { return static_cast<int>(zeilen.size()) - 1; }
};

// Writes the design into the model: AnzFl, rows 0..AnzFl, the object at infinity, the stop at
// the entrance row, focal length, f-number, field, layout scale, title and author.
void SchreibeEntwurf(Model& m, const Entwurf& e);

// A model that holds only the design, with nothing else set: what the paraxial computation
// of a design's check or correction works on.
std::unique_ptr<Model> EntwurfsModell(const Entwurf& e);

} // namespace kv
