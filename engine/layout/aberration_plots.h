#pragma once
// The layout's two small aberration plots along the bottom edge of the main window:
// longitudinal aberration (LA) and offence against the sine condition (OSC) of the meridional
// fans, per colour, in window pixels.
#include "engine/model/model.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kv {

// The vertical axes of the two plots stand at these x; the curves rise up to 70 px above the
// base line for the marginal zone.
inline constexpr int kLAAchseX = 260;
inline constexpr int kOSCAchseX = 460;
inline constexpr int kPlotHoehe = 70;
// The base line lies this far above the bottom edge of the client area.
inline constexpr int kPlotUntenAbstand = 20;

struct PlotPunkt {
    std::int32_t x = 0, y = 0;
    friend bool operator==(const PlotPunkt&, const PlotPunkt&) = default;
};

struct FehlerPlots {
    // |FarbChr| < 0.001: 100000 px per focal length instead of 10000, with grey axes.
    bool fein = false;
    // Per colour 1..3 (index 0 unused): the start point on the base line, then one point per
    // zone 1..AnzZonen up to the last zone before the first whose fan ray failed. A colour whose
    // paraxial or axis ray failed has no curve; none has one when the green paraxial ray failed.
    std::array<std::vector<PlotPunkt>, 4> LA, OSC;
};

// Whether the plots are drawn: only when pupil zones exist, and on the screen (not in the
// layout picture) only for an untilted axis without a dy tolerance.
bool FehlerPlotsSichtbar(const Model& m, bool bildschirm);

// The curves from the fans of the last Meridian over the base line y0. MathError where the
// fans give a zero divisor (a ray parallel to the axis, a zero slope), before anything is drawn.
FehlerPlots RechneFehlerPlots(const Model& m, int y0);

} // namespace kv
