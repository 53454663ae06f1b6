#pragma once
// The spot window's drawing on a canvas: the screen and the exported picture come from the same
// routine, the picture with the differences of its target.
#include "engine/evaluation/spot.h"
#include "engine/evaluation/spot_texts.h"
#include "engine/model/model.h"
#include "platform/canvas.h"

#include <QImage>
#include <QString>

namespace kv {

// The colour of a spot pixel of colour index `farbe` (1 red, 2 blue, 3 green).
QColor spotFarbe(int farbe);

// Spot pixels of the engine's drawing, set on a canvas.
class CanvasSpots : public SpotZeichnung {
public:
    explicit CanvasSpots(Canvas& canvas) : canvas_(canvas) {}
    void spotPixel(int feld, std::int32_t x, std::int32_t y, int farbe) override;

protected:
    Canvas& canvas_;
};

struct SpotBildQuelle {
    const Model& m;
    const SpotStrahlen& strahlen;
    const SpotFiguren& figuren;
    const SpotPick& pick;
    bool mitSpots;  // the rays are those of the current system, grid and choice
    char separator; // the user's decimal separator
};

// The window's client area of `size` from its background on: for the axis, then the picked
// point, the spot at the focus Fokus and, unless an arrow key is held (TasteGedrueckt), the three
// reference circles with their legends, the field map, its marks and every text.
void ZeichneSpotFenster(Canvas& canvas, QSize size, const SpotBildQuelle& q, SpotZiel ziel);

// The picture's footer below both rounds: the main window's caption and its icon.
void ZeichneSpotFuss(Canvas& canvas, const QString& caption, const QImage& icon);

// What the computation draws before its rays, on the cleared client area: the field map with
// the marks of the axis and of the pick, title, author and the image field.
void ZeichneFeldKarte(Canvas& canvas, const Model& m, const SpotPick& pick, double feldGrad, double feldMM,
                      char separator);

// The diagram of a computation that failed: the field map, for another pick, and the reason.
void ZeichneSpotFehler(Canvas& canvas, QSize size, const SpotPick& pick, const QString& grund);

} // namespace kv
