#include "engine/evaluation/psf_figures.h"

#include "engine/base/checked.h"

#include <algorithm>
#include <cmath>

namespace kv {

int GrauStufe(double wert, double kontrast)
{
    const double v = std::max(wert, 1e-6);
    const double g = std::max(std::log10(v) * kontrast + 127, 0.0);
    return roundToInt(g) % 128;
}

float PSFRadius(const Model& m, int psfOrdnung)
{
    return storeSingle(div(static_cast<Real>(psfOrdnung) * (m.Lambda[2] / 1000) * m.OeffZahl * 2, m.Brennweite));
}

namespace {

// The figures from the ring sums. The fractions are capped at 1: a walk that reaches the
// grid's edge reads the edge sample once more, which would let them exceed the whole energy.
RingFiguren ringFiguren(double S1, double S2, double summeR1, double summeR2, double energie, float psfRadius,
                        int R)
{
    const double proSchritt = static_cast<double>(psfRadius) / kBogenSekunde / R;
    RingFiguren f;
    f.E0 = std::min(static_cast<double>(div(S1, energie)), 1.0);
    f.E1 = std::min(static_cast<double>(div(S2, energie)), 1.0);
    f.R0 = std::sqrt(2 * summeR1) * proSchritt;
    f.R1 = std::sqrt(2 * summeR2) * proSchritt;
    return f;
}

} // namespace

ReferenzFiguren BerechneReferenzFiguren(PSFRaster& psf, float psfRadius)
{
    psf.PSFArt = 0;
    psf.SuchRichtung = 1;
    const int R = psf.PSFDurchm;
    ReferenzFiguren out;
    for (int r = 0; r < R; ++r) out.Energie += r * psf.wert(r, 1);

    double S1 = 0, S2 = 0;
    long long summeR1 = 0, summeR2 = 0;
    bool erster = false;
    // Minimum holds from radius R on, so the walk ends at R + 1 at the latest; beyond R the
    // profile has no samples and the edge sample stands in.
    for (int r = 1;; ++r) {
        const double v = psf.wert(std::min(r, R), 1);
        S2 += r * v;
        summeR2 += r;
        if (!erster) {
            S1 += r * v;
            summeR1 += r;
        }
        if (!psf.Minimum(r, 1)) continue;
        if (erster) {
            out.zweiterRing = r;
            break;
        }
        erster = true;
        out.ersterRing = r;
    }
    out.figuren = ringFiguren(S1, S2, static_cast<double>(summeR1), static_cast<double>(summeR2), out.Energie,
                              psfRadius, R);
    return out;
}

double IstEnergie(const PSFRaster& psf)
{
    const int R = psf.PSFDurchm, N = psf.AnzAzimutPSF;
    double energie = 0;
    for (int j = 0; j <= N; ++j)
        for (int r = 0; r <= R; ++r) energie += r * psf.PSFFeld[PSFRaster::index(r, j, 1)];
    return energie;
}

PSFSpitze SucheSpitze(const PSFRaster& psf, bool mitteBeiKleinerSpitze)
{
    const int R = psf.PSFDurchm, N = psf.AnzAzimutPSF;
    PSFSpitze s;
    for (int r = 0; r <= R; ++r)
        for (int j = 0; j <= N; ++j) {
            const double v = psf.PSFFeld[PSFRaster::index(r, j, 1)];
            if (v > s.wert) s = {v, r, j};
        }
    if (mitteBeiKleinerSpitze && s.wert < 0.1) s = {psf.PSFFeld[PSFRaster::index(0, 0, 1)], 0, 0};
    return s;
}

DunkelringLauf LaufeDunkelringe(PSFRaster& psf, PSFSpitze spitze, double energie, float psfRadius)
{
    psf.PSFArt = 1;
    const int R = psf.PSFDurchm, N = psf.AnzAzimutPSF;
    const auto umlauf = [N](int j) { return j < 0 ? j + N + 1 : (j > N ? j - N - 1 : j); };

    DunkelringLauf out;
    const int r0 = spitze.r;
    int rStern = spitze.r;
    int winkelRichtung = -1;
    int j = spitze.j, r = rStern;
    bool halt = false;
    do {
        // One column: inward from the peak radius, then outward from one beyond it.
        bool erster = false, fertig = false;
        psf.SuchRichtung = -1;
        while (!fertig) {
            if (r <= 0 || (psf.Minimum(r, j) && erster)) {
                if (r < rStern + 1) {
                    r = rStern + 1;
                    psf.SuchRichtung = 1;
                    erster = false;
                } else {
                    fertig = true; // this dark-ring sample still counts
                }
            }
            const double v = psf.wert(std::min(r, R), j);
            out.S2 += r * v;
            out.SummeR2 += r;
            if (!erster) {
                out.S1 += r * v;
                out.SummeR1 += r;
            }
            if (psf.Minimum(r, j)) erster = true;
            if (r > R) fertig = true;
            r += psf.SuchRichtung;
        }
        ++out.spalten;

        // The next column: the peak radius follows the core inward by at most one step; where
        // that radius is also a dark-ring sample, or would lie below the centre, this
        // direction ends.
        r = rStern;
        j = umlauf(j + winkelRichtung);
        if (psf.Minimum(rStern, j)) {
            bool ende = rStern == 0;
            if (!ende) {
                --rStern;
                r = rStern;
                ende = psf.Minimum(rStern, j);
            }
            if (ende) {
                if (winkelRichtung == 1) {
                    halt = true;
                } else {
                    rStern = r0;
                    r = r0;
                    j = umlauf(spitze.j + 1);
                    winkelRichtung = 1;
                    out.gewendet = true;
                }
            }
        }
    } while (!halt && out.spalten <= N);

    const double spalten = N + 1;
    out.figuren = ringFiguren(out.S1, out.S2, static_cast<double>(out.SummeR1) / spalten,
                              static_cast<double>(out.SummeR2) / spalten, energie, psfRadius, R);
    return out;
}

} // namespace kv
