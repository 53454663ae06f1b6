#include "engine/evaluation/psf.h"

#include "engine/base/checked.h"
#include "engine/base/errors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <stdexcept>

namespace kv {

// --- The grid and its accessors ----------------------------------------------------------------

PSFRaster::PSFRaster() : PSFFeld(static_cast<std::size_t>(kRadien) * kAzimute * 2) {}

double PSFRaster::wert(int i, int j) const
{
    if (i < 0 || i > kPSFMaxRadius || j < 0 || j > kPSFMaxAzimut || PSFArt < 0 || PSFArt > 1)
        throw std::out_of_range("PSF sample outside the grid");
    return PSFFeld[index(i, j, PSFArt)];
}

int PSFRaster::gegenueber(int j) const
{
    const int h = (AnzAzimutPSF + 1) / 2;
    return j - h >= 0 ? j - h : j + h;
}

double PSFRaster::GetIVori(int i, int j) const
{
    const int d = SuchRichtung;
    if (d > 0 && i < 1) return wert(i + d, gegenueber(j));
    return wert(i - d, j);
}

double PSFRaster::GetINachi(int i, int j) const
{
    const int d = SuchRichtung;
    if (d < 0 && i < 1) return wert(i - d, gegenueber(j));
    return wert(i + d, j);
}

double PSFRaster::GetIVorj(int i, int j) const { return wert(i, j == AnzAzimutPSF ? 0 : j + 1); }

double PSFRaster::GetINachj(int i, int j) const { return wert(i, j == 0 ? AnzAzimutPSF : j - 1); }

bool PSFRaster::Minimum(int i, int j) const
{
    if (i >= PSFDurchm) return true;
    const double t = 1.01 * wert(i, j);
    if (GetIVori(i, j) > t && GetINachi(i, j) > t) return true;
    return GetIVorj(i, j) > t && GetINachj(i, j) > t;
}

namespace {

constexpr double kZweiPi = 2 * std::numbers::pi;
constexpr int kFeld = 2;   // the picked field point
constexpr int kGruen = 3;  // the colour whose directions give the defocus
constexpr int kSpuren = 4; // lanes of a row sum; pupil rows are padded to a multiple of it

// Settings and constants of one computation.
struct Eingaben {
    const SpotStrahlen& strahlen;
    const PupillenRaster& raster; // the grid the rays were traced on
    int R = 0, N = 0, D = 0, farbNr = 0;
    int na = 0, nz = 0;           // azimuths and summed zones (1..nz) of the pupil
    double lambdaVerh = 0;        // λ(green) / λ(PSF colour)
    double defokusWellen = 0;     // Defokus in waves of the PSF colour
    double kehrN00 = 0;           // 1 / axial direction cosine of the pupil-centre ray

    double gewicht(int s, int z) const { return raster.StrahlGewicht[s][z][kFeld]; }
    double opd(int s, int z) const { return strahlen.SpotOPD[SpotStrahlen::index(s, z, farbNr, kFeld)]; }
    double richtungN(int s, int z) const { return strahlen.SpotN[SpotStrahlen::index(s, z, kGruen, kFeld)]; }
    // The wavefront error of pupil ray (s, z) with the defocus, in waves.
    double phase(int s, int z) const { return opd(s, z) + defokusWellen * (kehrN00 - 1 / richtungN(s, z)); }
};

// Rows of pupil values are padded with zeros to a whole number of lanes.
constexpr int breite(int na) { return (na + kSpuren - 1) / kSpuren * kSpuren; }

// The sum of a padded row in kSpuren running sums. The centre sample's pupil sum and the
// amplitude sum that normalises it both go through here in the same order, so that an
// unaberrated pupil gives exactly 1 there.
double zeilenSumme(const double* x, int n)
{
    static_assert(kSpuren == 4, "the lanes are added pairwise below");
    std::array<double, kSpuren> summe{};
    for (int i = 0; i < n; i += kSpuren)
        for (int l = 0; l < kSpuren; ++l) summe[l] += x[i + l];
    return (summe[0] + summe[1]) + (summe[2] + summe[3]);
}

// Complex amplitude a·exp(2πi·phase) of every pupil ray, [zone - 1][azimuth] in rows of
// breite(na), with the amplitude sum A and the sum of squares T over the whole pupil.
struct Pupillenterme {
    int na = 0, nz = 0, b = 0;
    std::vector<double> re, im;
    std::vector<char> hell; // the zone has a ray with weight above 0
    double A = 0, T = 0;

    Pupillenterme(int na_, int nz_)
        : na(na_), nz(nz_), b(breite(na_)), re(static_cast<std::size_t>(b) * nz_), im(re.size()),
          hell(static_cast<std::size_t>(nz_))
    {
    }
    double* zeileRe(int z) { return &re[static_cast<std::size_t>(z) * b]; }
    double* zeileIm(int z) { return &im[static_cast<std::size_t>(z) * b]; }
    const double* zeileRe(int z) const { return &re[static_cast<std::size_t>(z) * b]; }
    const double* zeileIm(int z) const { return &im[static_cast<std::size_t>(z) * b]; }
};

// The amplitudes of the picked field point's rays with their sums; a negative weight is an
// invalid operation.
Pupillenterme amplituden(const Eingaben& in)
{
    Pupillenterme p(in.na, in.nz);
    for (int z = 0; z < in.nz; ++z) {
        double* a = p.zeileRe(z);
        for (int s = 0; s < in.na; ++s) {
            const double w = in.gewicht(s, z + 1);
            if (!(w >= 0)) throw MathError(MathError::Kind::Invalid);
            a[s] = std::sqrt(w);
            p.T += a[s] * a[s];
            p.hell[z] = p.hell[z] || a[s] > 0;
        }
        p.A += zeilenSumme(a, p.b);
    }
    return p;
}

// Turns the amplitudes into complex amplitudes with each ray's phase; a lit ray without an
// axial direction divides by zero. The phase is reduced to one wave first: its whole waves
// change nothing and would only cost precision in the sine.
void setzePhasen(const Eingaben& in, Pupillenterme& p)
{
    for (int z = 0; z < in.nz; ++z) {
        double* re = p.zeileRe(z);
        double* im = p.zeileIm(z);
        for (int s = 0; s < in.na; ++s) {
            if (re[s] == 0) continue;
            if (in.richtungN(s, z + 1) == 0) throw MathError(MathError::Kind::DivideByZero);
            const double phi = static_cast<double>(finite(in.phase(s, z + 1)));
            const double x = kZweiPi * (phi - std::nearbyint(phi));
            im[s] = re[s] * std::sin(x);
            re[s] *= std::cos(x);
        }
    }
}

// The clear pupil: amplitude 1 and no phase everywhere.
Pupillenterme klarePupille(int na, int nz)
{
    Pupillenterme p(na, nz);
    for (int z = 0; z < nz; ++z) std::fill_n(p.zeileRe(z), na, 1.0);
    std::fill(p.hell.begin(), p.hell.end(), 1);
    p.A = static_cast<double>(na) * nz;
    p.T = p.A;
    return p;
}

// The geometric phase factor of image radius 1, exp(2πi·ρz·(λg/λc)/R·D·c_k), [zone - 1][k] for
// k = 0..na/2 in rows padded with zeros: c_k = c_(na-k), so azimuths k and na - k share it.
struct Drehfaktoren {
    int m = 0, b = 0; // factors per zone, row width
    std::vector<double> re, im;

    explicit Drehfaktoren(const Eingaben& in)
        : m(in.na / 2 + 1), b(breite(m)), re(static_cast<std::size_t>(b) * in.nz), im(re.size())
    {
        for (int z = 0; z < in.nz; ++z) {
            const double schritt = in.raster.ZonenRadius[z + 1] * in.lambdaVerh / in.R * in.D;
            for (int k = 0; k < m; ++k) {
                const double x = kZweiPi * (schritt * std::cos(kZweiPi * k / in.na));
                re[static_cast<std::size_t>(z) * b + static_cast<std::size_t>(k)] = std::cos(x);
                im[static_cast<std::size_t>(z) * b + static_cast<std::size_t>(k)] = std::sin(x);
            }
        }
    }
    const double* zeileRe(int z) const { return &re[static_cast<std::size_t>(z) * b]; }
    const double* zeileIm(int z) const { return &im[static_cast<std::size_t>(z) * b]; }
};

// Pupil sums of one image column, radius by radius.
struct Spaltensummen {
    std::array<double, PSFRaster::kRadien> re{}, im{};
};

// Image columns summed side by side, one per vector lane.
constexpr int kSpalten = 8;
using Spaltengruppe = std::array<Spaltensummen, kSpalten>;
// One value per column of a group: the compiler takes it in as few registers as the vector units
// allow, each lane computed as the scalar expression would be.
using Spalten = double __attribute__((vector_size(kSpalten * sizeof(double))));

// Σ over the pupil of E(s, z)·G(z, k)^r for r = 0..R, where column j pairs pupil ray s with
// k = s + j (mod na), for the columns j0..j0 + kSpalten - 1 (those beyond the last azimuth na - 1
// are summed as the last). Zone by zone: the two rays that share a factor are added first, and
// their term is turned on by one factor per radius step, so the zone's rows stay in the cache for
// the whole column. Within a column two running sums take the even and the odd k (the row width
// is even); the padding lanes hold 0 and stay 0. Radius 0 sums the rays row by row like the
// amplitude sum. Each column is summed in the same order whatever the columns beside it.
inline __attribute__((always_inline)) void schnelleSpalten(const Pupillenterme& e, const Drehfaktoren& g, int j0,
                                                           int R, Spaltengruppe& summen)
{
    const int na = e.na, n = g.b;
    Spalten vRe[breite(SpotStrahlen::kAzimute / 2 + 1)] = {}, vIm[breite(SpotStrahlen::kAzimute / 2 + 1)] = {};
    for (Spaltensummen& s : summen) {
        s.re.fill(0);
        s.im.fill(0);
    }
    for (int z = 0; z < e.nz; ++z) {
        if (!e.hell[static_cast<std::size_t>(z)]) continue;
        const double* eRe = e.zeileRe(z);
        const double* eIm = e.zeileIm(z);
        const double mitteRe = zeilenSumme(eRe, e.b), mitteIm = zeilenSumme(eIm, e.b);
        for (Spaltensummen& s : summen) {
            s.re[0] += mitteRe;
            s.im[0] += mitteIm;
        }
        for (int k = 0; k < g.m; ++k) {
            for (int l = 0; l < kSpalten; ++l) {
                const int j = std::min(j0 + l, na - 1);
                const int s = k - j < 0 ? k - j + na : k - j;
                double re = eRe[s], im = eIm[s];
                if (k != 0 && 2 * k != na) {
                    const int partner = na - k - j < 0 ? 2 * na - k - j : na - k - j;
                    re += eRe[partner];
                    im += eIm[partner];
                }
                vRe[k][l] = re;
                vIm[k][l] = im;
            }
        }
        const double* gRe = g.zeileRe(z);
        const double* gIm = g.zeileIm(z);
        for (int r = 1; r <= R; ++r) {
            Spalten re0 = {}, re1 = {}, im0 = {}, im1 = {};
            for (int k = 0; k < n; k += 2) {
                const Spalten vr0 = vRe[k], vi0 = vIm[k], vr1 = vRe[k + 1], vi1 = vIm[k + 1];
                const double gr0 = gRe[k], gi0 = gIm[k], gr1 = gRe[k + 1], gi1 = gIm[k + 1];
                const Spalten x0 = vr0 * gr0 - vi0 * gi0;
                const Spalten y0 = vr0 * gi0 + vi0 * gr0;
                const Spalten x1 = vr1 * gr1 - vi1 * gi1;
                const Spalten y1 = vr1 * gi1 + vi1 * gr1;
                vRe[k] = x0;
                vIm[k] = y0;
                vRe[k + 1] = x1;
                vIm[k + 1] = y1;
                re0 += x0;
                im0 += y0;
                re1 += x1;
                im1 += y1;
            }
            const Spalten re = re0 + re1, im = im0 + im1;
            for (int l = 0; l < kSpalten; ++l) {
                summen[l].re[r] += re[l];
                summen[l].im[r] += im[l];
            }
        }
    }
}

#if KV_WIDE_UNITS
KV_FOR_AVX512 void schnelleSpaltenAvx512(const Pupillenterme& e, const Drehfaktoren& g, int j0, int R,
                                         Spaltengruppe& summen)
{
    schnelleSpalten(e, g, j0, R, summen);
}

KV_FOR_AVX2 void schnelleSpaltenAvx2(const Pupillenterme& e, const Drehfaktoren& g, int j0, int R,
                                     Spaltengruppe& summen)
{
    schnelleSpalten(e, g, j0, R, summen);
}
#endif

KV_FOR_BASELINE void schnelleSpaltenBasis(const Pupillenterme& e, const Drehfaktoren& g, int j0, int R,
                                          Spaltengruppe& summen)
{
    schnelleSpalten(e, g, j0, R, summen);
}

// The fast sums of columns j0..j0 + kSpalten - 1 on the given vector units.
void schnelleSpalten(const Pupillenterme& e, const Drehfaktoren& g, int j0, int R, Spaltengruppe& summen,
                     VectorUnits units)
{
    switch (units) {
#if KV_WIDE_UNITS
    case VectorUnits::Avx512: schnelleSpaltenAvx512(e, g, j0, R, summen); return;
    case VectorUnits::Avx2: schnelleSpaltenAvx2(e, g, j0, R, summen); return;
#endif
    default: schnelleSpaltenBasis(e, g, j0, R, summen); return;
    }
}

// The geometric phase of image radius r and pupil point (k, z), in waves.
double geometrischePhase(const Eingaben& in, int r, int k, int z)
{
    return r * in.raster.ZonenRadius[z] * in.lambdaVerh / in.R * in.D * std::cos(kZweiPi * k / in.na);
}

// The pupil sums of image column j, one cosine and sine per pupil-image pair.
void woertlicheSpalte(const Eingaben& in, int j, Spaltensummen& summen)
{
    for (int r = 0; r <= in.R; ++r) {
        double re = 0, im = 0;
        for (int k = 0; k < in.na; ++k) {
            int s = k - j;
            if (s < 0) s += in.N + 1;
            for (int z = 1; z <= in.nz; ++z) {
                const double w = in.gewicht(s, z);
                if (w == 0) continue;
                const double a = std::sqrt(w);
                const double phi = geometrischePhase(in, r, k, z) + in.phase(s, z);
                re += a * std::cos(kZweiPi * phi);
                im += a * std::sin(kZweiPi * phi);
            }
        }
        summen.re[r] = re;
        summen.im[r] = im;
    }
}

// The reference profile's pupil sums: the clear grid, cosines only.
void woertlicheReferenz(const Eingaben& in, Spaltensummen& summen)
{
    for (int r = in.R; r >= 0; --r) {
        double s = 0;
        for (int k = 0; k < in.na; ++k)
            for (int z = 1; z <= in.nz; ++z) s += std::cos(kZweiPi * geometrischePhase(in, r, k, z));
        summen.re[r] = s;
    }
}

// An intensity from a pupil sum normalised by the amplitude sum a; rounding cannot lift it above 1.
double intensitaet(double re, double im, double a)
{
    const double x = re / a, y = im / a;
    return std::min(x * x + y * y, 1.0);
}

int fortschrittPosition(int spalten, int n) { return roundToInt(100.0L * spalten / n); }

// Pupil-image pairs a thread's share should have: the fast sums take some 3.5 ns a pair on one
// core (2.4 ms for the default grid's 0.69 million); a call with helpers costs some 80 µs on a
// loaded machine before they help, so a share should take at least 2 to 3 times that, some
// 200 µs. The literal sums take about 10 times as long a pair.
constexpr std::size_t kPaareJeThread = 60000;
constexpr std::size_t kWoertlichMal = 10;

// Runs gruppe(j0, j1) on the image columns j0..j1 - 1 of groups of kSpalten that cover 0..N, on
// `threads` threads, each taking the next group nobody has taken yet. The calling thread reports
// each column in order as soon as it and the columns before it are done; a failing group or
// report stops the others at their next group.
void jedeSpaltengruppe(int N, unsigned threads, PSFAnzeige& anzeige, const std::function<void(int, int)>& gruppe)
{
    int gemeldet = 0;
    parallelChunks(
        static_cast<std::size_t>(N + 1), kSpalten, threads,
        [&](std::size_t j0, std::size_t j1) { gruppe(static_cast<int>(j0), static_cast<int>(j1)); },
        [&](std::size_t, std::size_t j1) {
            while (gemeldet < static_cast<int>(j1)) anzeige.fortschritt(fortschrittPosition(++gemeldet, N));
        });
}

PSFErgebnis rechne(const Model& m, const SpotStrahlen& strahlen, PSFRaster& psf, PSFAnzeige& anzeige,
                   unsigned threads, PSFVerfahren verfahren, VectorUnits units)
{
    psf.Gueltig = false;
    psf.PSFArt = 1;
    if (!strahlen.aktuell(m)) return PSFErgebnis::KeineStrahlen;

    const PupillenRaster& raster = strahlen.Raster;
    if (m.PSFDurchm < 1 || m.PSFDurchm > kPSFMaxRadius || m.PSFFarbNr < 1 || m.PSFFarbNr > 3 ||
        raster.AnzAzimut < 1 || raster.AnzAzimut > kSpotMaxAzimut || raster.AnzZonen < 1 ||
        raster.AnzZonen > kSpotMaxZone)
        throw MathError(MathError::Kind::Invalid);

    Eingaben in{strahlen, raster};
    in.R = m.PSFDurchm;
    in.N = raster.AnzAzimut;
    in.D = m.PSFOrdnung;
    in.farbNr = m.PSFFarbNr;
    in.na = raster.AnzAzimut + 1;
    in.nz = raster.AnzZonen;
    const double lambdaC = m.Lambda[static_cast<std::size_t>(in.farbNr - 1)];
    in.lambdaVerh = store(div(m.Lambda[2], lambdaC));
    const double defokus = store((1 - div(m.Fokus, m.BezugsAbstand)) * m.Brennweite);
    in.defokusWellen = store(div(static_cast<Real>(defokus) * 1000, lambdaC));

    psf.PSFDurchm = in.R;
    psf.AnzAzimutPSF = in.N;
    psf.PSFOrdnung = in.D;
    psf.FarbNr = in.farbNr;
    psf.Defokus = defokus;

    Pupillenterme pupille = amplituden(in);
    psf.Transmission = storeSingle(static_cast<Real>(pupille.T) / in.na / in.nz);
    if (pupille.A == 0) return PSFErgebnis::DunklePupille;
    in.kehrN00 = store(div(1, in.richtungN(0, 0)));
    setzePhasen(in, pupille);

    // The reference profile, in every column so that any neighbour read on layer 0 finds it.
    const bool schnell = verfahren == PSFVerfahren::Schnell;
    std::optional<Drehfaktoren> drehung;
    if (schnell) drehung.emplace(in);
    Spaltensummen referenz;
    if (schnell) {
        Spaltengruppe klar;
        schnelleSpalten(klarePupille(in.na, in.nz), *drehung, 0, in.R, klar, units);
        referenz = klar[0];
    } else {
        woertlicheReferenz(in, referenz);
    }
    const double klar = static_cast<double>(in.na) * in.nz;
    for (int r = 0; r <= in.R; ++r) {
        const double i0 = intensitaet(referenz.re[r], 0, klar);
        for (int j = 0; j <= std::max(in.N, 2); ++j) psf.PSFFeld[PSFRaster::index(r, j, 0)] = i0;
    }

    // The actual PSF, a group of columns at a time, on as many threads as its sums are worth.
    const std::size_t paare = static_cast<std::size_t>(in.N + 1) * static_cast<std::size_t>(in.R + 1) *
                              static_cast<std::size_t>(in.na) * static_cast<std::size_t>(in.nz);
    const unsigned n = threadsForWork(schnell ? paare : paare * kWoertlichMal, kPaareJeThread, threads);
    jedeSpaltengruppe(in.N, n, anzeige, [&](int j0, int j1) {
        Spaltengruppe summen;
        if (schnell)
            schnelleSpalten(pupille, *drehung, j0, in.R, summen, units);
        else
            for (int j = j0; j < j1; ++j) woertlicheSpalte(in, j, summen[j - j0]);
        for (int j = j0; j < j1; ++j)
            for (int r = 0; r <= in.R; ++r)
                psf.PSFFeld[PSFRaster::index(r, j, 1)] =
                    intensitaet(summen[j - j0].re[r], summen[j - j0].im[r], pupille.A);
    });

    psf.Gueltig = true;
    return PSFErgebnis::Berechnet;
}

} // namespace

PSFErgebnis BerechnePSF(const Model& m, const SpotStrahlen& strahlen, PSFRaster& psf, PSFAnzeige& anzeige,
                        unsigned threads, PSFVerfahren verfahren, VectorUnits units)
{
    PSFErgebnis ergebnis;
    {
        const PSFSperre sperre(anzeige);
        ergebnis = rechne(m, strahlen, psf, anzeige, threads, verfahren, units);
    }
    anzeige.neuZeichnen();
    return ergebnis;
}

} // namespace kv
