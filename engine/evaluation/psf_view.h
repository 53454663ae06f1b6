#pragma once
// What the PSF window's drawing reads off the grid, computed before it draws and in its order:
// the grid's settings and scales, the reference figures and MTF, the defocus in waves, the
// grating's period and marks, the energy, peak and dark-ring figures of the actual PSF, its MTF
// and PTF with the grating's marker, and Ssym.
#include "engine/evaluation/psf.h"
#include "engine/evaluation/psf_figures.h"
#include "engine/evaluation/psf_grating.h"
#include "engine/evaluation/transfer_curves.h"
#include "engine/model/model.h"

#include <exception>
#include <optional>

namespace kv {

struct PSFAnsichtDaten {
    // The steps in the drawing's order. Without a PSF to draw only the settings and the
    // grating are computed.
    enum class Bis {
        Nichts,          // not even the settings: nothing is drawn
        Einstellungen,   // R, N, D, farbNr, lambdaC, psfRadius, skala
        ReferenzFiguren, // referenz
        Defokus,         // defokusWellen
        ReferenzMTF,     // soll
        Gitter,          // abstandSek, abstandMy, marken, istEnergie
        IstFiguren,      // spitze, lauf
        IstKurven,       // ist, marker
        Alles,           // ssym
    };
    // The last step that ran through; the first failure ends the computation there, and the
    // drawing goes as far as it reached.
    Bis erreicht = Bis::Nichts;
    std::exception_ptr fehler;

    // The settings of the grid when it holds a PSF to draw, the model's otherwise.
    int R = 0, N = 0, D = 0, farbNr = 0;
    double lambdaC = 0;   // the PSF colour's wavelength, µm
    float psfRadius = 0;  // PSFRadius, radians
    float skala = 0;      // FrequenzSkala, lines per arc second
    ReferenzFiguren referenz;
    double defokusWellen = 0;
    Kurve soll{};         // the reference MTF
    double abstandSek = 0, abstandMy = 0; // the grating period
    GitterMarken marken;
    double istEnergie = 0;
    PSFSpitze spitze;
    DunkelringLauf lauf;
    IstKurven ist;
    std::optional<int> marker; // the curve index of the grating's frequency
    double ssym = 0;

    bool hat(Bis schritt) const { return erreicht >= schritt; }
};

// Computes what a drawing of the window needs: with `mitPSF` from the grid's PSF, whose PSFArt
// and SuchRichtung the figures move (the dark-ring walk leaves PSFArt at 1); without, only the
// model's settings and the grating. The grating is given by its angle `gitterWinkel` and half
// angle `halbWinkel` (degrees); `bild` keeps the true peak even when it is small, as the
// window's picture shows it.
PSFAnsichtDaten BerechnePSFAnsicht(const Model& m, PSFRaster& psf, bool mitPSF, int gitterWinkel, double halbWinkel,
                                   bool bild);

} // namespace kv
