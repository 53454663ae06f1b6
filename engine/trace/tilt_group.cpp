#include "engine/trace/tilt_group.h"

#include "engine/base/angles.h"
#include "engine/base/checked.h"
#include "engine/base/errors.h"
#include "engine/trace/ray_tracer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv {

namespace {

constexpr Real kDegree = std::numbers::pi_v<Real> / 180;
constexpr double kManginMaxTilt = 10; // degrees

// The new distance from the mirror to its return surface and the return surface's tilt.
struct ManginTrim {
    double abstand, winkel;
};

// Surface j+1 reflects back into glass and is tilted only slightly.
bool isManginMirror(const Model& m, int j)
{
    const double nFront = m.Brechz[j][3], nMirror = m.Brechz[j + 1][3];
    return nMirror != 0 && nFront == -nMirror && std::fabs(nMirror) > 1 && std::fabs(m.Winkel[j + 1]) < kManginMaxTilt;
}

// The axis refracted at the front surface j, reflected at the mirror j+1 and met again by the
// front sphere: its path from the mirror and the angle of the front surface's normal there.
// MathError at an arcsine beyond ±1 or a zero divisor.
ManginTrim trimReturn(const Model& m, int j)
{
    const Real a = ArcSin(store(std::sin(m.Winkel[j] * kDegree) * div(m.Brechz[j - 1][3], m.Brechz[j][3])));
    const Real b = 2 * m.Winkel[j + 1] * kDegree - a;
    if (b == 0) return {store(-static_cast<Real>(m.Abstand[j])), store(-a / kDegree)};
    const Real d = m.Abstand[j], r = m.Radius[j];
    const Real u = div(std::sin(a) * d, Tan(store(b)));
    const Real v = std::cos(a) * d;
    const Real q = u + v - r;
    const Real t = -static_cast<Real>(ArcSin(store(div(std::sin(b) * q, r))));
    const Real e = t - b;
    const Real dist = -div(r * std::sin(e), std::sin(b)) - div(u, std::cos(b));
    return {store(-dist), store(-t / kDegree)};
}

} // namespace

void TrimMangin(Model& m)
{
    const int last = std::min(m.AnzFl, kMaxRow) - 2;
    for (int j = 1; j <= last; ++j) {
        if (!isManginMirror(m, j)) continue;
        try {
            const ManginTrim trim = trimReturn(m, j);
            m.Abstand[j + 1] = trim.abstand;
            m.Winkel[j + 2] = trim.winkel;
        } catch (const MathError&) {
            // A numeric dead end of this mirror's geometry: it stays as it is.
        }
    }
}

void KippeGruppe(Model& m, double winkelSchritt)
{
    const Real w = winkelSchritt * kDegree;
    m.EPfN = 0;
    StrahlBlock& s = m.Strahl;
    s.Azimut = 0;
    s.FeldWinkel = 0;
    s.PupillenRadius = 0;
    s.FarbNr = 3;
    s.StrahlN = store(std::cos(w));
    s.StrahlM = store(std::sin(w));
    s.StrahlL = 0;
    RechneKippStrahl(m);
    UebernimmKippStrahl(m);
}

void UebernimmKippStrahl(Model& m)
{
    const StrahlBlock& s = m.Strahl;
    if (s.Status == RayStatus::Failed) return;
    const SurfaceRange group = groupSurfaces(m);
    for (int j = group.first; j <= group.last; ++j) {
        if (s.FlCosI[j] != 0) m.Winkel[j] = store(ArcCos(s.FlCosI[j]) * s.FlSeite[j] / kDegree);
        if (j > group.first) m.Abstand[j - 1] = s.FlWeg[j];
    }
}

} // namespace kv
