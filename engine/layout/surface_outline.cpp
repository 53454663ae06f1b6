/*
 * Turns one surface of the layout geometry into screen pixels. The axis direction before it plus
 * its own tilt orients everything set off from the vertex, and the size of the pixel radius
 * decides between line and arc.
 */
#include "engine/layout/surface_outline.h"

#include "engine/base/checked.h"
#include "engine/model/medium.h"

#include <cmath>
#include <numbers>

namespace kv {

FlaechenUmriss RechneFlaechenUmriss(const Model& m, int i)
{
    const LayoutGeometrie& g = m.Layout;
    const Real a = g.AchsRichtung[i - 1] + m.Winkel[i] * std::numbers::pi_v<Real> / 180;
    const Real w = m.Winkel[i] * std::numbers::pi_v<Real> / 180;
    const Real s = div(g.Mass, std::fabs(static_cast<Real>(m.FRel)));
    const Real h = g.HalbHoehePx[i];
    const Real sinA = std::sin(a), cosA = std::cos(a);
    const std::int32_t vx = g.ScheitelX[i], vy = g.ScheitelY[i];
    const Real pixelRadius = div(static_cast<Real>(m.Radius[i]) * g.Mass, m.FRel);

    FlaechenUmriss u;
    if (std::fabs(pixelRadius) >= kEbenAbPixelRadius) {
        u.eben = true;
        // Dividing by the tilt's cosine lengthens the line, so that its height measured across the
        // untilted axis stays h.
        const std::int32_t dx = roundToInt(div(h * sinA, std::cos(w)));
        const std::int32_t dy = roundToInt(div(h * cosA, std::cos(w)));
        u.plus = {addInt(vx, dx), addInt(vy, dy)};
        u.minus = {subInt(vx, dx), subInt(vy, dy)};
        return u;
    }
    u.r = roundToInt(pixelRadius);
    // The scale s takes |FRel|, so a negative FRel flips the sign of r above but leaves the centre
    // on the same side of the vertex.
    const Real radius = static_cast<Real>(m.Radius[i]) * s;
    u.mitte = {addInt(vx, roundToInt(radius * cosA)), subInt(vy, roundToInt(radius * sinA))};
    const Real pfeil = static_cast<Real>(g.RandPfeil[i]) * s;
    const std::int32_t ex = addInt(vx, roundToInt(pfeil * cosA));
    const std::int32_t ey = subInt(vy, roundToInt(pfeil * sinA));
    const std::int32_t dx = roundToInt(h * sinA), dy = roundToInt(h * cosA);
    u.minus = {subInt(ex, dx), subInt(ey, dy)};
    u.plus = {addInt(ex, dx), addInt(ey, dy)};
    return u;
}

bool NurMitZonenstrahl(const Model& m, int i)
{
    return istObstruktion(m.Medium[i]) || istBlende(m.Medium[i]);
}

} // namespace kv
