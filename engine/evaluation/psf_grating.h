#pragma once
// The modulation grating over the actual PSF disc: its two marks on the rim, the circle of half
// a period, the period in arc seconds and µm, the curve index of its frequency, and how the
// mouse turns it and sets its half angle.
#include <optional>

namespace kv {

// The half angle h between the grating marks is kept within these bounds, degrees.
inline constexpr double kKleinsterHalbWinkel = 1.0, kGroessterHalbWinkel = 90.0;

// The marks on the circle of radius 109 about the disc's centre, at angles clockwise from the
// top: P+ at h - g, P- at -g - h, as offsets (round(109·sin), round(109·cos)); P+ lies at
// (110 + sP, 120 - cP). The circle of half a period has the radius round(110·sin h).
struct GitterMarken {
    int sP = 0, cP = 0, sM = 0, cM = 0;
    int kreisRadius = 0;
};
GitterMarken BerechneGitterMarken(int gitterWinkel, double halbWinkel);

// The grating period of half angle h, arc seconds: twice the circle's radius 110·sin h in grid
// steps, the grid radius R spanning psfRadius (radians).
double GitterAbstandSek(double halbWinkel, float psfRadius, int R);
// The same period in µm in the image plane of focal length `brennweite` (mm).
double GitterAbstandMy(double abstandSek, double brennweite);

// The curve index round(40 / K / period) of the grating's frequency; empty when the period is
// not positive or the index lies outside the curves' 0..40.
std::optional<int> MarkerIndex(float frequenzSkala, double abstandSek);

// The direction of window point (x, y) seen from the disc's centre, degrees clockwise from the
// upward vertical, folded into -90..90 (a point below the centre gives the opposite direction);
// empty on the centre's own line y = 120.
std::optional<double> MausWinkel(int x, int y);

// The grating angle after a rotation by `drehung` degrees from `gitterWinkel`: the nearest
// multiple of 5° (a half step to the even multiple), folded into -90..90.
int GitterWinkelNachDrehung(float gitterWinkel, double drehung);

// The half angle after a mark drag by `drehung` degrees: the mark at -(g + h) narrows the
// grating as it turns clockwise, the mark at h - g widens it; kept within the bounds above.
double HalbWinkelNachMarke(double halbWinkel, double drehung, bool minusMarke);

} // namespace kv
