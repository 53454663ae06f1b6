#include "engine/trace/ray_batch.h"

#include "engine/trace/ray_limits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kv {

namespace {

using namespace ray_limits;
constexpr int K = kBuendelStrahlen;

// A lane's flag, 1 or 0, kept as a double so that flags and values share the vector lanes on every
// level (the baseline has no wide integer comparisons).
using Flag = double;

// Every helper of the lane loops is inlined into each vector-unit build of the trace: a call would
// leave the loop, and the lanes with it.
#define KV_LANE inline __attribute__((always_inline))

KV_LANE double signOf(double v) { return v > 0 ? 1.0 : -1.0; }

KV_LANE bool endlich(double v) { return std::fabs(v) <= std::numeric_limits<double>::max(); }

KV_LANE Flag flag(bool b) { return b ? 1.0 : 0.0; }
KV_LANE bool an(Flag f) { return f != 0; }

// Whether any of the lanes' flags is set.
KV_LANE bool irgendeine(const Flag* f)
{
    for (int j = 0; j < kBuendelStrahlen; ++j)
        if (an(f[j])) return true;
    return false;
}

// The rays of the bundle while they are traced, and the work arrays of the current surface.
struct Spuren {
    // The ray in the axis frame after the last surface it passed, its optical path and its fate.
    alignas(64) double x[K], y[K], z[K], n[K], m[K], l[K], weg[K];
    alignas(64) Flag gescheitert[K], gestoppt[K];
    // In the frame of the current surface: the start point, the axial distance from it to the
    // vertex, the direction.
    alignas(64) double x0[K], y0[K], dist[K], fn[K], fm[K], fl[K];
    // The intersection with its unit normal, path parameter and the D* of the side rule.
    alignas(64) double hx[K], hy[K], hz[K], nx[K], ny[K], nz[K], t[K], dStern[K];
    alignas(64) Flag getroffen[K];
    // The current surface's per-surface rows besides the point: cosine of incidence and side.
    alignas(64) double cosI[K], seite[K];
    // The osculating sphere of the aspheric iteration: radius, vertex distance, deviation,
    // normal distance; lanes still iterating.
    alignas(64) double rho[K], dk[K], delta[K], p[K];
    alignas(64) Flag aktiv[K];
};

// How a surface is turned against the axis: not at all, in the drawing plane (the pair x, M),
// or across it about the x axis (the pair y, L; a surface of the tilt group).
enum class Kipp { Keine, ImSchnitt, Quer };

// --- The start ------------------------------------------------------------------------------

// The start points in the entrance-pupil plane with the start value of the optical path. Lanes
// from `anzahl` on, and every lane of an unusable bundle, are failed from the start.
KV_LANE void starte(const TraceSetup& setup, const StrahlBuendel& b, int anzahl, bool brauchbar, Spuren& s)
{
    const double o = setup.objWeite;
    const bool nah = std::fabs(o) <= kFiniteObject;
    const double n0 = brauchbar ? setup.nStart[b.FarbNr] : 0;
    const double cosFeld = std::cos(b.FeldWinkel);
    for (int j = 0; j < K; ++j) {
        const double r = b.PupillenRadius[j];
        const double x = b.CosAzimut[j] * r, y = b.SinAzimut[j] * r;
        const double n = b.StrahlN[j], m = b.StrahlM[j], l = b.StrahlL[j];
        const double tilt = x * m + y * l;
        const double d2 = o * o + r * r;
        const double kugel = d2 == 0 ? 0 : (1 - std::sqrt(1 - r * r / d2)) * o;
        const double wegNah = (tilt + kugel) * n0;
        const double wegFern = (tilt + cosFeld * r * r / 2 / o) * n0;
        const double weg = !brauchbar ? 0 : nah ? wegNah : wegFern;
        const bool strahlEndlich = endlich(x + y + 0.0 + n + m + l);
        const bool wegEndlich = endlich(weg);
        s.x[j] = strahlEndlich ? x : 0;
        s.y[j] = strahlEndlich ? y : 0;
        s.z[j] = 0;
        s.n[j] = strahlEndlich ? n : 1;
        s.m[j] = strahlEndlich ? m : 0;
        s.l[j] = strahlEndlich ? l : 0;
        s.weg[j] = wegEndlich ? weg : 0;
        s.gescheitert[j] = flag(!brauchbar | !strahlEndlich | !wegEndlich | (j >= anzahl));
        s.gestoppt[j] = 0;
    }
}

// --- One surface ----------------------------------------------------------------------------

// Into the surface frame: decentre, vertex distance, tilt.
template <Kipp kipp>
KV_LANE void insFlaechensystem(const SurfaceConstants& f, Spuren& s)
{
    const double tolDx = f.tolDx, tolDy = f.tolDy, tolDz = f.tolDz, abstand = f.abstandVor;
    const double c = f.cosKipp, sn = f.sinKipp;
    for (int j = 0; j < K; ++j) {
        const double x = s.x[j] - tolDy, y = s.y[j] - tolDz;
        const double d = abstand - s.z[j] + tolDx;
        const double n = s.n[j], m = s.m[j], l = s.l[j];
        if constexpr (kipp == Kipp::Keine) {
            s.dist[j] = d;
            s.x0[j] = x;
            s.y0[j] = y;
            s.fn[j] = n;
            s.fm[j] = m;
            s.fl[j] = l;
        } else if constexpr (kipp == Kipp::ImSchnitt) {
            s.dist[j] = d * c - x * sn;
            s.x0[j] = x * c + d * sn;
            s.y0[j] = y;
            s.fn[j] = n * c + m * sn;
            s.fm[j] = m * c - n * sn;
            s.fl[j] = l;
        } else {
            s.dist[j] = d * c - y * sn;
            s.x0[j] = x;
            s.y0[j] = y * c + d * sn;
            s.fn[j] = n * c + l * sn;
            s.fm[j] = m;
            s.fl[j] = l * c - n * sn;
        }
    }
}

// The path parameter to the conic from (x0, y0) at the axial distance dist before the vertex,
// by the series or the closed form; on a sphere (kegel false, Q = 1) the conic terms drop out.
// bNull: B = 0, where neither form applies; ok: the series form applies or the closed form has a
// real root. (Flags, not a struct, and & and | rather than && and ||: the lane loops must stay
// free of branches and memory temporaries to be vectorised.)
template <bool kegel>
KV_LANE double kegelBahn(double r, double zweiR, double k, double q, double sigma, double x0, double y0, double dist,
                         double n, double m, double l, bool& bNull, bool& ok)
{
    const double b = kegel ? x0 * m + y0 * l - (k * dist + r) * n : x0 * m + y0 * l - (dist + r) * n;
    const double c = kegel ? zweiR * dist + x0 * x0 + y0 * y0 + k * dist * dist
                           : zweiR * dist + x0 * x0 + y0 * y0 + dist * dist;
    const bool reihe = std::fabs(kegel ? c * q : c) <= kConicSeries * b * b;
    const double cb = c / b;
    const double tReihe = kegel ? -cb / 2 - q * cb * cb / (8 * b) : -cb / 2 - cb * cb / (8 * b);
    const double bq = kegel ? b / q : b;
    const double wurzel = kegel ? bq * bq - c / q : b * b - c;
    const double tGeschlossen = -bq - sigma * std::sqrt(wurzel);
    bNull = b == 0;
    ok = reihe | (wurzel >= 0);
    return reihe ? tReihe : tGeschlossen;
}

// Conic or sphere, or the local torus: the conic moved by a across the drawing plane and by -e
// along the axis.
template <bool kegel, bool torus>
KV_LANE void schneideKegelschnitt(const SurfaceConstants& f, Spuren& s)
{
    const double r = f.radius, zweiR = 2 * r, deform = f.deform, k = f.k;
    const double asph4 = f.asph4, torusKruemmung = f.torusKruemmung;
    const double sgnR = signOf(r), rr = r * r;
    const double rhoKugel = sgnR * std::sqrt(rr); // a sphere's normal distance, the same everywhere
    const bool kugelHatNormale = rr > 0;
    for (int j = 0; j < K; ++j) {
        const double x0 = s.x0[j], y0 = s.y0[j], dist = s.dist[j], n = s.fn[j], m = s.fm[j], l = s.fl[j];
        const double q = kegel ? 1 + deform * n * n : 1;
        const double sigma = (kegel && q < 0) ? -sgnR : sgnR;
        bool bNull, ok;
        double t = kegelBahn<kegel>(r, zweiR, k, q, sigma, x0, y0, dist, n, m, l, bNull, ok);
        t = bNull ? -r : t;
        ok = bNull | ok;
        double z = t * n - dist, x = x0 + t * m, y = y0 + t * l;
        double a = 0, e = 0, dStern = dist;
        if constexpr (torus) {
            a = y * asph4;
            e = -a * y / 2 * torusKruemmung;
            dStern = dist - e;
            bool bNull2, ok2;
            t = kegelBahn<kegel>(r, zweiR, k, q, sigma, x0, y0 - a, dStern, n, m, l, bNull2, ok2);
            ok = ok & !bNull2 & ok2;
            z = t * n - dStern;
            x = x0 + t * m;
            y = y0 + t * l - a;
        }
        const double h2 = x * x + y * y;
        double rho;
        if constexpr (kegel) {
            const double rho2 = rr - deform * h2;
            ok = ok & (rho2 > 0);
            rho = sgnR * std::sqrt(rho2);
        } else {
            // R² - 0·h²: no normal where h² is not finite.
            ok = ok & kugelHatNormale & (h2 <= std::numeric_limits<double>::max());
            rho = rhoKugel;
        }
        s.hx[j] = x;
        s.hy[j] = torus ? y + a : y;
        s.hz[j] = torus ? z - e : z;
        s.nx[j] = -x / rho;
        s.ny[j] = -y / rho;
        s.nz[j] = kegel ? (r - k * z) / rho : (r - z) / rho;
        s.t[j] = t;
        s.dStern[j] = dStern;
        s.getroffen[j] = flag(ok);
    }
}

// The aspheric surface by osculating spheres, all lanes in step: a lane leaves the iteration
// when its deviation is below the tolerance, or fails.
KV_LANE void schneideAsphaere(const SurfaceConstants& f, Spuren& s)
{
    const double r = f.radius, rr = r * r, k = f.k, sigmaR = signOf(r);
    const double a1 = f.asph1, a2 = f.asph2, a3 = f.asph3, a4 = f.asph4;
    for (int j = 0; j < K; ++j) {
        s.rho[j] = r;
        s.dk[j] = s.dist[j];
        s.delta[j] = kAsphereStart;
        s.p[j] = r;
        s.t[j] = 0;
        s.hx[j] = s.x0[j];
        s.hy[j] = s.y0[j];
        s.hz[j] = 0;
        s.getroffen[j] = 1;
        s.aktiv[j] = flag(!an(s.gescheitert[j]));
    }
    for (int pass = 0; irgendeine(s.aktiv); ++pass) {
        if (pass == kAsphereMaxPasses) {
            for (int j = 0; j < K; ++j) {
                const bool getroffen = an(s.getroffen[j]), aktiv = an(s.aktiv[j]);
                s.getroffen[j] = flag(getroffen & !aktiv);
            }
            break;
        }
        for (int j = 0; j < K; ++j) {
            const double x0 = s.x0[j], y0 = s.y0[j], dist = s.dist[j], n = s.fn[j], m = s.fm[j], l = s.fl[j];
            const double rho = s.rho[j], dk = s.dk[j];
            const double b = x0 * m + y0 * l - (dk + rho) * n;
            const double c = 2 * rho * dk + x0 * x0 + y0 * y0 + dk * dk;
            const bool reihe = std::fabs(c) <= kSphereSeries * b * b;
            const double tReihe = -c / (2 * b) - c * c / (8 * b * b * b);
            const double wurzel = b * b - c;
            const double tGeschlossen = -b - signOf(rho) * std::sqrt(wurzel);
            const double t = reihe ? tReihe : tGeschlossen;
            bool ok = (b != 0) & (reihe | (wurzel >= 0));
            const double z = t * n - dk;
            const double x = x0 + t * m, y = y0 + t * l;
            const double h2 = x * x + y * y, h = std::sqrt(h2), h4 = h2 * h2;
            const double w2 = rr - k * h2;
            ok = ok & (w2 >= 0);
            const double w = std::sqrt(w2);
            const double sc = h2 / (r + sigmaR * w);
            const double sag = sc + a1 * h2 + a2 * h4 + a3 * h4 * h2 + a4 * h4 * h4;
            const bool hoch = h > kOnAxis;
            ok = ok & !(hoch & (w == 0));
            const double steigungHoch = 8 * a4 * h4 * h2 * h + 6 * a3 * h4 * h + 4 * a2 * h2 * h + 2 * a1 * h +
                                        2 * sc / h + sc * sc * k / (h * sigmaR * w);
            const double steigung = hoch ? steigungHoch : 0;
            // A level point (the axis, or the neutral zone of a corrector): the next pass meets the
            // tangent plane at the sag, the deviation measured from the surface this pass met.
            const bool eben = std::fabs(steigung) <= kLevelSlope;
            const double pSchief = h / steigung;
            const double rhoSchief = signOf(steigung) * std::sqrt(pSchief * pSchief + h2);
            const double ev = pSchief + sag - rhoSchief;
            const double deltaNeu = eben ? z + (dk - dist) - sag : z - sag + ev;
            const bool weiter = an(s.aktiv[j]);
            s.t[j] = weiter ? t : s.t[j];
            s.hx[j] = weiter ? x : s.hx[j];
            s.hy[j] = weiter ? y : s.hy[j];
            s.hz[j] = weiter ? sag : s.hz[j];
            s.rho[j] = !weiter ? rho : eben ? kFlat : rhoSchief;
            s.p[j] = !weiter ? s.p[j] : eben ? kFlat : pSchief;
            s.dk[j] = !weiter ? dk : eben ? dist + sag : dist + ev;
            s.delta[j] = weiter ? deltaNeu : s.delta[j];
            s.getroffen[j] = flag(an(s.getroffen[j]) & !(weiter & !ok));
            s.aktiv[j] = flag(weiter & ok & !(std::fabs(deltaNeu) < kAsphereTolerance));
        }
    }
    for (int j = 0; j < K; ++j) {
        const double rho = s.rho[j];
        s.nx[j] = -s.hx[j] / rho;
        s.ny[j] = -s.hy[j] / rho;
        s.nz[j] = s.p[j] / rho;
        s.dStern[j] = s.dk[j];
    }
}

// Side of incidence, refraction or reflection, into the axis frame after the surface, optical
// path and aperture; a lane that fails here keeps the ray it brought.
template <Kipp kipp>
KV_LANE void brecheUndWeiter(const SurfaceConstants& f, int farbe, Spuren& s)
{
    const double r = f.radius, mu = f.mu[farbe], nVor = f.nVor[farbe];
    const double ca = f.cosAchse, sa = f.sinAchse;
    const double tolDx = f.tolDx, tolDy = f.tolDy, tolDz = f.tolDz;
    const double g2 = f.grenzRadius * f.grenzRadius;
    const bool blende = f.testBlende, obstruktion = f.testObstruktion, freierRadius = f.testFreierRadius;
    for (int j = 0; j < K; ++j) {
        const double hx = s.hx[j], hy = s.hy[j], hz = s.hz[j], nx = s.nx[j], ny = s.ny[j], nz = s.nz[j];
        const double t = s.t[j];
        // A point level with the centre of curvature counts as +1.
        const double zumZentrum = r - hz;
        const double seite = ((zumZentrum == 0) | (s.x0[j] > (1 - s.dStern[j] / zumZentrum) * hx)) ? 1 : -1;

        const double n = s.fn[j], m = s.fm[j], l = s.fl[j];
        const double cosI = nx * m + ny * l + nz * n;
        const double wurzel = 1 - mu * mu * (1 - cosI * cosI);
        const double g = -mu * cosI + std::sqrt(wurzel);
        const double n2 = g * nz + mu * n, m2 = g * nx + mu * m, l2 = g * ny + mu * l;

        double rx, ry, rz, rn, rm, rl;
        if constexpr (kipp == Kipp::Keine) {
            rx = hx + tolDy;
            ry = hy + tolDz;
            rz = hz + tolDx;
            rn = n2;
            rm = m2;
            rl = l2;
        } else if constexpr (kipp == Kipp::ImSchnitt) {
            rx = hz * sa + hx * ca + tolDy;
            ry = hy + tolDz;
            rz = hz * ca - hx * sa + tolDx;
            rn = n2 * ca - m2 * sa;
            rm = n2 * sa + m2 * ca;
            rl = l2;
        } else {
            rx = hx + tolDy;
            ry = hz * sa + hy * ca + tolDz;
            rz = hz * ca - hy * sa + tolDx;
            rn = n2 * ca - l2 * sa;
            rm = m2;
            rl = n2 * sa + l2 * ca;
        }
        const bool vorher = !an(s.gescheitert[j]), getroffen = an(s.getroffen[j]);
        const bool endlicherStrahl = endlich(rx + ry + rz + rn + rm + rl), endlicherWeg = endlich(t + cosI);
        const bool ok = vorher & getroffen & (wurzel >= 0) & endlicherStrahl & endlicherWeg;

        const double dx = rx - tolDy, dy = ry - tolDz;
        const double rd2 = dx * dx + dy * dy;
        const bool gestoppt = (blende & (rd2 > g2)) | (obstruktion & (rd2 < g2)) |
                              (freierRadius & (rx * rx + ry * ry > g2));

        s.x[j] = ok ? rx : s.x[j];
        s.y[j] = ok ? ry : s.y[j];
        s.z[j] = ok ? rz : s.z[j];
        s.n[j] = ok ? rn : s.n[j];
        s.m[j] = ok ? rm : s.m[j];
        s.l[j] = ok ? rl : s.l[j];
        s.weg[j] = ok ? s.weg[j] + t * nVor : s.weg[j];
        s.gestoppt[j] = flag(an(s.gestoppt[j]) | (ok & gestoppt));
        s.gescheitert[j] = flag(!ok);
        s.cosI[j] = ok ? cosI : 1;
        s.seite[j] = ok ? seite : 1;
        s.t[j] = ok ? t : 0;
    }
}

// Every lane fails at this surface (or has failed before): the rows of a ray that did not reach it.
KV_LANE void scheitereAlle(Spuren& s)
{
    for (int j = 0; j < K; ++j) {
        s.gescheitert[j] = 1;
        s.cosI[j] = 1;
        s.seite[j] = 1;
        s.t[j] = 0;
    }
}

template <Kipp kipp>
KV_LANE void flaeche(const SurfaceConstants& f, int farbe, Spuren& s)
{
    insFlaechensystem<kipp>(f, s);
    if (f.shape == SurfaceShape::Asphere)
        schneideAsphaere(f, s);
    else if (f.shape == SurfaceShape::Torus && f.kugel)
        schneideKegelschnitt<false, true>(f, s);
    else if (f.shape == SurfaceShape::Torus)
        schneideKegelschnitt<true, true>(f, s);
    else if (f.kugel)
        schneideKegelschnitt<false, false>(f, s);
    else
        schneideKegelschnitt<true, false>(f, s);
    brecheUndWeiter<kipp>(f, farbe, s);
}

KV_LANE void speichereZeile(const Spuren& s, int i, int anzahl, BuendelFlaechen& fl)
{
    for (int j = 0; j < anzahl; ++j) {
        fl.FlZ[i][j] = s.z[j];
        fl.FlX[i][j] = s.x[j];
        fl.FlCosI[i][j] = s.cosI[j];
        fl.FlSeite[i][j] = s.seite[j];
        fl.FlWeg[i][j] = s.t[j];
    }
}

// --- The end --------------------------------------------------------------------------------

// Path correction relative to the reference point of the bundle's field, in waves, and the
// outputs. A lane beyond the image sphere fails.
KV_LANE void beende(const Model& m, const TraceSetup& setup, bool brauchbar, int anzahl, Spuren& s,
                    StrahlBuendel& b)
{
    const double wellen = brauchbar ? setup.wellenProEinheit[b.FarbNr] : 0;
    const double hauptX = brauchbar ? m.HauptX[b.FeldNr] : 0, hauptY = brauchbar ? m.HauptY[b.FeldNr] : 0;
    const double kruemmung = setup.bildKruemmung, cosBild = setup.cosBild, sinBild = setup.sinBild;
    const double richtung = setup.bildRichtung;
    for (int j = 0; j < anzahl; ++j) {
        const double x = s.x[j], y = s.y[j];
        const double dx = (x - hauptX) * wellen, dy = (y - hauptY) * wellen;
        const double u = x * kruemmung;
        // sin(β - arcsin u) of the tilted image sphere.
        const double normale = sinBild * std::sqrt(1 - u * u) - cosBild * u;
        const double korrektur = richtung * ((s.m[j] - normale) * dx + (y * kruemmung + s.l[j]) * dy);
        const bool vorher = an(s.gescheitert[j]), endlicheKorrektur = endlich(korrektur);
        const bool gescheitert = vorher | !(std::fabs(u) <= 1) | !endlicheKorrektur;
        b.StrahlX[j] = x;
        b.StrahlY[j] = y;
        b.StrahlZ[j] = s.z[j];
        b.StrahlN[j] = s.n[j];
        b.StrahlM[j] = s.m[j];
        b.StrahlL[j] = s.l[j];
        b.Weglaenge[j] = s.weg[j];
        b.OPDKorr[j] = gescheitert ? 0 : korrektur;
        b.Status[j] = gescheitert ? RayStatus::Failed : an(s.gestoppt[j]) ? RayStatus::Stopped : RayStatus::Passed;
    }
}

KV_LANE void verfolge(const Model& m, const TraceSetup& setup, StrahlBuendel& b, BuendelFlaechen* fl)
{
    const int anzahl = std::clamp(b.Anzahl, 0, K);
    const bool brauchbar = b.FarbNr >= 1 && b.FarbNr <= 3 && b.FeldNr <= 2;
    const int farbe = b.FarbNr;
    Spuren s;
    starte(setup, b, anzahl, brauchbar, s);
    for (int i = 1; i <= setup.anzFl + 1; ++i) {
        const SurfaceConstants& f = setup.surfaces[i];
        if (!brauchbar || f.achseBricht)
            scheitereAlle(s);
        else if (!f.gekippt)
            flaeche<Kipp::Keine>(f, farbe, s);
        else if (!f.gruppe)
            flaeche<Kipp::ImSchnitt>(f, farbe, s);
        else
            flaeche<Kipp::Quer>(f, farbe, s);
        if (fl) speichereZeile(s, i, anzahl, *fl);
    }
    beende(m, setup, brauchbar, anzahl, s, b);
}

#if KV_WIDE_UNITS
KV_FOR_AVX512 void verfolgeAvx512(const Model& m, const TraceSetup& setup, StrahlBuendel& b, BuendelFlaechen* fl)
{
    verfolge(m, setup, b, fl);
}

KV_FOR_AVX2 void verfolgeAvx2(const Model& m, const TraceSetup& setup, StrahlBuendel& b, BuendelFlaechen* fl)
{
    verfolge(m, setup, b, fl);
}
#endif

KV_FOR_BASELINE void verfolgeBasis(const Model& m, const TraceSetup& setup, StrahlBuendel& b, BuendelFlaechen* fl)
{
    verfolge(m, setup, b, fl);
}

} // namespace

void RechneStrahlen(const Model& m, const TraceSetup& setup, StrahlBuendel& buendel, BuendelFlaechen* flaechen,
                    VectorUnits units)
{
    switch (units) {
#if KV_WIDE_UNITS
    case VectorUnits::Avx512: verfolgeAvx512(m, setup, buendel, flaechen); return;
    case VectorUnits::Avx2: verfolgeAvx2(m, setup, buendel, flaechen); return;
#endif
    default: verfolgeBasis(m, setup, buendel, flaechen); return;
    }
}

} // namespace kv
