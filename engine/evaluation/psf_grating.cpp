#include "engine/evaluation/psf_grating.h"

#include "engine/base/checked.h"
#include "engine/evaluation/psf_coordinates.h"
#include "engine/evaluation/psf_figures.h"
#include "engine/evaluation/transfer_curves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv {

namespace {

constexpr double kGrad = std::numbers::pi / 180;

} // namespace

GitterMarken BerechneGitterMarken(int gitterWinkel, double halbWinkel)
{
    const double plus = (halbWinkel - gitterWinkel) * kGrad;
    const double minus = (-gitterWinkel - halbWinkel) * kGrad;
    GitterMarken g;
    g.sP = roundToInt(kMarkenRadius * std::sin(plus));
    g.cP = roundToInt(kMarkenRadius * std::cos(plus));
    g.sM = roundToInt(kMarkenRadius * std::sin(minus));
    g.cM = roundToInt(kMarkenRadius * std::cos(minus));
    g.kreisRadius = roundToInt(kGitterRadius * std::sin(halbWinkel * kGrad));
    return g;
}

double GitterAbstandSek(double halbWinkel, float psfRadius, int R)
{
    // The inner quotient is the grid radius in arc seconds, and R makes it a value per step; h =
    // 90 spans 220 steps.
    return store(div(std::sin(halbWinkel * kGrad) * 2 * kGitterRadius * (psfRadius / kBogenSekunde), R));
}

double GitterAbstandMy(double abstandSek, double brennweite)
{
    return store(static_cast<Real>(abstandSek) * brennweite * kBogenSekunde * 1000);
}

std::optional<int> MarkerIndex(float frequenzSkala, double abstandSek)
{
    // The negated comparisons also refuse NaN.
    if (!(abstandSek > 0) || !(frequenzSkala > 0)) return std::nullopt;
    const double index = std::nearbyint(kKurvenPunkte / static_cast<double>(frequenzSkala) / abstandSek);
    if (!(index >= 0 && index <= kKurvenPunkte)) return std::nullopt;
    return static_cast<int>(index);
}

std::optional<double> MausWinkel(int x, int y)
{
    if (y == kScheibeY) return std::nullopt;
    // A plain atan keeps only the line's slope: (120, 130) and (100, 110) both give -45.
    return std::atan(static_cast<double>(x - kScheibeX) / (kScheibeY - y)) / kGrad;
}

int GitterWinkelNachDrehung(float gitterWinkel, double drehung)
{
    int g = 5 * roundToInt((gitterWinkel + drehung) / 5);
    // One fold suffices for sums within ±270: 88 + 5 rounds to 95 and becomes -85.
    if (g > 90) g -= 180;
    if (g < -90) g += 180;
    return g;
}

double HalbWinkelNachMarke(double halbWinkel, double drehung, bool minusMarke)
{
    const double h = minusMarke ? halbWinkel - drehung : halbWinkel + drehung;
    // The lower bound keeps sin h above 0, so the period cannot collapse to zero.
    return std::clamp(h, kKleinsterHalbWinkel, kGroessterHalbWinkel);
}

} // namespace kv
