#pragma once
// The texts of the spot window and of its exported picture: what stands where, in which colour,
// with the numbers in their formats. Texts are Windows-1252, like the model's.
#include "engine/evaluation/spot.h"
#include "engine/evaluation/spot_display.h"
#include "engine/model/model.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

// The colour a text is drawn in; the window knows the colours.
enum class SpotTextFarbe {
    Schwarz,
    Airy,   // dark yellow, like its circle's
    Seeing, // dark magenta
    Korn,   // the desktop colour
    Rot,
    Gruen,
    Blau,
};

struct SpotText {
    std::int32_t x = 0, y = 0; // top-left corner, window pixels
    std::string text;
    SpotTextFarbe farbe = SpotTextFarbe::Schwarz;
    friend bool operator==(const SpotText&, const SpotText&) = default;
};

// The window, or its exported picture: the picture writes every number with its decimals
// right-aligned in the width of its precision and with a decimal point, cuts every text to 41
// characters, spaces the panel 20 pixels apart without the "Position" line and moves the seeing
// legend.
enum class SpotZiel { Bildschirm, Bild };

// Every text of the picture, and title and author on the field map, are cut to this many
// characters.
inline constexpr std::size_t kSpotTextLaenge = 41;

// The texts of one round of the drawing, in the order drawn: the image surface, field angles
// and f-numbers beside the spots, the circle legends, title and author, the image field, the
// defocus lines, the panel of figures and the three wavelengths. `separator` is the user's
// decimal separator, which the window's numbers take. A figure that could not be computed shows
// "--".
std::vector<SpotText> SpotTexte(const Model& m, const SpotFiguren& fig, const SpotAnzeige& anzeige,
                                const SpotDefokus& defokus, SpotZiel ziel, char separator);

// The texts the computation draws with the field map before its rays: title and author cut to
// 41 characters and the image field, for a full field of `feldGrad` degrees and `feldMM` mm.
std::vector<SpotText> FeldKartenTexte(const Model& m, double feldGrad, double feldMM, char separator);

} // namespace kv
