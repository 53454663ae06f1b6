#include "engine/trace/ray_tracer.h"

#include "engine/base/checked.h"
#include "engine/base/errors.h"
#include "engine/model/medium.h"
#include "engine/trace/ray_limits.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv {

namespace {

using namespace ray_limits;
constexpr double kFiniteObjectGroup = 1000; // the group ray's start path treats |ObjWeite| up to this as finite

// The ray in the axis frame after a surface: position and direction cosines.
struct Ray {
    double x, y, z, n, m, l;
};

// The intersection with a surface in its own frame, with the unit normal there.
struct Hit {
    double x, y, z, nx, ny, nz;
    double t;     // path parameter from the start point
    double dStar; // axial distance from the start point to the vertex of the surface last intersected
};

// How FlSeite is taken: from the centre of curvature (RechneStrahl) or from the ray direction
// against the normal (the group ray).
enum class SideRule { CentreOfCurvature, Direction };

double signOf(double v) { return v > 0 ? 1.0 : -1.0; }

bool finite(const Ray& r) { return std::isfinite(r.x + r.y + r.z + r.n + r.m + r.l); }

// Path parameter from (x0, y0), at the axial distance dist before the vertex, along (n, m, l) to
// the conic of f; q = 1 + Deform·n², sigma picks the root. false where the ray misses the conic
// or B is zero; the first intersection of a surface takes t = -R there instead (vertexGuard).
bool conicPath(const SurfaceConstants& f, double q, double sigma, double x0, double y0, double dist, double n,
               double m, double l, bool vertexGuard, double& t)
{
    const double b = x0 * m + y0 * l - (f.k * dist + f.radius) * n;
    const double c = 2 * f.radius * dist + x0 * x0 + y0 * y0 + f.k * dist * dist;
    if (b == 0) {
        t = -f.radius;
        return vertexGuard;
    }
    if (std::fabs(c * q) <= kConicSeries * b * b) {
        const double cb = c / b;
        t = -cb / 2 - q * cb * cb / (8 * b); // -C/(2B) - Q·C²/(8B³), exact for q = 0
        return true;
    }
    const double bq = b / q;
    const double root = bq * bq - c / q;
    if (!(root >= 0)) return false;
    t = -bq - sigma * std::sqrt(root);
    return true;
}

// Conic, or the local torus: a conic moved by a across the drawing plane and by -e along the
// axis, which to second order has the section of curvature torusKruemmung at the height of the
// first intersection.
bool intersectConic(const SurfaceConstants& f, double x0, double y0, double dist, double n, double m, double l,
                    Hit& hit)
{
    const double q = 1 + f.deform * n * n;
    const double sigma = q < 0 ? -signOf(f.radius) : signOf(f.radius);
    double t;
    if (!conicPath(f, q, sigma, x0, y0, dist, n, m, l, true, t)) return false;
    double z = t * n - dist, x = x0 + t * m, y = y0 + t * l;
    double a = 0, e = 0, dStar = dist;
    if (f.shape == SurfaceShape::Torus) {
        a = y * f.asph4;
        e = -a * y / 2 * f.torusKruemmung;
        dStar = dist - e;
        if (!conicPath(f, q, sigma, x0, y0 - a, dStar, n, m, l, false, t)) return false;
        z = t * n - dStar;
        x = x0 + t * m;
        y = y0 + t * l - a;
    }
    const double rho2 = f.radius * f.radius - f.deform * (x * x + y * y);
    if (!(rho2 > 0)) return false;
    const double rho = signOf(f.radius) * std::sqrt(rho2);
    hit = {x, y + a, z - e, -x / rho, -y / rho, (f.radius - f.k * z) / rho, t, dStar};
    return true;
}

// The aspheric surface by osculating spheres: each pass intersects the sphere whose centre lies
// on the axis on the surface normal at the previous point. false where a sphere or the conic
// base is missed, B is zero or the iteration has not converged after kAsphereMaxPasses.
bool intersectAsphere(const SurfaceConstants& f, double x0, double y0, double dist, double n, double m, double l,
                      Hit& hit)
{
    const double r = f.radius, sigmaR = signOf(r);
    double rho = r, dk = dist, delta = kAsphereStart;
    double t = 0, x = x0, y = y0, sag = 0, p = r;
    for (int pass = 0; !(std::fabs(delta) < kAsphereTolerance); ++pass) {
        if (pass == kAsphereMaxPasses) return false;
        const double b = x0 * m + y0 * l - (dk + rho) * n;
        const double c = 2 * rho * dk + x0 * x0 + y0 * y0 + dk * dk;
        if (b == 0) return false;
        if (std::fabs(c) <= kSphereSeries * b * b) {
            t = -c / (2 * b) - c * c / (8 * b * b * b);
        } else {
            const double root = b * b - c;
            if (!(root >= 0)) return false;
            t = -b - signOf(rho) * std::sqrt(root);
        }
        const double z = t * n - dk;
        x = x0 + t * m;
        y = y0 + t * l;
        const double h2 = x * x + y * y, h = std::sqrt(h2), h4 = h2 * h2;
        const double w2 = r * r - f.k * h2;
        if (!(w2 >= 0)) return false;
        const double w = std::sqrt(w2);
        const double sc = h2 / (r + sigmaR * w);
        sag = sc + f.asph1 * h2 + f.asph2 * h4 + f.asph3 * h4 * h2 + f.asph4 * h4 * h4;
        double slope = 0;
        if (h > kOnAxis) {
            if (w == 0) return false;
            slope = 8 * f.asph4 * h4 * h2 * h + 6 * f.asph3 * h4 * h + 4 * f.asph2 * h2 * h + 2 * f.asph1 * h +
                    2 * sc / h + sc * sc * f.k / (h * sigmaR * w);
        }
        if (std::fabs(slope) <= kLevelSlope) {
            // A level point (the axis, or the neutral zone of a corrector): the next pass meets
            // the tangent plane at the sag. The deviation is measured from the surface this pass
            // intersected, wherever its vertex lay.
            delta = z + (dk - dist) - sag;
            dk = dist + sag;
            rho = kFlat;
            p = rho;
        } else {
            p = h / slope;
            rho = signOf(slope) * std::sqrt(p * p + h2);
            const double ev = p + sag - rho;
            dk = dist + ev;
            delta = z - sag + ev;
        }
    }
    hit = {x, y, sag, -x / rho, -y / rho, p / rho, t, dk};
    return true;
}

// What a ray leaves at one surface.
struct SurfaceResult {
    Ray ray; // in the axis frame after the surface
    double cosI, seite, t;
    bool stopped;
};

// One surface: `ray` leaves the previous surface, `out` this one. false where the ray fails.
bool traceSurface(const SurfaceConstants& f, int farbe, SideRule rule, const Ray& ray, SurfaceResult& out)
{
    if (f.achseBricht) return false;

    // Into the surface frame: decentre, vertex distance, tilt.
    double x = ray.x - f.tolDy, y = ray.y - f.tolDz;
    const double d = f.abstandVor - ray.z + f.tolDx;
    const double c = f.cosKipp, s = f.sinKipp;
    double dist, n, m, l;
    if (!f.gruppe) {
        dist = d * c - x * s;
        x = x * c + d * s;
        n = ray.n * c + ray.m * s;
        m = ray.m * c - ray.n * s;
        l = ray.l;
    } else {
        dist = d * c - y * s;
        y = y * c + d * s;
        n = ray.n * c + ray.l * s;
        l = ray.l * c - ray.n * s;
        m = ray.m;
    }

    Hit hit;
    const bool met = f.shape == SurfaceShape::Asphere ? intersectAsphere(f, x, y, dist, n, m, l, hit)
                                                      : intersectConic(f, x, y, dist, n, m, l, hit);
    if (!met) return false;

    if (rule == SideRule::CentreOfCurvature) {
        // A point level with the centre of curvature counts as +1.
        const double toCentre = f.radius - hit.z;
        out.seite = toCentre == 0 || x > (1 - hit.dStar / toCentre) * hit.x ? 1 : -1;
    } else {
        out.seite = m > hit.nx ? -1 : 1;
    }

    // Refraction, or reflection where the index changes its sign.
    const double cosI = hit.nx * m + hit.ny * l + hit.nz * n;
    const double mu = f.mu[farbe];
    const double root = 1 - mu * mu * (1 - cosI * cosI);
    if (!(root >= 0)) return false; // total internal reflection
    const double g = -mu * cosI + std::sqrt(root);
    n = g * hit.nz + mu * n;
    m = g * hit.nx + mu * m;
    l = g * hit.ny + mu * l;

    // Into the axis frame after the surface, measured from its nominal vertex.
    const double ca = f.cosAchse, sa = f.sinAchse;
    Ray& r = out.ray;
    if (!f.gruppe) {
        r = {hit.z * sa + hit.x * ca + f.tolDy, hit.y + f.tolDz, hit.z * ca - hit.x * sa + f.tolDx,
             n * ca - m * sa, n * sa + m * ca, l};
    } else {
        r = {hit.x + f.tolDy, hit.z * sa + hit.y * ca + f.tolDz, hit.z * ca - hit.y * sa + f.tolDx,
             n * ca - l * sa, m, n * sa + l * ca};
    }
    out.cosI = cosI;
    out.t = hit.t;
    if (!finite(r) || !std::isfinite(hit.t + cosI)) return false;

    const double g2 = f.grenzRadius * f.grenzRadius;
    out.stopped = false;
    if (f.testBlende || f.testObstruktion) {
        const double dx = r.x - f.tolDy, dy = r.y - f.tolDz;
        const double rd2 = dx * dx + dy * dy;
        if (f.testBlende && rd2 > g2) out.stopped = true;
        if (f.testObstruktion && rd2 < g2) out.stopped = true;
    }
    if (f.testFreierRadius && r.x * r.x + r.y * r.y > g2) out.stopped = true;
    return true;
}

// The start point in the entrance-pupil plane, with the incoming direction.
Ray startRay(const StrahlBlock& s)
{
    return {std::cos(s.Azimut) * s.PupillenRadius, std::sin(s.Azimut) * s.PupillenRadius, 0,
            s.StrahlN, s.StrahlM, s.StrahlL};
}

// RechneStrahl's start value of the optical path: the incoming wavefront's path to the start
// point, from a near object as a sphere, from a far one to second order.
double startPath(const TraceSetup& setup, const StrahlBlock& s, const Ray& ray)
{
    const double o = setup.objWeite, r = s.PupillenRadius;
    const double tilt = ray.x * s.StrahlM + ray.y * s.StrahlL;
    const double n0 = setup.nStart[s.FarbNr];
    if (std::fabs(o) <= kFiniteObject) {
        const double d2 = o * o + r * r;
        const double sphere = d2 == 0 ? 0 : (1 - std::sqrt(1 - r * r / d2)) * o;
        return (tilt + sphere) * n0;
    }
    return (tilt + std::cos(s.FeldWinkel) * r * r / 2 / o) * n0;
}

// The group ray's start value: for a near object the difference of its distances to the start
// point and to the pupil centre, without an index factor.
double groupStartPath(const TraceSetup& setup, const StrahlBlock& s, const Ray& ray)
{
    const double o = setup.objWeite;
    if (std::fabs(o) > kFiniteObjectGroup) return startPath(setup, s, ray);
    const double r = s.PupillenRadius;
    const double cosF = std::cos(s.FeldWinkel);
    const double minusTan = -std::sin(s.FeldWinkel) / cosF;
    const double lateral = o * minusTan + ray.x;
    const double denominator =
        o / cosF + std::copysign(1.0, o) * std::sqrt(o * o + lateral * lateral + ray.y * ray.y);
    return denominator == 0 ? 0 : (r * r + 2 * ray.x * o * minusTan) / denominator;
}

// Traces surfaces first..last from `ray` with the start path `weg` and sets every output but
// OPDKorr. A ray whose input is unusable fails at the first surface.
void traceRange(const TraceSetup& setup, StrahlBlock& s, Ray ray, double weg, bool usable, int first, int last,
                SideRule rule)
{
    RayStatus status = RayStatus::Passed;
    if (!usable || !finite(ray) || !std::isfinite(weg)) {
        if (!finite(ray)) ray = {0, 0, 0, 1, 0, 0};
        if (!std::isfinite(weg)) weg = 0;
        status = RayStatus::Failed;
    }
    const int farbe = s.FarbNr;
    int i = first;
    for (; status != RayStatus::Failed && i <= last; ++i) {
        SurfaceResult next;
        if (!traceSurface(setup.surfaces[i], farbe, rule, ray, next)) {
            status = RayStatus::Failed;
            break;
        }
        ray = next.ray;
        weg += next.t * setup.surfaces[i].nVor[farbe];
        if (next.stopped) status = RayStatus::Stopped;
        s.FlZ[i] = ray.z;
        s.FlX[i] = ray.x;
        s.FlCosI[i] = next.cosI;
        s.FlSeite[i] = next.seite;
        s.FlWeg[i] = next.t;
    }
    // A failed ray keeps its last valid point for the surfaces it did not reach.
    for (; i <= last; ++i) {
        s.FlZ[i] = ray.z;
        s.FlX[i] = ray.x;
        s.FlCosI[i] = 1;
        s.FlSeite[i] = 1;
        s.FlWeg[i] = 0;
    }
    s.StrahlX = ray.x;
    s.StrahlY = ray.y;
    s.StrahlZ = ray.z;
    s.StrahlN = ray.n;
    s.StrahlM = ray.m;
    s.StrahlL = ray.l;
    s.Weglaenge = weg;
    s.Status = status;
    if (status != RayStatus::Passed) s.Blockiert = true;
}

// Path correction relative to the reference point HauptX/HauptY of the ray's field, in waves;
// false where the ray lies beyond the image sphere.
bool pathCorrection(const Model& m, const TraceSetup& setup, const StrahlBlock& s, double& korrektur)
{
    const double wellen = setup.wellenProEinheit[s.FarbNr];
    const double dx = (s.StrahlX - m.HauptX[s.FeldNr]) * wellen;
    const double dy = (s.StrahlY - m.HauptY[s.FeldNr]) * wellen;
    const double u = s.StrahlX * setup.bildKruemmung;
    if (!(std::fabs(u) <= 1)) return false;
    // sin(β - arcsin u) of the tilted image sphere.
    const double normale = setup.sinBild * std::sqrt(1 - u * u) - setup.cosBild * u;
    korrektur = setup.bildRichtung * ((s.StrahlM - normale) * dx + (s.StrahlY * setup.bildKruemmung + s.StrahlL) * dy);
    return std::isfinite(korrektur);
}

bool usableColour(const StrahlBlock& s) { return s.FarbNr >= 1 && s.FarbNr <= 3; }

} // namespace

TraceSetup::TraceSetup(const Model& m) : TraceSetup(m, -m.EPf) {}

TraceSetup::TraceSetup(const Model& m, double eintrittsAbstand)
{
    if (m.AnzFl < 1 || m.AnzFl > kMaxRow - 1) throw MathError(MathError::Kind::Invalid);
    anzFl = m.AnzFl;
    const int bild = anzFl + 1;
    constexpr Real degree = std::numbers::pi_v<Real> / 180;
    for (int i = 1; i <= bild; ++i) {
        SurfaceConstants& f = surfaces[i];
        // A radius of 0 has no sign; the surface table writes 1e12 for a flat surface.
        if (m.Radius[i] == 0) throw MathError(MathError::Kind::Invalid);
        // The image surface is a plain conic: aspheric columns left from a longer system do not count.
        const bool flaeche = i <= anzFl;
        f.abstandVor = i == 1 ? eintrittsAbstand : m.Abstand[i - 1];
        f.radius = m.Radius[i];
        f.deform = m.Deform[i];
        f.k = store(1 + static_cast<Real>(m.Deform[i]));
        f.asph1 = m.Asph1[i];
        f.asph2 = m.Asph2[i];
        f.asph3 = m.Asph3[i];
        f.asph4 = m.Asph4[i];
        f.shape = !flaeche            ? SurfaceShape::Conic
                  : f.asph1 != 0      ? SurfaceShape::Asphere
                  : f.asph4 != 0      ? SurfaceShape::Torus
                                      : SurfaceShape::Conic;
        f.torusKruemmung = store(div(1 - static_cast<Real>(f.asph4), f.radius));

        const Real tilt = (static_cast<Real>(m.Winkel[i]) - m.TolDw[i]) * degree;
        f.cosKipp = store(std::cos(tilt));
        f.sinKipp = store(std::sin(tilt));
        const Real sinAchse = div(m.Brechz[i - 1][3], m.Brechz[i][3]) * f.sinKipp;
        f.achseBricht = std::fabs(sinAchse) > 1;
        if (!f.achseBricht) {
            f.sinAchse = store(sinAchse);
            f.cosAchse = store(std::sqrt(1 - sinAchse * sinAchse));
        }
        // What a batch of rays skips: the turns into and out of the frame of a surface whose tilt
        // and axis turn are exactly none, the conic terms of a sphere.
        f.gekippt = !(f.cosKipp == 1 && f.sinKipp == 0 && f.cosAchse == 1 && f.sinAchse == 0);
        f.kugel = f.deform == 0;
        f.tolDx = m.TolDx[i];
        f.tolDy = m.TolDy[i];
        f.tolDz = m.TolDz[i];
        for (int c = 1; c <= 3; ++c) {
            f.nVor[c] = m.Brechz[i - 1][c];
            f.mu[c] = store(div(m.Brechz[i - 1][c], m.Brechz[i][c]));
        }
        f.gruppe = m.Gruppe[i];

        if (flaeche) {
            const bool blende = istBlende(m.Medium[i]);
            const bool obstruktion = istObstruktion(m.Medium[i]);
            f.testBlende = blende;
            f.testObstruktion = obstruktion;
            f.testFreierRadius = !blende && !obstruktion;
            const Real hoehe = m.HRel[i];
            Real grenz;
            // A stop or obstruction limits the rays where the layout draws it: at Grenz times
            // the paraxial marginal height, in the pupil scaled by |FRel| like the rays.
            if (blende || obstruktion) grenz = m.Grenz[i] * hoehe * std::fabs(static_cast<Real>(m.FRel));
            else if (m.Grenz[i] >= 1) grenz = 1.01L * hoehe * m.HoehenFaktor[i];
            else grenz = m.Grenz[i] * hoehe * m.HoehenFaktor[i] * m.FRel;
            f.grenzRadius = store(std::fabs(div(grenz, 2 * static_cast<Real>(m.OeffZahl))));
        }
    }
    objWeite = m.ObjWeite;
    for (int c = 1; c <= 3; ++c) {
        nStart[c] = m.Brechz[0][c];
        wellenProEinheit[c] = store(div(m.Brennweite, m.Lambda[c - 1] / 1000.0L));
    }
    bildRichtung = m.BildRichtung;
    bildKruemmung = store(div(1, m.Radius[bild]));
    const Real beta = m.Winkel[bild] * degree;
    cosBild = store(std::cos(beta));
    sinBild = store(std::sin(beta));
}

void RechneStrahl(const Model& m, const TraceSetup& setup, StrahlBlock& strahl)
{
    const Ray start = startRay(strahl);
    const bool usable = usableColour(strahl) && strahl.FeldNr <= 2;
    const double weg = usable ? startPath(setup, strahl, start) : 0;
    traceRange(setup, strahl, start, weg, usable, 1, setup.anzFl + 1, SideRule::CentreOfCurvature);
    double korrektur = 0;
    if (strahl.Status != RayStatus::Failed && !pathCorrection(m, setup, strahl, korrektur)) {
        strahl.Status = RayStatus::Failed;
        strahl.Blockiert = true;
    }
    strahl.OPDKorr = strahl.Status == RayStatus::Failed ? 0 : korrektur;
}

void RechneStrahl(Model& m)
{
    m.Abstand[0] = -m.EPf;
    const TraceSetup setup(m);
    RechneStrahl(m, setup, m.Strahl);
}

SurfaceRange groupSurfaces(const Model& m)
{
    return {std::max(m.SelFlaeche, 1), std::min({m.SelFlaeche + m.SelGruppeAnz, m.AnzFl + 1, kMaxRow})};
}

void RechneKippStrahl(Model& m)
{
    m.Abstand[0] = -m.EPfN;
    const TraceSetup setup(m, m.Abstand[0]);
    StrahlBlock& strahl = m.Strahl;
    const SurfaceRange group = groupSurfaces(m);
    const Ray start = startRay(strahl);
    const bool usable = usableColour(strahl);
    const double weg = usable ? groupStartPath(setup, strahl, start) : 0;
    traceRange(setup, strahl, start, weg, usable, group.first, group.last, SideRule::Direction);
}

} // namespace kv
