#pragma once
// The PSF window's geometry in client pixels: the window and the picture of the PSF alone, the
// two discs, the curve panel, the grating's marks and circle, and the rim where the mouse takes
// a mark.
#include "engine/base/checked.h"

namespace kv {

// The window's client area, 638 × 351 pixels.
inline constexpr int kPSFFensterBreite = 638, kPSFFensterHoehe = 351;
// The picture of the PSF alone, 220 × 220 pixels.
inline constexpr int kPSFGrafikGroesse = 220;

// The reference disc's centre, and the actual disc's, from which mouse angles are measured.
inline constexpr int kReferenzX = 530, kReferenzY = 120;
inline constexpr int kScheibeX = 110, kScheibeY = 120;
// Both discs lie on black discs of this radius; rings beyond kGroessterRing stay outside them.
inline constexpr int kSchwarzeScheibe = 105;
inline constexpr int kGroessterRing = 108;

// The grating marks lie on the circle of radius 109 about the actual disc's centre; the
// grating circle has the radius 110·sin h, and the grating's rim the radius 110.
inline constexpr int kMarkenRadius = 109;
inline constexpr int kGitterRadius = 110;

// A press between the PSF and the rim, within 2° of a mark, drags that mark; a press on the
// PSF turns the grating.
inline constexpr double kRandInnen = 102, kRandAussen = 111, kMarkenFang = 2;

// The curve panel: index n at x = 220 + 5n, MTF 1 at y = 0 and 0 at y = 200, one pixel per 5°
// of phase down to y = 240.
inline constexpr int kPanelLinks = 220, kPanelRechts = 420, kNullLinie = 200, kPanelUnten = 240;
inline int kurvenX(int n) { return kPanelLinks + 5 * n; }
inline int mtfY(float mtf) { return kNullLinie - roundToInt(200 * static_cast<Real>(mtf)); }
inline int ptfY(float ptf) { return kNullLinie - roundToInt(ptf); }

} // namespace kv
