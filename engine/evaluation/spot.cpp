#include "engine/evaluation/spot.h"

#include "engine/base/angles.h"
#include "engine/base/checked.h"
#include "engine/base/errors.h"
#include "engine/optics/paraxial.h"
#include "engine/model/pupil_grid.h"
#include "engine/trace/ray_batch.h"
#include "engine/trace/ray_tracer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

namespace kv {

namespace {

constexpr Real kGrad = std::numbers::pi_v<Real> / 180;
// The fit's ring: the zone whose radius lies nearest that of zone 12 of the default 13-zone grid.
constexpr double kFitRadius = 0.9405;
// Sags and differences up to this give no curvature or tilt.
constexpr Real kFlach = 1e-10;
// Spot offsets beyond this many pixels lie off every canvas.
constexpr double kMaxPixel = 1 << 20;
constexpr int kBuendel = kBuendelStrahlen;
// A bundle takes about as long as tracing its rays through AnzFl + 5 surfaces, some 0.9 µs a
// surface on one core (5.2 µs on the one-mirror system, 13 µs on ten surfaces, stored and merged).
// A call with helpers costs some 80 µs on a loaded machine before they help, so a thread's share
// should take at least 2 to 3 times that: about 230 surfaces' worth.
constexpr std::size_t kFlaechenJeThread = 230;

// The threads for `buendel` bundles: `threads`, or as many as the bundles are worth.
unsigned arbeitsThreads(const Model& m, std::size_t buendel, unsigned threads)
{
    return threadsForWork(buendel * static_cast<std::size_t>(m.AnzFl + 5), kFlaechenJeThread, threads);
}

// The picked field point and the field geometry of one computation.
struct Feld {
    double proPixel = 0;   // tangent of the field angle per map pixel: tan(MaxWinkel)/100
    double fx0 = 0, fy0 = 0; // pick offsets in map pixels, x upwards and y to the left
    double r = 0;          // their length
    double bildwinkel = 0; // picked field angle, degrees
};

Feld feldAusPick(const Model& m, const SpotPick& pick)
{
    Feld f;
    f.proPixel = Tan(m.MaxWinkel * std::numbers::pi / 180) / 100;
    f.fy0 = kFeldLinks + 100 - pick.PunktX;
    f.fx0 = kFeldOben + 100 - pick.PunktY;
    f.r = std::sqrt(f.fx0 * f.fx0 + f.fy0 * f.fy0);
    f.bildwinkel = store(static_cast<Real>(f.r) / 100 * m.MaxWinkel);
    return f;
}

// What the direction rule needs, fixed for one computation.
struct Pupille {
    const PupillenRaster& raster;
    double radiusFaktor = 0; // entrance-pupil radius of the relative zone radius 1: |FRel|/2/OeffZahl
    double kehrObjWeite = 0; // 1/ObjWeite: the pupil term of a near object
    double proPixel = 0;
    std::array<double, SpotStrahlen::kAzimute> cosAz{}, sinAz{}; // of the azimuth 2π·a/(AnzAzimut + 1)

    Pupille(const Model& m, const PupillenRaster& r, double proPixel_) : raster(r), proPixel(proPixel_)
    {
        radiusFaktor = store(div(std::fabs(static_cast<Real>(m.FRel)), 2 * static_cast<Real>(m.OeffZahl)));
        kehrObjWeite = store(div(1, m.ObjWeite));
        const Real na = r.AnzAzimut + 1;
        for (int a = 0; a <= r.AnzAzimut; ++a) {
            const Real az = 2 * std::numbers::pi_v<Real> * a / na;
            const double azimut = static_cast<double>(az);
            cosAz[a] = std::cos(azimut);
            sinAz[a] = std::sin(azimut);
        }
    }

    // Ray j of the bundle: the ray of zone z and azimuth a for the field offset (fx, fy) in map
    // pixels. It starts in the entrance pupil and comes from the field point whose tangent is the
    // offset times proPixel (the map's distance D = 1/proPixel divided out, so a zero field needs
    // no D).
    void richte(StrahlBuendel& b, int j, int z, int a, double fx, double fy) const
    {
        const double r = radiusFaktor * raster.ZonenRadius[z];
        b.PupillenRadius[j] = r;
        b.CosAzimut[j] = cosAz[a];
        b.SinAzimut[j] = sinAz[a];
        const double pupil = r * kehrObjWeite;
        const double m0 = fx * proPixel - cosAz[a] * pupil;
        const double l0 = fy * proPixel - sinAz[a] * pupil;
        const double norm = std::sqrt(1 + m0 * m0 + l0 * l0);
        b.StrahlN[j] = 1 / norm;
        b.StrahlM[j] = m0 / norm;
        b.StrahlL[j] = l0 / norm;
    }
};

// A bundle of `anzahl` rays of colour c and field index f, whose field angle is feldWinkelGrad.
StrahlBuendel buendel(int c, int f, double feldWinkelGrad, int anzahl)
{
    StrahlBuendel b;
    b.FarbNr = static_cast<std::uint8_t>(c);
    b.FeldNr = static_cast<std::uint8_t>(f);
    b.FeldWinkel = feldWinkelGrad * std::numbers::pi / 180;
    b.Anzahl = anzahl;
    return b;
}

// The image row and what belongs to it, put back unless the computation finishes.
class BildzeileSicherung {
public:
    explicit BildzeileSicherung(Model& m)
        : m_(m), n_(m.AnzFl), abstand_(m.Abstand[n_]), winkel_(m.Winkel[n_ + 1]), radius_(m.Radius[n_ + 1]),
          versatz_(m.FokusVersatz), fokus_(m.Fokus), fokus0_(m.Fokus0), hauptX_(m.HauptX), hauptY_(m.HauptY)
    {
    }
    BildzeileSicherung(const BildzeileSicherung&) = delete;
    BildzeileSicherung& operator=(const BildzeileSicherung&) = delete;
    ~BildzeileSicherung()
    {
        if (fertig_) return;
        m_.Abstand[n_] = abstand_;
        m_.Winkel[n_ + 1] = winkel_;
        m_.Radius[n_ + 1] = radius_;
        m_.FokusVersatz = versatz_;
        m_.Fokus = fokus_;
        m_.Fokus0 = fokus0_;
        m_.HauptX = hauptX_;
        m_.HauptY = hauptY_;
    }
    void fertig() { fertig_ = true; }

private:
    Model& m_;
    int n_;
    double abstand_, winkel_, radius_, versatz_, fokus_, fokus0_;
    std::array<double, 3> hauptX_, hauptY_;
    bool fertig_ = false;
};

// --- Focus fit ---------------------------------------------------------------------------------

// The best focus of one fit point: axial distance from the back plane and lateral centre there.
struct FitPunkt {
    Real z = 0, x = 0, y = 0;
};

// One fit ray: image-plane and back-plane point, and whether it enters the sums.
struct FitStrahl {
    double x0 = 0, y0 = 0, xb = 0, yb = 0;
    bool zaehlt = false;
};

// The zone of the fit: radius nearest kFitRadius, 0 when the grid has no ring.
int fitZone(const PupillenRaster& r)
{
    int best = 0;
    for (int z = 1; z <= r.AnzZonen; ++z)
        if (best == 0 || std::fabs(r.ZonenRadius[z] - kFitRadius) < std::fabs(r.ZonenRadius[best] - kFitRadius))
            best = z;
    return best;
}

// The focus of one ring from its rays: the plane where the rays' spread about their centre is
// least. Empty when no ray counts, the rays do not converge in front of the back plane, or they
// all pass one back-plane point.
std::optional<FitPunkt> ringFokus(const FitStrahl* rays, int count, Real d)
{
    Real sx0 = 0, sxb = 0, sy0 = 0, syb = 0, sxbx0 = 0, sybyo = 0, sxb2 = 0, syb2 = 0, n = 0;
    for (int a = 0; a < count; ++a) {
        const FitStrahl& s = rays[a];
        if (!s.zaehlt) continue;
        sx0 += s.x0;
        sxb += s.xb;
        sy0 += s.y0;
        syb += s.yb;
        sxbx0 += static_cast<Real>(s.xb) * s.x0;
        sybyo += static_cast<Real>(s.yb) * s.y0;
        sxb2 += static_cast<Real>(s.xb) * s.xb;
        syb2 += static_cast<Real>(s.yb) * s.yb;
        n += 1;
    }
    if (n == 0) return std::nullopt;
    const Real s1 = sxb * sx0 + syb * sy0 - (sxbx0 + sybyo) * n;
    const Real s2 = sxb * sxb + syb * syb - (sxb2 + syb2) * n;
    if (s2 == 0) return std::nullopt;
    const Real q = 1 - s1 / s2;
    if (!(q > 0)) return std::nullopt;
    FitPunkt p;
    p.z = finite(d / q);
    p.x = finite(sxb / n - p.z / d / n * (sxb - sx0));
    p.y = finite(syb / n - p.z / d / n * (syb - sy0));
    return p;
}

// The best foci of both fit passes: [0] with the field offsets -r, 0, +r along y, [1] along x;
// entry i of a pass is fit point i. A fit point whose rings give no focus keeps the paraxial
// image plane.
using FitPass = std::array<FitPunkt, 3>;
std::array<FitPass, 2> fitPaesse(const Model& m, const TraceSetup& setup, const Pupille& pupille, const Feld& feld,
                                 unsigned threads)
{
    const PupillenRaster& raster = pupille.raster;
    const int na = raster.AnzAzimut + 1;
    const double d = m.BezugsAbstand;
    // Fit points p = 3·pass + i.
    std::array<FitPunkt, 6> punkte;
    std::array<bool, 6> offen;
    offen.fill(true);
    const auto offset = [&](int p) {
        const double o = (p % 3 - 1) * feld.r;
        return p >= 3 ? std::array<double, 2>{o, 0} : std::array<double, 2>{0, o};
    };
    std::vector<FitStrahl> strahlen(static_cast<std::size_t>(6 * na));
    // Every fit point's ring in bundles of consecutive azimuths.
    const int buendelJePunkt = (na + kBuendel - 1) / kBuendel;

    // From the fit zone inwards, until every point has a usable ring.
    for (int k = fitZone(raster); k >= 1 && std::find(offen.begin(), offen.end(), true) != offen.end(); --k) {
        const std::size_t anzahl = static_cast<std::size_t>(6 * buendelJePunkt);
        parallelChunks(anzahl, 1, arbeitsThreads(m, anzahl, threads), [&](std::size_t nr, std::size_t) {
            const int p = static_cast<int>(nr) / buendelJePunkt, i = p % 3;
            const int erster = static_cast<int>(nr) % buendelJePunkt * kBuendel;
            StrahlBuendel b = buendel(3, i, (i - 1) * feld.bildwinkel, std::min(kBuendel, na - erster));
            FitStrahl* out = &strahlen[static_cast<std::size_t>(p * na + erster)];
            if (!offen[p]) {
                for (int j = 0; j < b.Anzahl; ++j) out[j].zaehlt = false;
                return;
            }
            const auto [fx, fy] = offset(p);
            for (int j = 0; j < b.Anzahl; ++j) pupille.richte(b, j, k, erster + j, fx, fy);
            RechneStrahlen(m, setup, b);
            for (int j = 0; j < b.Anzahl; ++j) {
                // A failed ray has no image point; a stopped one counts like any other.
                out[j].zaehlt = false;
                if (!(raster.StrahlGewicht[erster + j][k][i] > 0) || b.Status[j] == RayStatus::Failed) continue;
                out[j].x0 = b.StrahlX[j];
                out[j].y0 = b.StrahlY[j];
                out[j].xb = b.StrahlX[j] - d * b.StrahlM[j] / b.StrahlN[j];
                out[j].yb = b.StrahlY[j] - d * b.StrahlL[j] / b.StrahlN[j];
                out[j].zaehlt = std::isfinite(out[j].xb + out[j].yb);
            }
        });
        for (int p = 0; p < 6; ++p) {
            if (!offen[p]) continue;
            if (const auto fokus = ringFokus(&strahlen[static_cast<std::size_t>(p * na)], na, d)) {
                punkte[p] = *fokus;
                offen[p] = false;
            }
        }
    }
    for (int p = 0; p < 6; ++p) {
        if (!offen[p]) continue;
        const auto [fx, fy] = offset(p);
        punkte[p] = {d, static_cast<Real>(m.FRel) * fx * feld.proPixel, static_cast<Real>(m.FRel) * fy * feld.proPixel};
    }
    return {FitPass{punkte[0], punkte[1], punkte[2]}, FitPass{punkte[3], punkte[4], punkte[5]}};
}

// Focus difference of fit point 2 against fit point 0: (dZ, dX, dY).
std::array<Real, 3> differenz(const FitPass& p)
{
    return {p[2].z - p[0].z, p[2].x - p[0].x, p[2].y - p[0].y};
}

// The radius of the sphere through the three foci of a pass, in the image row's sign convention.
// Without curvature the third-order field curvature's surface, turned with the image direction
// like the traced foci; a flat surface where that has none either.
double bildRadius(const Model& m, const FitPass& p)
{
    const Real s = (p[2].z + p[0].z) / 2 - p[1].z;
    if (std::fabs(s) <= kFlach)
        return m.SeidelKruemm == 0 ? kInfinite : store(div(-static_cast<Real>(m.BildRichtung), m.SeidelKruemm));
    return store((s * s + p[2].x * p[2].x + p[2].y * p[2].y) / 2 / s);
}

// Tilt of the best surface and the azimuth of the tilt, degrees, from the normal Diff2 × Diff1.
// Where neither pass shows an axial difference the surface is untilted, and its azimuth 0
// rather than the angle between two rounding residues.
void bildNeigung(const std::array<Real, 3>& d1, const std::array<Real, 3>& d2, SpotFiguren& fig)
{
    fig.BildNeigung = 0;
    fig.BildPosition = 0;
    if (std::fabs(d1[0]) <= kFlach && std::fabs(d2[0]) <= kFlach) return;
    const Real n0 = d2[1] * d1[2] - d2[2] * d1[1];
    const Real n1 = d2[2] * d1[0] - d2[0] * d1[2];
    const Real n2 = d2[0] * d1[1] - d2[1] * d1[0];
    if (n0 != 0 && std::fabs(d2[1]) > kFlach) {
        Real neigung = std::atan(sqrtChecked(n1 * n1 + n2 * n2) / n0);
        if (n1 >= 0) neigung = -neigung;
        fig.BildNeigung = store(neigung / kGrad);
    }
    if (n1 != 0) fig.BildPosition = store(std::atan(div(n2, n1)) / kGrad);
}

// --- Chief rays --------------------------------------------------------------------------------

// The real chief ray of field point f on the image surface, green, from the pupil centre; a chief
// ray that fails ends the computation, since every wavefront error and spot centre refers to it.
void hauptStrahl(Model& m, const TraceSetup& setup, const Pupille& pupille, const Feld& feld, int f)
{
    StrahlBuendel b = buendel(3, f, (f - 1) * feld.bildwinkel, 1);
    pupille.richte(b, 0, 0, 0, (f - 1) * feld.fx0, (f - 1) * feld.fy0);
    RechneStrahlen(m, setup, b);
    if (b.Status[0] == RayStatus::Failed) throw MathError(MathError::Kind::Invalid);
    m.HauptX[f] = b.StrahlX[0];
    m.HauptY[f] = b.StrahlY[0];
}

// --- Spot rays ---------------------------------------------------------------------------------

// The pupil-centre ray of a colour and field point, against which their wavefront errors are
// taken: without it (failed) none means anything.
struct Bezug {
    bool da = false;
    Real weg = 0;    // its optical path
    Real wellen = 0; // waves of the colour per unit length, Brennweite/λ
};

// A ray's window pixel at the fitted focus; x = kKeinPixel where it lies off every canvas.
struct Pixel {
    std::int32_t x, y;
};
constexpr std::int32_t kKeinPixel = std::numeric_limits<std::int32_t>::min();

// The spot rays of one computation: every pupil position of both field points in the three
// colours. They are traced in bundles on all threads, azimuth by azimuth so that each bundle fills
// the tables where they lie side by side; each colour of a field point is merged as soon as it
// is traced, in the order field point, colour, zone, azimuth.
class SpotStrahlenLauf {
public:
    SpotStrahlenLauf(const Model& m, const TraceSetup& setup, const Pupille& pupille, const Feld& feld,
                     SpotStrahlen& t)
        : m_(m), setup_(setup), pupille_(pupille), feld_(feld), t_(t), na_(pupille.raster.AnzAzimut + 1),
          nz_(pupille.raster.AnzZonen + 1), jeFarbe_(na_ * nz_), buendelJeFarbe_((jeFarbe_ + kBuendel - 1) / kBuendel),
          d_(m.BezugsAbstand), fRel_(std::fabs(static_cast<Real>(m.FRel))),
          pixel_(std::make_unique_for_overwrite<Pixel[]>(static_cast<std::size_t>(6 * jeFarbe_)))
    {
    }

    // Traces every ray and merges: a stopped or failed ray clears its pupil position for this and
    // every later colour of its field point; the light sum over the rings; each spot pixel that
    // still has a weight.
    void rechne(SpotFiguren& fig, SpotZeichnung& zeichnung, unsigned threads)
    {
        for (int f = 1; f <= 2; ++f) {
            for (int c = 1; c <= 3; ++c) {
                verfolge(c, f, 0, 1);
                const std::size_t i = SpotStrahlen::index(0, 0, c, f);
                bezug_[f][c] = {t_.Status[i] != RayStatus::Failed, t_.SpotWeg[i],
                                div(m_.Brennweite, static_cast<Real>(m_.Lambda[c - 1]) / 1000)};
            }
        }
        const std::size_t anzahl = static_cast<std::size_t>(6 * buendelJeFarbe_);
        parallelChunks(
            anzahl, 1, arbeitsThreads(m_, anzahl, threads),
            [&](std::size_t k, std::size_t) {
                const int gruppe = static_cast<int>(k) / buendelJeFarbe_;
                const int erster = static_cast<int>(k) % buendelJeFarbe_ * kBuendel;
                const int anzahl = std::min(kBuendel, jeFarbe_ - erster);
                verfolge(gruppe % 3 + 1, gruppe / 3 + 1, erster, anzahl);
                werte(gruppe % 3 + 1, gruppe / 3 + 1, erster, anzahl);
            },
            [&](std::size_t k, std::size_t) {
                if (static_cast<int>(k) % buendelJeFarbe_ != buendelJeFarbe_ - 1) return;
                const int gruppe = static_cast<int>(k) / buendelJeFarbe_;
                mische(gruppe % 3 + 1, gruppe / 3 + 1, fig, zeichnung);
            });
    }

private:
    // Rays erster..erster + anzahl - 1 of colour c and field point f, counted azimuth by azimuth
    // and zone by zone, into the tables. A ray without a back plane (no axial direction) counts
    // as failed; its OPDKorr waits in SpotOPD for the wavefront error. A direction beyond single
    // precision raises MathError before anything of its ray is stored.
    void verfolge(int c, int f, int erster, int anzahl) const
    {
        const double fx = (f - 1) * feld_.fx0, fy = (f - 1) * feld_.fy0;
        StrahlBuendel b = buendel(c, f, (f - 1) * feld_.bildwinkel, anzahl);
        for (int j = 0, a = erster / nz_, z = erster % nz_; j < anzahl; ++j, z = z + 1 < nz_ ? z + 1 : (++a, 0))
            pupille_.richte(b, j, z, a, fx, fy);
        RechneStrahlen(m_, setup_, b);
        for (int j = 0, a = erster / nz_, z = erster % nz_; j < anzahl; ++j, z = z + 1 < nz_ ? z + 1 : (++a, 0)) {
            const std::size_t i = SpotStrahlen::index(a, z, c, f);
            const float n = storeSingle(b.StrahlN[j]), m = storeSingle(b.StrahlM[j]), l = storeSingle(b.StrahlL[j]);
            RayStatus status = b.Status[j];
            double xb = b.StrahlX[j] - d_ * b.StrahlM[j] / b.StrahlN[j];
            double yb = b.StrahlY[j] - d_ * b.StrahlL[j] / b.StrahlN[j];
            if (!std::isfinite(xb + yb)) {
                xb = b.StrahlX[j];
                yb = b.StrahlY[j];
                status = RayStatus::Failed;
            }
            t_.SpotX[i] = b.StrahlX[j];
            t_.SpotY[i] = b.StrahlY[j];
            t_.SpotXRueck[i] = xb;
            t_.SpotYRueck[i] = yb;
            t_.SpotN[i] = n;
            t_.SpotM[i] = m;
            t_.SpotL[i] = l;
            t_.SpotWeg[i] = b.Weglaenge[j];
            t_.SpotOPD[i] = b.OPDKorr[j];
            t_.Status[i] = status;
        }
    }

    // The same rays' wavefront errors against the pupil-centre ray, and their window pixels.
    void werte(int c, int f, int erster, int anzahl)
    {
        const Bezug& bezug = bezug_[f][c];
        Pixel* pixel = &pixel_[static_cast<std::size_t>(((f - 1) * 3 + c - 1) * jeFarbe_ + erster)];
        for (int j = 0, a = erster / nz_, z = erster % nz_; j < anzahl; ++j, z = z + 1 < nz_ ? z + 1 : (++a, 0)) {
            const std::size_t i = SpotStrahlen::index(a, z, c, f);
            t_.SpotOPD[i] = t_.Status[i] == RayStatus::Failed || !bezug.da
                                ? 0
                                : store(div((bezug.weg - t_.SpotWeg[i]) * bezug.wellen + t_.SpotOPD[i], fRel_));
            const std::optional<SpotPunkt> p = spotPixel(m_, t_, a, z, c, f, m_.Fokus);
            pixel[j] = p ? Pixel{p->x, p->y} : Pixel{kKeinPixel, 0};
        }
    }

    void mische(int c, int f, SpotFiguren& fig, SpotZeichnung& zeichnung)
    {
        const bool mitBezug = bezug_[f][c].da;
        const Pixel* pixel = &pixel_[static_cast<std::size_t>(((f - 1) * 3 + c - 1) * jeFarbe_)];
        for (int z = 0; z < nz_; ++z) {
            for (int a = 0; a < na_; ++a) {
                float& gewicht = t_.Raster.StrahlGewicht[a][z][f];
                if (t_.Status[SpotStrahlen::index(a, z, c, f)] != RayStatus::Passed || !mitBezug) gewicht = 0;
                const float w = std::max(gewicht, 0.0f);
                if (z >= 1) fig.LichtSumme[f] += w;
                const Pixel& p = pixel[a * nz_ + z];
                if (w > 0 && p.x != kKeinPixel) zeichnung.spotPixel(f, p.x, p.y, c);
            }
        }
    }

    const Model& m_;
    const TraceSetup& setup_;
    const Pupille& pupille_;
    const Feld& feld_;
    SpotStrahlen& t_;
    const int na_, nz_;           // azimuths and zones of the grid
    const int jeFarbe_;           // rays of one colour and field point
    const int buendelJeFarbe_;    // bundles of one colour and field point
    const double d_;
    const Real fRel_;
    std::unique_ptr<Pixel[]> pixel_; // [field point][colour][azimuth][zone]
    std::array<std::array<Bezug, 4>, 3> bezug_{}; // [field point][colour]
};

// Light loss of a field point against the full, clear grid, and the effective f-number.
void lichtVerlust(const Model& m, const PupillenRaster& r, int f, SpotFiguren& fig)
{
    fig.LichtSumme[f] += std::max(r.StrahlGewicht[0][0][f], 0.0f);
    const Real voll = 3.0L * r.AnzZonen * (r.AnzAzimut + 1) + 1;
    const Real anteil = fig.LichtSumme[f] / voll;
    fig.Abschattung[f] = store((1 - anteil) * 100);
    if (anteil > 0) fig.EffBlende[f] = store(m.OeffZahl / std::sqrt(anteil));
}

void pruefeRaster(const PupillenRaster& r)
{
    if (r.AnzZonen < 1 || r.AnzZonen > kSpotMaxZone || r.AnzAzimut < 0 || r.AnzAzimut > kSpotMaxAzimut)
        throw MathError(MathError::Kind::Invalid);
}

} // namespace

void BerechneSpot(Model& m, SpotStrahlen& strahlen, SpotFiguren& figuren, const SpotPick& pick,
                  SpotZeichnung& zeichnung, UiHooks& ui, unsigned threads)
{
    strahlen.SpotBerechnet = false;
    if (m.AnzFl < 1 || m.AnzFl > kMaxRow - 1) throw MathError(MathError::Kind::Invalid);
    pruefeRaster(m.Raster);
    SpotFiguren fig;

    // Field geometry and map; the pick.
    const Feld feld = feldAusPick(m, pick);
    if (!m.TasteGedrueckt) zeichnung.feldKarte(2 * m.MaxWinkel, store(200.0L * feld.proPixel * m.Brennweite));
    fig.Bildwinkel = feld.bildwinkel;

    // The grid of this computation, with the current apodisation and vanes.
    PupillenRaster& raster = strahlen.Raster;
    raster = m.Raster;
    BaueRaster(raster, m.Apodisation, m.AnzStreben);
    raster.Generation = m.Raster.Generation;

    // Paraxial data; the image row flat and untilted at the paraxial image plane.
    BildzeileSicherung sicherung(m);
    const int n = m.AnzFl;
    RechneParaxial(m);
    const double d = m.BezugsAbstand;
    m.Abstand[n] = m.SchnittweiteParax;
    m.Winkel[n + 1] = 0;
    m.Radius[n + 1] = kInfinite;

    // Two fit passes, field offsets along y, then along x.
    const Pupille pupille(m, raster, feld.proPixel);
    const std::array<FitPass, 2> paesse = fitPaesse(m, TraceSetup(m), pupille, feld, threads);
    const FitPass& fokus = paesse[1]; // the second pass decides the radius and the focus
    m.Fokus = d;
    m.Fokus0 = d;
    fig.BildRadius = bildRadius(m, fokus);
    bildNeigung(differenz(paesse[0]), differenz(paesse[1]), fig);

    // The image surface of the chosen kind, at the fitted focus.
    m.Winkel[n + 1] = m.ZielSenkrecht ? 0 : -fig.BildNeigung;
    m.Radius[n + 1] = m.ZielEbene ? kInfinite : fig.BildRadius;
    m.FokusVersatz = store(fokus[1].z - d);
    m.Abstand[n] = store(static_cast<Real>(m.Abstand[n]) + m.FokusVersatz);
    fig.SchnittweiteMM = store(static_cast<Real>(m.Abstand[n]) * m.Brennweite);

    // Chief rays and distortion against the field tangent the rays are traced with.
    const TraceSetup setup(m);
    m.HauptX = {0, 0, 0};
    m.HauptY = {0, 0, 0};
    hauptStrahl(m, setup, pupille, feld, 1);
    hauptStrahl(m, setup, pupille, feld, 2);
    const Real tanBild = feld.r * static_cast<Real>(feld.proPixel);
    const Real h = std::hypot(static_cast<Real>(m.HauptX[2]), static_cast<Real>(m.HauptY[2]));
    fig.Verzeichnung = tanBild == 0 ? 0 : store((h / std::fabs(static_cast<Real>(m.FRel)) / tanBild - 1) * 100);

    // Every ray of the grid.
    SpotStrahlenLauf(m, setup, pupille, feld, strahlen).rechne(fig, zeichnung, threads);
    for (int f = 1; f <= 2; ++f) lichtVerlust(m, raster, f, fig);
    for (int f = 1; f <= 2; ++f)
        if (fig.LichtSumme[1] != 0) fig.Vignette[f] = store((1 - fig.LichtSumme[f] / fig.LichtSumme[1]) * 100);

    sicherung.fertig();
    figuren = fig;
    strahlen.SpotBerechnet = true;
    m.PSFNeu = true;
    m.SystemGeaendert = false;
    m.ZielGeaendert = false;
    ui.beep();
    ui.invalidateMainWindow();
}

bool SpotVeraltet(const Model& m, const SpotStrahlen& strahlen)
{
    return m.SystemGeaendert || m.ZielGeaendert || !strahlen.aktuell(m);
}

std::optional<SpotPunkt> spotPixel(const Model& m, const SpotStrahlen& strahlen, int a, int z, int c, int f,
                                   double fokus)
{
    const std::size_t i = SpotStrahlen::index(a, z, c, f);
    const double nAchse = strahlen.SpotN[i];
    if (nAchse == 0) return std::nullopt;
    const double xFokus = strahlen.SpotXRueck[i] + fokus * strahlen.SpotM[i] / nAchse;
    const double yFokus = strahlen.SpotYRueck[i] + fokus * strahlen.SpotL[i] / nAchse;
    const double proEinheit = m.SpotMass * m.Brennweite / std::fabs(m.FRel);
    const double dy = -(xFokus - m.HauptX[f]) * proEinheit;
    const double dx = -(yFokus - m.HauptY[f]) * proEinheit;
    if (!(std::fabs(dx) <= kMaxPixel && std::fabs(dy) <= kMaxPixel)) return std::nullopt;
    return SpotPunkt{kSpotMitteX + static_cast<std::int32_t>(std::nearbyint(dx)),
                     spotMitteY(f) + static_cast<std::int32_t>(std::nearbyint(dy))};
}

void ZeichneSpots(const Model& m, const SpotStrahlen& strahlen, double fokus, SpotZeichnung& zeichnung)
{
    for (int f = 1; f <= 2; ++f) ZeichneFeldSpots(m, strahlen, f, fokus, zeichnung);
}

void ZeichneFeldSpots(const Model& m, const SpotStrahlen& strahlen, int f, double fokus, SpotZeichnung& zeichnung)
{
    const PupillenRaster& r = strahlen.Raster;
    for (int c = 1; c <= 3; ++c)
        for (int z = 0; z <= r.AnzZonen; ++z)
            for (int a = 0; a <= r.AnzAzimut; ++a)
                if (r.StrahlGewicht[a][z][f] > 0)
                    if (const auto p = spotPixel(m, strahlen, a, z, c, f, fokus)) zeichnung.spotPixel(f, p->x, p->y, c);
}

} // namespace kv
