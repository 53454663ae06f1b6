#pragma once
// What the spot window computes before it draws: the reference circles at the spot scale, the
// image field, the picked point's real chief ray in the field map and the defocus of the current
// focus; the pick in the field map and the focus step of a stepper position.
#include "engine/evaluation/spot.h"
#include "engine/model/model.h"

#include <cstdint>
#include <optional>

namespace kv {

// The field map's centre, the axis.
inline constexpr std::int32_t kFeldMitteX = kFeldLinks + 100, kFeldMitteY = kFeldOben + 100;

// Scale values of one drawing, in window pixels where not said otherwise.
struct SpotAnzeige {
    double Bildwinkel = 0; // picked field angle, degrees
    double TanW = 0;       // tan(MaxWinkel)
    double BildHoehe = 0;  // FRel·TanW: paraxial image height of the full field, system units
    // First dark ring of the Airy disc at the green wavelength, unrounded, and the radii drawn:
    // Airy, half of 0.025 mm of film grain, one arc second of seeing at the focal length.
    double AiryRadius = 0;
    std::int32_t AiryPixel = 0, KornPixel = 0, SeeingPixel = 0;
    double FeldMM = 0; // image field diameter, mm
    // The picked point's real chief ray in map pixels (100 = the paraxial height of MaxWinkel):
    // X along the image's y (to the left of the map), Y along its x (upwards). Without a field
    // (MaxWinkel 0) the mark stays on the axis.
    std::int32_t HauptPixX = 0, HauptPixY = 0;
};
SpotAnzeige RechneSpotAnzeige(const Model& m, const SpotPick& pick);

// Defocus of the focus plane Fokus at the PSF wavelength.
struct SpotDefokus {
    double W1 = 0;       // from the fitted best focus, waves
    double G = 0;        // from the paraxial focus, mm
    double W2 = 0;       // G in waves
    double W3 = 0;       // the target Gaussian defocus, waves
    double LambdaNM = 0; // the PSF wavelength, nm
};
SpotDefokus RechneSpotDefokus(const Model& m);

// The field point a mouse press at window pixel (x, y) picks: empty outside the 200 × 200 map
// (its left edge x = kFeldLinks excluded); a press outside the map's circle picks the point of
// the circle in its direction, so that the field never exceeds MaxWinkel.
std::optional<SpotPick> WaehlePunkt(std::int32_t x, std::int32_t y);

// The relative focus step of stepper position q (1..4): 10^q · 1e-7.
double FokusSchrittStufe(int q);

} // namespace kv
