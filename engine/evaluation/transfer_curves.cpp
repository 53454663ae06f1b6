/*
 * Simulates a sine grating laid over the PSF at 40 rising frequencies and turns the light under
 * its bright and dark halves into contrast curves. A scale from FrequenzSkala goes into both MTF
 * functions, which pass it to GitterFrequenz for each curve index. ReferenzMTF reads layer 0 at
 * one fixed grating phase, while IstMTF reads layer 1 and searches for the phase. Both weight a
 * grid point by its ring number and share the column cosines and the contrast formula, so that
 * Ssym can compare their curves index by index.
 */
#include "engine/evaluation/transfer_curves.h"

#include "engine/base/checked.h"
#include "engine/evaluation/psf_figures.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace kv {

const Kurve kMTFTabelle = {1.0f,     0.9375f,  0.7629f,  0.5122f,  0.2353f,  -0.0162f, -0.2007f, -0.2958f, -0.3011f,
                           -0.236f,  -0.1323f, -0.0246f, 0.059f,   0.103f,   0.1062f,  0.0794f,  0.0397f,  0.0041f,
                           -0.0158f, -0.0169f, -0.0036f, 0.0147f,  0.028f,   0.0295f,  0.0178f,  -0.003f,  -0.0255f,
                           -0.0418f, -0.0466f, -0.0388f, -0.0215f, -0.0007f, 0.0168f,  0.0263f,  0.0264f,  0.0189f,
                           0.008f,   -0.0013f, -0.0058f, -0.0043f, 0.0014f};

// The constant halved is 1.25 / 1.22. `farbNr` counts from 1, so 0 would index outside the
// wavelengths.
float FrequenzSkala(const Model& m, int farbNr)
{
    const Real lambdaC = m.Lambda[static_cast<std::size_t>(farbNr - 1)];
    return storeSingle(div(div(2.0491803278688523L * m.Brennweite / 2 * kBogenSekunde, lambdaC / 1000), m.OeffZahl));
}

float GitterFrequenz(int n, float psfRadius, float frequenzSkala)
{
    // The plain factors give 0.0625 · 2 / 2.5 = 2 / 40, so ν is the frequency n / 40 · K times the
    // PSF diameter in arc seconds. With a radius of 1 arc second and K = 10, n = 40 gives ν = 20,
    // a period of R / 10.
    return storeSingle(static_cast<Real>(n) * 0.0625L * (psfRadius / static_cast<Real>(kBogenSekunde)) * 2 / 2.5L *
                       frequenzSkala);
}

namespace {

constexpr double kPi = std::numbers::pi;
// Curve points below this share of the light carry the table's modulation.
constexpr double kRestlicht = 0.002;

// The abscissa across the grating of radius r on azimuth column j, cos(2πj / (N + 1)) per column.
std::vector<double> spaltenKosinus(int N)
{
    std::vector<double> c(static_cast<std::size_t>(N) + 1);
    // Column N stops one step short of the full turn, so no azimuth counts twice: N = 3 gives 1,
    // 0, -1, 0.
    for (int j = 0; j <= N; ++j) c[static_cast<std::size_t>(j)] = std::cos(2 * kPi * j / (N + 1));
    return c;
}

float abszisse(int r, double kosinus) { return static_cast<float>(r * kosinus); }

// The contrast (I+ - I-) / (I+ + I-).
float kontrast(double plus, double minus) { return storeSingle(div(plus - minus, plus + minus)); }

} // namespace

Kurve ReferenzMTF(const PSFRaster& psf, double energie, float psfRadius, float frequenzSkala)
{
    const int R = psf.PSFDurchm, N = psf.AnzAzimutPSF, D = psf.PSFOrdnung;
    const std::vector<double> kosinus = spaltenKosinus(N);
    Kurve soll{};
    soll[0] = 1;
    for (int n = 1; n <= kKurvenPunkte; ++n) {
        const double nu = GitterFrequenz(n, psfRadius, frequenzSkala);
        // With the grating's phase at 90° the bright and dark halves weigh 0.5 ± 0.5·cos(πνx / R).
        double licht = 0, modulation = 0;
        for (int r = 0; r <= R; ++r) {
            // The ring number stands for the ring's area, which grows with r. One column serves
            // every azimuth, since the reference profile is taken as rotationally symmetric.
            const double w = r * psf.PSFFeld[PSFRaster::index(r, 1, 0)];
            for (int j = 0; j <= N; ++j) {
                licht += w;
                modulation += w * std::cos(kPi * nu * abszisse(r, kosinus[static_cast<std::size_t>(j)]) / R);
            }
        }
        // The same profile was added N + 1 times, hence the second division. The scale would
        // cancel in the contrast, but it matters here because the fixed share of residual light is
        // added afterwards.
        const Real norm = div(1, static_cast<Real>(energie)) / (N + 1);
        double plus = static_cast<double>((0.5 * licht + 0.5 * modulation) * norm);
        double minus = static_cast<double>((0.5 * licht - 0.5 * modulation) * norm);
        const int k = D * n;
        // With D = 2 the table lasts up to n = 20; from n = 21 on the residual light adds 0.002 to
        // both halves alike.
        const double tabelle = k >= 0 && k <= kKurvenPunkte ? kMTFTabelle[static_cast<std::size_t>(k)] : 0.0;
        plus += kRestlicht * (1 + tabelle);
        minus += kRestlicht * (1 - tabelle);
        soll[static_cast<std::size_t>(n)] = kontrast(plus, minus);
    }
    return soll;
}

IstKurven IstMTF(const PSFRaster& psf, double energie, float psfRadius, float frequenzSkala, int gitterWinkel)
{
    const int R = psf.PSFDurchm, N = psf.AnzAzimutPSF;
    const std::vector<double> kosinus = spaltenKosinus(N);
    // Grating column j reads image column j + c0: the modulation runs along the azimuth
    // 90° - g clockwise from the top.
    const int c0 = roundToInt((90.0L - gitterWinkel) / 360 * (N + 1));
    const auto spalte = [N, c0](int j) { return j + c0 > N ? j + c0 - (N + 1) : j + c0; };
    // Real columns are summed here, so `energie` has to cover all of them and no division by N + 1
    // follows. The halves then stay within 0..1, which the starting values of the minima below
    // rely on.
    const double kehrEnergie = static_cast<double>(div(1, static_cast<Real>(energie)));

    IstKurven out;
    out.MTF[0] = 1;
    out.PTF[0] = 0;
    int phasenVersatz = 0;
    for (int n = 1; n <= kKurvenPunkte; ++n) {
        const double nu = GitterFrequenz(n, psfRadius, frequenzSkala);
        // sin(φ + θ) = sin φ·cos θ + cos φ·sin θ: two sums give all nine phases.
        double licht = 0, c = 0, s = 0;
        for (int r = 1; r <= R; ++r)
            for (int j = 0; j <= N; ++j) {
                const double w = r * psf.PSFFeld[PSFRaster::index(r, spalte(j), 1)];
                const double theta = kPi * nu * abszisse(r, kosinus[static_cast<std::size_t>(j)]) / R;
                licht += w;
                c += w * std::cos(theta);
                s += w * std::sin(theta);
            }
        double plusMax = 0, plusMin = 1, minusMax = 0, minusMin = 1;
        int iPlusMax = 4, iPlusMin = 4;
        for (int p = 0; p <= 8; ++p) {
            // Without an offset, p = 0..8 covers 80° to 100° with p = 4 at 90°; each unit of
            // `phasenVersatz` shifts this by 2.5°.
            const double phi = kPi * (p + 32 + phasenVersatz) / 72;
            const double welle = std::sin(phi) * c + std::cos(phi) * s;
            const double plus = (0.5 * licht + 0.5 * welle) * kehrEnergie;
            const double minus = (0.5 * licht - 0.5 * welle) * kehrEnergie;
            if (plus > plusMax) {
                plusMax = plus;
                iPlusMax = p;
            }
            if (plus < plusMin) {
                plusMin = plus;
                iPlusMin = p;
            }
            // The halves add up to the same light at every phase, so the dark half is lowest where
            // the bright one is highest, and the index of the bright one is enough.
            if (minus > minusMax) minusMax = minus;
            if (minus < minusMin) minusMin = minus;
        }
        double hell, dunkel;
        if (plusMax > minusMin) {
            hell = plusMax;
            dunkel = minusMin;
            phasenVersatz += iPlusMax - 4;
        } else {
            // The bright half never collects more than the dark one: the contrast is reversed.
            hell = plusMin;
            // With halves of 0.4 and 0.6 the contrast becomes -0.2; the sign records the reversal.
            dunkel = minusMax;
            phasenVersatz += iPlusMin - 4;
        }
        // Two steps of 2.5° make one pixel. The integer division drops an odd step towards zero,
        // so 5 and -5 give 2 and -2.
        out.PTF[static_cast<std::size_t>(n)] = static_cast<float>(phasenVersatz / 2);
        out.MTF[static_cast<std::size_t>(n)] = kontrast(hell, dunkel);
    }
    return out;
}

double Ssym(const Kurve& ist, const Kurve& soll)
{
    double a = 0, b = 0;
    // Entry 0 would have weight 0 anyway, and indices 36 to 40 are left out. An actual curve at
    // 0.8 of the reference throughout gives 0.8.
    for (int n = 1; n <= 35; ++n) {
        a += n * ist[static_cast<std::size_t>(n)];
        b += n * soll[static_cast<std::size_t>(n)];
    }
    return store(div(a, b));
}

} // namespace kv
