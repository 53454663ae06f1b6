/*
 * Builds the layout picture in system units and turns it into pixels with one scale, Mass /
 * |FRel|. RechneKoord leads: it refreshes indices and vertices, moves the drawing if needed,
 * traces the rays of three fields, then derives the obstruction and the zone ray. The steps share
 * m.Layout and the ray block m.Strahl, which is loaded before each RechneStrahl and read after it.
 * Their order counts, because rays are drawn from the vertex positions and axis directions, and
 * the obstruction reads the pixels of the drawn rays.
 */
#include "engine/layout/layout_geometry.h"

#include "engine/base/angles.h"
#include "engine/base/checked.h"
#include "engine/optics/glass.h"
#include "engine/model/medium.h"
#include "engine/model/pupil_grid.h"
#include "engine/trace/ray_tracer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv {

namespace {

constexpr Real kPi = std::numbers::pi_v<Real>;

// Pixels per system unit.
Real pixelScale(const Model& m) { return div(m.Layout.Mass, std::fabs(static_cast<Real>(m.FRel))); }

// Widens the extent by vertex i and turns it back into a length, so Laenge is final only after the
// last vertex. With Mass 300, FRel 1 and Brennweite0 1000, an extent of 450 px gives 1500.
void trackExtent(Model& m, int i)
{
    LayoutGeometrie& g = m.Layout;
    g.PixMaxX = std::max<double>(g.PixMaxX, g.ScheitelX[i]);
    g.PixMinX = std::min<double>(g.PixMinX, g.ScheitelX[i]);
    g.Laenge = store(div(static_cast<Real>(g.PixMaxX) - g.PixMinX, g.Mass) * m.FRel * m.Brennweite0);
}

// The folded axis after surface i and its vertex; the position tolerances shift the drawn
// vertex only in the first pass.
void placeVertex(Model& m, int i, bool withTolerances)
{
    LayoutGeometrie& g = m.Layout;
    const Real k = pixelScale(m);
    const Real theta = m.Winkel[i] * kPi / 180;
    const Real before = g.AchsRichtung[i - 1];
    // Snell's law applied to the tilt. A mirror between indices 1 and -1 tilted by 45 degrees
    // gives a refracted angle of -45, so the axis turns by 45 + 45 = 90 degrees.
    const double refracted = ArcSin(store(std::sin(theta) * div(m.Brechz[i - 1][3], m.Brechz[i][3])));
    g.AchsRichtung[i] = store(before + theta - refracted);
    // Each position builds on row i - 1, so vertices must be placed in ascending order. The
    // tolerance shifts below enter only the pixels, and later vertices are not displaced by them.
    g.ScheitelPosX[i] = store(g.ScheitelPosX[i - 1] + std::cos(before) * m.Abstand[i - 1]);
    g.ScheitelPosY[i] = store(g.ScheitelPosY[i - 1] - std::sin(before) * m.Abstand[i - 1]);
    const Real dx = withTolerances ? std::sin(before) * m.TolDx[i] : 0;
    const Real dy = withTolerances ? std::cos(before) * m.TolDy[i] : 0;
    g.ScheitelX[i] = addInt(roundToInt(k * (g.ScheitelPosX[i] + dx)), g.AchseX);
    g.ScheitelY[i] = addInt(roundToInt(k * (g.ScheitelPosY[i] - dy)), g.AchseY);
    trackExtent(m, i);
}

// Indices at the current wavelengths, deviation marks, height-factor reset and vertices.
void surfacePass(Model& m, UiHooks& ui)
{
    for (int i = 0; i <= m.AnzFl + 1; ++i) {
        m.NLAbwRot[i] = m.NLAbwGruen[i] = m.NLAbwBlau[i] = false;
        // The index of row i has to be current before placeVertex below, which divides the index
        // of row i - 1 by it. A medium without coefficients keeps its stored index.
        if (hatGlaskoeffizienten(m.Medium[i])) {
            const NLAbweichungen marks = MarkiereNLAbweichungen(m, i);
            for (int k = 0; k < marks.anzahl; ++k) ui.markWavelengthDeviation(i, marks.liste[k].farbe, marks.liste[k].lambda);
            RechneGlasformel(m, i);
        }
        m.HoehenFaktor[i] = 1.0;
        m.MaxStrahlHoehe[i] = 0;
        if (i >= 1) placeVertex(m, i, true);
    }
}

// A vertex left of surface 1 (light returning past it): the leftmost vertex moves 100 pixels
// right of the origin, and the image surface to the best focus of the spot computation.
void fitDrawing(Model& m)
{
    LayoutGeometrie& g = m.Layout;
    if (!(g.AchseX > g.PixMinX)) return;
    // AchseX still equals UrsprungX here. With both at 200 and the leftmost vertex at -50, the new
    // axis is 200 + 200 + 100 + 50 = 550; that vertex, 250 px left of it, lands at 300.
    g.AchseX = subInt(addInt(addInt(g.AchseX, m.UrsprungX), 100), roundToInt(g.PixMinX));
    // The extent starts afresh, or the positions of the first pass would still count in Laenge.
    g.PixMaxX = 0;
    g.PixMinX = 2000;
    // The change is made in the model's own Abstand, so the rays traced afterwards meet the moved
    // image surface too.
    m.Abstand[m.AnzFl] = store(static_cast<Real>(m.Abstand[m.AnzFl]) + m.FokusVersatz);
    for (int i = 1; i <= m.AnzFl + 1; ++i) placeVertex(m, i, false);
}

// Sets the direction cosines of a ray in the meridional plane. The offset tilts it for an object
// at finite distance: pupil radius 0.05 and ObjWeite 10 give 0.005 rad, and the term fades as the
// object moves away.
void aimRay(StrahlBlock& s, Real feldWinkel, Real offset)
{
    const Real phi = feldWinkel + offset;
    s.StrahlN = store(std::cos(phi));
    s.StrahlM = store(std::sin(phi));
    s.StrahlL = 0;
}

// The two marginal rays of one field: the clear-aperture heights grow ray by ray.
void marginalRays(Model& m, Real feldWinkel)
{
    StrahlBlock& s = m.Strahl;
    const int zones = m.Raster.AnzZonen;
    for (int e = 0; e <= 1; ++e) {
        s.Azimut = e == 0 ? 0 : store(kPi);
        const Real r = ZonenPupillenRadius(m, zones);
        s.PupillenRadius = store(r);
        aimRay(s, feldWinkel, e == 0 ? -div(r, m.ObjWeite) : div(r, m.ObjWeite));
        RechneStrahl(m);
        for (int i = 1; i <= m.AnzFl + 1; ++i) {
            // The maximum runs over both rays and all three fields, since only surfacePass sets it
            // to zero. With OeffZahl 10 and HRel 1 the paraxial height is 1 / 20 = 0.05, so a ray
            // at 0.06 gives the factor 1.2.
            m.MaxStrahlHoehe[i] = std::max(m.MaxStrahlHoehe[i], std::fabs(s.FlX[i]));
            // A surface on an intermediate image (or the image row at field 0) has no paraxial
            // height: its factor stays 1.
            if (m.HRel[i] != 0)
                m.HoehenFaktor[i] = store(static_cast<Real>(m.MaxStrahlHoehe[i]) / m.HRel[i] * 2 * m.OeffZahl);
        }
    }
}

// The drawn edge ray e of field f: the outermost unstopped zone on its side of the pupil,
// crossing to the other side when every zone of its own side is stopped.
void drawnRay(Model& m, int e, int f, Real feldWinkel)
{
    StrahlBlock& s = m.Strahl;
    LayoutGeometrie& g = m.Layout;
    const int zones = m.Raster.AnzZonen;
    // z runs down through 0 into negative numbers, which stand for the other side at radius |z|.
    // With 3 zones the tries are 3, 2, 1, 0, -1, -2, -3, -4; the last is kept even when blocked,
    // so the loop ends.
    for (int z = zones;; --z) {
        const Real r = ZonenPupillenRadius(m, std::abs(z));
        s.PupillenRadius = store(r);
        s.Blockiert = false;
        aimRay(s, feldWinkel, e == 0 ? -div(r, m.ObjWeite) : div(r, m.ObjWeite));
        const bool ownSide = z >= 0;
        s.Azimut = (e == 0) == ownSide ? 0 : store(kPi);
        RechneStrahl(m);
        if (!s.Blockiert || std::abs(z) >= zones + 1) break;
    }

    const Real k = pixelScale(m);
    for (int i = 1; i <= m.AnzFl + 1; ++i) {
        const Real d = g.AchsRichtung[i];
        const Real z = static_cast<Real>(s.FlZ[i]) + m.TolDx[i];
        const Real x = static_cast<Real>(s.FlX[i]) + m.TolDy[i];
        // Turns the point from the surface's frame, z along the axis and x across it, into the
        // picture. At d = 0 this is PosX + z and PosY - x, because screen y grows downwards.
        g.PixStrahlX[e][f][i] =
            addInt(roundToInt(k * (g.ScheitelPosX[i] + std::cos(d) * z - std::sin(d) * x)), g.AchseX);
        g.PixStrahlY[e][f][i] =
            addInt(roundToInt(k * (g.ScheitelPosY[i] - std::cos(d) * x - std::sin(d) * z)), g.AchseY);

        if (std::fabs(k * s.FlX[i]) > g.MaxHoehePx[i]) {
            // A Grenz of 1 or more enlarges the rim, 1.05 by five percent; below 1 the ray height
            // itself is the rim.
            g.RandHoehe = m.Grenz[i] >= 1 ? store(static_cast<Real>(s.FlX[i]) * m.Grenz[i]) : s.FlX[i];
            g.MaxHoehePx[i] = store(std::fabs(k * g.RandHoehe));
            // Stops and obstructions take their size from the paraxial height instead of the ray:
            // Mass 400, HRel 1, Grenz 0.3 and OeffZahl 10 give 400 * 0.3 / 20 = 6 px.
            if (istBlende(m.Medium[i]) || istObstruktion(m.Medium[i]))
                g.MaxHoehePx[i] = store(std::fabs(div(div(static_cast<Real>(g.Mass) * m.HRel[i] * m.Grenz[i], 2), m.OeffZahl)));
            // A rim beyond the sphere's radius draws the sag of the hemisphere.
            const Real ratio = div(g.RandHoehe, m.Radius[i]);
            // The sag keeps the sign of the radius: radius -2 and rim height 1.2 give ratio 0.6,
            // root 0.8 and sag 0.2 * -2 = -0.4.
            g.RandPfeil[i] = store((1 - std::sqrt(1 - std::min<Real>(ratio * ratio, 1))) * m.Radius[i]);
            g.HalbHoehePx[i] = g.MaxHoehePx[i];
        }
    }
}

// The part of the axial beam's width at the secondary that the secondary's footprint covers.
double obstruction(const Model& m)
{
    if (!m.SpiegelGef) return 0;
    const LayoutGeometrie& g = m.Layout;
    const Real k = pixelScale(m);
    const int p = m.ErsterSpiegel - m.FangPlus;
    Real ya, yb;
    // At p <= 1 no ray point is drawn for row p - 1, so the beam is taken as the full pupil: k =
    // 400 and OeffZahl 10 give 20 px on either side of the axis.
    if (m.ErsterSpiegel <= m.FangPlus + 1) {
        ya = g.AchseY + div(div(k, 2), m.OeffZahl);
        yb = g.AchseY - div(div(k, 2), m.OeffZahl);
    } else {
        if (m.Abstand[p - 1] == 0) return 0;
        // Extends the segment from p - 1 to p in proportion to the distances: heights 120 and 110
        // with q = 0.5 lead to 105. The test above keeps the divisor from being 0.
        const Real q = static_cast<Real>(m.Abstand[m.FangFl - 1]) / m.Abstand[p - 1];
        const auto& y1 = g.PixStrahlY[1][1];
        const auto& y0 = g.PixStrahlY[0][1];
        ya = y1[p] - q * (y1[p - 1] - y1[p]);
        yb = y0[p] - q * (y0[p - 1] - y0[p]);
    }
    const Real s1 = g.PixStrahlY[1][0][m.FangFl];
    const Real s2 = g.PixStrahlY[0][2][m.FangFl];
    // The footprint spans edge rays of the two outer fields and is cut to the beam. Edges 125 and
    // 95 in a beam from 120 to 80 leave 30 - 5 = 25, an obstruction of 25 / 40 = 0.625.
    Real shadow = s1 - s2;
    if (s1 > ya) shadow -= s1 - ya;
    if (s2 < yb) shadow -= yb - s2;
    if (shadow < 0) shadow = 0;
    if (ya == yb) return 0;
    return store(std::fabs(shadow / (ya - yb)));
}

void zoneRay(Model& m)
{
    StrahlBlock& s = m.Strahl;
    LayoutGeometrie& g = m.Layout;
    s.FeldNr = 1;
    s.FeldWinkel = 0;
    s.PupillenRadius = m.ZonenHoehe;
    s.Azimut = 0;
    aimRay(s, m.MarkWinkel * kPi / 180, 0);
    RechneStrahl(m);
    const Real k = pixelScale(m);
    for (int i = 1; i <= m.AnzFl + 1; ++i) {
        const Real d = g.AchsRichtung[i];
        g.PixStrahlX[0][3][i] =
            addInt(roundToInt(k * (g.ScheitelPosX[i] + std::cos(d) * s.FlZ[i] - std::sin(d) * s.FlX[i])), g.AchseX);
        g.PixStrahlY[0][3][i] =
            addInt(roundToInt(k * (g.ScheitelPosY[i] - std::cos(d) * s.FlX[i] - std::sin(d) * s.FlZ[i])), g.AchseY);
        g.ZonenCosI[i] = s.FlCosI[i];
        g.ZonenWeg[i] = s.FlWeg[i];
        const double r = m.Radius[i];
        // Puts the sign of the radius on the half height, so this must follow the last drawnRay;
        // the hit test takes the absolute value again.
        g.HalbHoehePx[i] *= (r > 0) - (r < 0);
    }
}

} // namespace

void RechneKoord(Model& m, UiHooks& ui)
{
    LayoutGeometrie& g = m.Layout;
    const int n = m.AnzFl;

    // Surface 1 thereby gets the same position as row 0.
    m.Abstand[0] = 0;
    g.Mass = m.LupeAn ? m.LupenMass : m.LayoutMass;
    g.AchseX = m.UrsprungX;
    g.AchseY = m.UrsprungY;
    g.PixMaxX = 0;
    g.PixMinX = 2000;

    surfacePass(m, ui);
    fitDrawing(m);

    const Real w = m.MaxWinkel * kPi / 180;
    // The paraxial image height, needed before marginalRays divides by it: 1 degree at OeffZahl 10
    // gives 20 * 0.01746 = 0.349.
    m.HRel[n + 1] = store(2 * static_cast<Real>(m.OeffZahl) * div(std::sin(w), std::cos(w)));
    for (int i = 1; i <= n + 1; ++i) {
        g.MaxHoehePx[i] = 0;
        g.RandPfeil[i] = 0;
    }

    StrahlBlock& s = m.Strahl;
    s.Azimut = 0;
    s.FarbNr = 3;
    for (int f = 0; f <= 2; ++f) {
        s.FeldNr = static_cast<std::uint8_t>(f);
        // f = 0, 1, 2 stands for the fields -MaxWinkel, 0 and +MaxWinkel.
        const Real feldWinkel = (f - 1) * static_cast<Real>(m.MaxWinkel) * kPi / 180;
        s.FeldWinkel = store(feldWinkel);
        marginalRays(m, feldWinkel);
        for (int e = 0; e <= 1; ++e) drawnRay(m, e, f, feldWinkel);
    }

    g.Obstruktion = obstruction(m);
    zoneRay(m);
}

} // namespace kv
