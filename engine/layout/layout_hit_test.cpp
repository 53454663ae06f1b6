#include "engine/layout/layout_hit_test.h"

#include "engine/base/checked.h"
#include "engine/model/medium.h"
#include "engine/model/resets.h"
#include "engine/model/settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace kv {

namespace {

constexpr Real kGrad = std::numbers::pi_v<Real> / 180;
constexpr Real kAchsEps = 1e-6;
// The zone ray is picked left of this column, where the fans come in.
constexpr int kZonenSpalte = 20;

// A point in the frame of a surface: t along its axis, u across it (screen y grows downwards).
struct Rahmen {
    Real t, u;
};

// At richtung 0 this gives t = dx and u = -dy, so a point above the vertex has a positive u.
Rahmen imRahmen(Real dx, Real dy, Real richtung)
{
    const Real c = std::cos(richtung), s = std::sin(richtung);
    return {c * dx - s * dy, -s * dx - c * dy};
}

bool zwischen(Real v, Real unten, Real oben) { return v > unten && v < oben; }

Real vorzeichen(Real v) { return (v > 0) - (v < 0); }

// The press lies on the axis segment from vertex i to vertex i+1, clear of both vertices.
bool abstandGetroffen(const Model& m, int i, int x, int y)
{
    const LayoutGeometrie& g = m.Layout;
    const int xi = g.ScheitelX[i], yi = g.ScheitelY[i], xn = g.ScheitelX[i + 1], yn = g.ScheitelY[i + 1];
    const int dx = x - xi, dy = y - yi;
    const Real b = g.AchsRichtung[i];
    // On a level axis the sign of Abstand tells on which side the next vertex lies. Vertices at x
    // = 100 and 150 accept 105 to 145, and Abstand 0 leaves nothing to hit.
    if (std::fabs(b) < kAchsEps) {
        if (std::abs(dy) >= kTrefferPixel) return false;
        if (m.Abstand[i] > 0) return zwischen(x, xi + kTrefferPixel, xn - kTrefferPixel);
        if (m.Abstand[i] < 0) return zwischen(x, xn + kTrefferPixel, xi - kTrefferPixel);
        return false;
    }
    const Real c = std::cos(b), s = std::sin(b);
    // A vertical axis is handled apart, since the tangent below would divide by a cosine near 0.
    if (std::fabs(c) < kAchsEps) {
        if (std::abs(dx) >= kTrefferPixel) return false;
        if (s > 0) return zwischen(y, yn + kTrefferPixel, yi - kTrefferPixel);
        return zwischen(y, yi + kTrefferPixel, yn - kTrefferPixel);
    }
    const Real tanB = s / c;
    // The gap to the line is taken along y and along x, and either may be small enough, which
    // serves flat and steep axes alike.
    const bool nahe = std::fabs(dx * tanB + dy) < kTrefferPixel || std::fabs(dx + dy / tanB) < kTrefferPixel;
    if (!nahe) return false;
    const bool imY = s < 0 ? zwischen(y, yi, yn) : zwischen(y, yn, yi);
    if (c > 0) return zwischen(x, std::min(xi, xn), std::max(xi, xn)) || imY;
    return imY;
}

class Pruefung {
public:
    Pruefung(Model& m, int x, int y) : m_(m), x_(x), y_(y)
    {
        // Pixels per radius unit; checked before anything is written.
        skala_ = div(m.Layout.Mass, m.FRel);
    }

    Treffer laufe()
    {
        Treffer t;
        // Cleared first, so that during the run SelAktiv means that this press has hit something.
        // The loop bound keeps row i + 1, which flaeche reads, inside the arrays.
        m_.SelAktiv = false;
        for (int i = 1; i <= m_.AnzFl && i + 1 <= kMaxRow; ++i) flaeche(i, t);
        t.auswahlGeaendert = m_.AnzFl >= 1;
        if (t.auswahlGeaendert && !m_.SelAktiv) StDefBool(m_);
        return t;
    }

private:
    void flaeche(int i, Treffer& t)
    {
        const LayoutGeometrie& g = m_.Layout;
        const Real dx = x_ - g.ScheitelX[i], dy = y_ - g.ScheitelY[i];
        const Real dxN = x_ - g.ScheitelX[i + 1], dyN = y_ - g.ScheitelY[i + 1];
        const Rahmen p = imRahmen(dx, dy, g.AchsRichtung[i - 1] + m_.Winkel[i] * kGrad);
        const Rahmen pN = imRahmen(dxN, dyN, g.AchsRichtung[i] + m_.Winkel[i + 1] * kGrad);
        const Real r = m_.Radius[i] * skala_;

        if (i == 1 && x_ < kZonenSpalte) zonenstrahl(dy);

        const std::string& medium = m_.Medium[i];
        if (!istBlende(medium) && !istObstruktion(medium) && std::fabs(p.u) < std::fabs(g.HalbHoehePx[i])) {
            // An index of exactly 1 or -1 is no glass, so there is no lens body behind such a
            // surface.
            if (!m_.SelAktiv && std::fabs(m_.Brechz[i][3]) != 1) {
                const Real rN = m_.Radius[i + 1] * skala_;
                const Real s = vorzeichen(m_.Abstand[i]);
                // The curves are taken as parabolas with sag u * u / 2r: u = 20 and r = 200 give 1
                // px. The factor s turns both comparisons round when the light runs to the left.
                const bool hinterFlaeche = (div(p.u * p.u / 2, r) - p.t) * s < 0;
                const bool vorNaechster = (div(pN.u * pN.u / 2, rN) - pN.t) * s > 0;
                if (hinterFlaeche && vorNaechster) gruppe(i, t);
            }
            // The left side is the squared distance from the centre of curvature minus r squared,
            // about 2|r| times the distance from the curve, so the limit 4|r| accepts about 2 px
            // on either side.
            if (std::fabs(dx * dx + dy * dy - 2 * r * p.t) < 4 * std::fabs(r)) {
                StDefBool(m_);
                m_.SelAktiv = m_.SelRadius = true;
                m_.SelFlaeche = i;
                t.toleranz = ToleranzZiel{false, i, i, 0};
            }
        }

        if (abstandGetroffen(m_, i, x_, y_)) {
            StDefBool(m_);
            m_.SelAktiv = m_.SelAbstand = true;
            m_.SelAbstandNr = i;
        }

        // Tested last, so near a vertex its tilt wins over the curve and the distance of the same
        // surface.
        if (std::fabs(dx) < kTrefferPixel && std::fabs(dy) < kTrefferPixel) scheitel(i);
    }

    void zonenstrahl(Real dy)
    {
        const std::int32_t r =
            roundToInt(div(m_.Layout.PupillenRadius, std::fabs(static_cast<Real>(m_.FRel))) * m_.Layout.Mass);
        if (!(std::fabs(dy) < kTrefferPixel * r)) return;
        StDefBool(m_);
        m_.SelAktiv = m_.SelZone = true;
        // Snaps the height to the zone grid. OeffZahl 10 and ZonenSchritte 80 give 1600 steps per
        // focal length; a press 10 px above the axis at Mass 400 is step -40, hence ZonenHoehe
        // 0.025 at FRel 1.
        const Real schritte = 2 * static_cast<Real>(m_.OeffZahl) * m_.ZonenSchritte;
        const std::int32_t q = roundToInt(div(dy, m_.Layout.Mass) * schritte);
        m_.ZonenHoehe = store(div(-q * std::fabs(static_cast<Real>(m_.FRel)), schritte));
    }

    void gruppe(int i, Treffer& t)
    {
        const int k = LinsenGruppe(m_, i);
        if (k == 0) return;
        StDefBool(m_);
        m_.SelAktiv = m_.SelGruppe = m_.SelRadius = true;
        m_.SelGruppeNr = static_cast<std::uint8_t>(k);
        m_.SelGruppeAnz = m_.GlasZahl[k - 1];
        // The first surface of the lens: an air surface 3 with a GlasZahl of 2 gives surface 1.
        m_.SelFlaeche = m_.LuftFl[k] - m_.SelGruppeAnz;
        t.toleranz = ToleranzZiel{true, k, m_.SelFlaeche, m_.SelGruppeAnz};
    }

    void scheitel(int i)
    {
        StDefBool(m_);
        m_.SelAktiv = m_.SelWinkel = true;
        m_.SelWinkelNr = i;
        m_.SelFlaeche = i;
        const int k = LinsenGruppe(m_, i);
        if (k == 0) return;
        m_.SelGruppeNr = static_cast<std::uint8_t>(k);
        // The tilt of the whole lens: its first surface and its further surfaces.
        if (m_.GruppenKippung && m_.GlasZahl[k - 1] > 0) {
            // SelWinkelNr stays at the pressed vertex while SelFlaeche moves to the front of the
            // lens; a SelGruppeAnz above 0 makes AuswahlAnzeige name the group.
            m_.SelGruppeAnz = m_.GlasZahl[k - 1];
            m_.SelFlaeche = m_.LuftFl[k] - m_.SelGruppeAnz;
        }
    }

    Model& m_;
    int x_, y_;
    Real skala_ = 0;
};

} // namespace

int LinsenGruppe(const Model& m, int i)
{
    const int letzte = std::min(m.AnzLuftFl, kMaxRow);
    // With LuftFl[1] = 2 and LuftFl[2] = 5, surface 2 belongs to group 1 and surface 3 to group 2.
    for (int k = 1; k <= letzte; ++k)
        if (m.LuftFl[k] >= i) return k;
    return 0;
}

Treffer TrefferTest(Model& m, int x, int y, bool normiert)
{
    Pruefung pruefung(m, x, y);
    SetzeNormFaktor(m, normiert);
    return pruefung.laufe();
}

} // namespace kv
