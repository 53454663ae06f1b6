#pragma once
// The spot window's computation: the best focus and best image surface fitted from three field
// points, written into the image row; the real chief rays of the axis and of the picked field
// point; every ray of the pupil grid for both points in the three colours, stored with its
// wavefront error; distortion, light sums, light loss and vignetting.
#include "engine/model/model.h"
#include "engine/base/parallel.h"
#include "engine/evaluation/spot_rays.h"
#include "engine/model/ui_hooks.h"

#include <array>
#include <cstdint>
#include <optional>

namespace kv {

// The field map of the spot window, in window pixels: a 200 × 200 square whose inscribed circle
// of radius 100 stands for MaxWinkel, centred on the axis.
inline constexpr std::int32_t kFeldLinks = 275, kFeldOben = 75;

// The picked field point in the field map; initially the top of the circle, the full field in
// the drawing plane.
struct SpotPick {
    std::int32_t PunktX = 375, PunktY = 75;
};

// The spot centres of the axis (field point 1) and of the picked point (2).
inline constexpr std::int32_t kSpotMitteX = 120;
inline constexpr std::int32_t spotMitteY(int feld) { return 100 + 140 * (feld - 1); }

// Drawing while the computation runs; the engine itself draws nothing.
class SpotZeichnung {
public:
    virtual ~SpotZeichnung() = default;
    // First, unless an arrow key is held (TasteGedrueckt): the field map with its texts, the old
    // chief-ray mark erased. feldGrad is the full field 2·MaxWinkel in degrees, feldMM the image
    // field's diameter in mm.
    virtual void feldKarte(double /*feldGrad*/, double /*feldMM*/) {}
    // One spot pixel of field point `feld` (1 axis, 2 picked point), as soon as its ray is traced:
    // window pixel (x, y) in the colour of `farbe` (1 red, 2 blue, 3 green).
    virtual void spotPixel(int /*feld*/, std::int32_t /*x*/, std::int32_t /*y*/, int /*farbe*/) {}
};

// The figures of the last finished computation. A figure that cannot be computed is empty,
// never a value of an earlier computation.
struct SpotFiguren {
    double Bildwinkel = 0;   // picked field angle, degrees
    double BildRadius = 0;   // radius of the best image sphere, system units
    double BildNeigung = 0;  // tilt of the best image surface, degrees
    double BildPosition = 0; // azimuth of that tilt, degrees
    double SchnittweiteMM = 0; // back focal distance to the best focus, mm
    double Verzeichnung = 0;   // distortion of the picked point, percent
    // Per field point 1 (axis) and 2 (picked point); entry 0 is 0 / empty.
    std::array<double, 3> LichtSumme{};  // summed weights of the unstopped pupil positions
    std::array<double, 3> Abschattung{}; // light loss against the full, clear grid, percent
    std::array<std::optional<double>, 3> Vignette{};  // light loss against the axis, percent; empty when the axis gets no light
    std::array<std::optional<double>, 3> EffBlende{}; // effective f-number; empty at 100 % light loss
};

// TSpotForm.berechnen: the whole computation on the model's system and grid, on `threads`
// threads, by default as many as its rays are worth (the results do not depend on their number).
// Writes the image row (Abstand[AnzFl], Winkel and Radius of row AnzFl+1), FokusVersatz, Fokus,
// Fokus0, HauptX, HauptY and the rays; at its end sets SpotBerechnet and PSFNeu, clears
// SystemGeaendert and ZielGeaendert, beeps and invalidates the main window. A failure (MathError:
// the system cannot be traced, the chief ray of a field point fails) restores the image row,
// FokusVersatz, Fokus, Fokus0, HauptX and HauptY and leaves the rays marked not computed; the
// figures then keep the last finished computation's.
void BerechneSpot(Model& m, SpotStrahlen& strahlen, SpotFiguren& figuren, const SpotPick& pick,
                  SpotZeichnung& zeichnung, UiHooks& ui, unsigned threads = kThreadsByWork);

// The paint must compute before it draws: the rays are not computed, belong to an earlier grid,
// or the system or the image-surface choice changed since.
bool SpotVeraltet(const Model& m, const SpotStrahlen& strahlen);

// The window pixel of the stored ray (a, z, c, f) on the plane at `fokus` (an axial distance
// from the ray's back plane), centred on the chief ray of field point f; empty where the offset
// from the spot centre lies beyond any canvas.
struct SpotPunkt {
    std::int32_t x, y;
};
std::optional<SpotPunkt> spotPixel(const Model& m, const SpotStrahlen& strahlen, int a, int z, int c, int f,
                                   double fokus);

// Redraws the spots of both field points at `fokus` from the stored rays: every pupil position
// of the traced grid whose weight is above zero, in the order colour, zone, azimuth.
void ZeichneSpots(const Model& m, const SpotStrahlen& strahlen, double fokus, SpotZeichnung& zeichnung);
// The same for field point f alone.
void ZeichneFeldSpots(const Model& m, const SpotStrahlen& strahlen, int f, double fokus, SpotZeichnung& zeichnung);

} // namespace kv
