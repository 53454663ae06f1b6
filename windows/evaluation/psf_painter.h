#pragma once
// The PSF window's drawing: on the right the aberration-free reference disc, on the left the
// actual PSF of the picked field point, both in a logarithmic grey scale, each with the energy
// inside its first two dark rings; the Strehl ratio, transmission, field angle, grating angle,
// wavelength and defocus; between the discs the MTF and PTF panel; over the actual disc the
// modulation grating. One routine draws the window and the window's picture; the picture of
// the PSF disc alone has its own. Both draw what the grid holds and what BerechnePSFAnsicht
// read off it.
#include "engine/evaluation/psf.h"
#include "engine/evaluation/psf_coordinates.h"
#include "engine/evaluation/psf_view.h"
#include "engine/model/model.h"
#include "platform/canvas.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <optional>

namespace kv {

enum class PSFZiel {
    Fenster, // the client area
    Bild,    // the window's picture: numbers right-aligned in fixed widths with a decimal point,
             // the true peak even when it is small, and a footer with the caption, the grating
             // texts and the icon where the window shows its grating box
};

// What the drawing takes from the window and its neighbours.
struct PSFAnsicht {
    int gitterWinkel = 0;    // GitterWinkelGanz, degrees
    double halbWinkel = 15;  // half angle between the grating marks, degrees
    bool markierung = true;  // "Markierung" is checked: the marks are drawn and the rim is navy
    double bildwinkel = 0;   // the picked field angle, degrees
    char separator = '.';    // the user's decimal separator
    // Set when the grid holds no current PSF: a short notice in the actual disc. Alone, the
    // discs stay empty and no figure or curve is drawn; with `altePSF` the last PSF is drawn in
    // full and the notice stands over it.
    std::optional<QString> hinweis;
    bool altePSF = false; // the grid holds the last computed PSF, no longer current

    // The grid's PSF is drawn.
    bool mitPSF() const { return !hinweis || altePSF; }
};

// The picture's footer.
struct PSFBildFuss {
    QString fensterTitel; // the main window's caption
    QImage symbol;        // the main window's icon
};

// The grating as the drawing left it: the texts for the window's labels in the window's number
// format, and the grid's angular radius and last radius index, which set the period.
struct PSFGitterStand {
    QString winkel, abstandSek, abstandMy;
    float psfRadius = 0;
    int R = 0;
};

// The grey of palette entry i, (2i, 2i, 2i).
QColor grau(int stufe);

// Draws the window onto `canvas` from the grid and `daten`, computed for the same view and
// target, as far as they reach. With a notice alone it draws the frame only. `fuss` is used by
// the picture only.
PSFGitterStand ZeichnePSFFenster(const Model& m, const PSFRaster& psf, Canvas& canvas, const PSFAnsicht& ansicht,
                                 PSFZiel ziel, const PSFAnsichtDaten& daten, const PSFBildFuss& fuss = {});

// The actual PSF alone on a black square of 220 × 220 pixels, centred at (110, 110); with a
// notice the square stays black.
void ZeichnePSFGrafik(const Model& m, const PSFRaster& psf, Canvas& canvas, const PSFAnsicht& ansicht);

} // namespace kv
