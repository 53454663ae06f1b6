#pragma once
// The default mirror made a paraboloid, its PSF computed on axis from traced rays: an
// aberration-free Airy pattern of f = 1000 mm at f/10 in green light.
#include "engine/evaluation/psf.h"
#include "engine/evaluation/spot.h"
#include "engine/initialize.h"
#include "engine/start.h"
#include "tests/engine/test_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace kv::test {

// Zeros of J1: the first and the second dark ring of the Airy pattern lie at
// v = π·ρ / (λ·N) = 3.8317 and 7.0156.
inline constexpr double kErsteNullstelle = 3.8317059702075123;
inline constexpr double kZweiteNullstelle = 7.0155866698156188;

// The share of the light of the Airy pattern inside v: 1 - J0(v)² - J1(v)².
inline double airyEnergie(double v)
{
    const double j0 = std::cyl_bessel_j(0.0, v), j1 = std::cyl_bessel_j(1.0, v);
    return 1 - j0 * j0 - j1 * j1;
}

// The modulation transfer of a clear circular aperture at s = frequency / cut-off.
inline double beugungsMTF(double s)
{
    if (s >= 1) return 0;
    return 2 / std::numbers::pi * (std::acos(s) - s * std::sqrt(1 - s * s));
}

struct ParaboloidAufAchse {
    std::unique_ptr<Model> m = std::make_unique<Model>();
    std::unique_ptr<SpotStrahlen> strahlen = std::make_unique<SpotStrahlen>();
    std::unique_ptr<PSFRaster> psf = std::make_unique<PSFRaster>();

    // PSF order D, grid density and diameter position of the settings (R = 2 × diameter).
    explicit ParaboloidAufAchse(int ordnung, int dichte = 2, int durchmesser = 20)
    {
        Initialize(*m);
        m->Deform[1] = -1;
        FixedSettings settings;
        settings.ord = ordnung;
        settings.spotDens = dichte;
        settings.diam = durchmesser;
        RecordingUi start;
        Start(*m, settings, start);
        SpotFiguren figuren;
        SpotZeichnung zeichnung;
        UiHooks ui;
        BerechneSpot(*m, *strahlen, figuren, SpotPick{375, 175}, zeichnung, ui); // the map's centre: the axis
        PSFAnzeige anzeige;
        EXPECT_EQ(BerechnePSF(*m, *strahlen, *psf, anzeige), PSFErgebnis::Berechnet);
    }

    // One grid step in v = π·ρ / (λ·N) for the green PSF: the grid radius is D·2·λ·N.
    double schrittV() const { return 2 * std::numbers::pi * m->PSFOrdnung / m->PSFDurchm; }
    // One grid step in arc seconds: the grid radius D·2·λ·N / f as an angle over R steps.
    double schrittSek() const
    {
        return m->PSFOrdnung * 2 * m->Lambda[2] / 1000 * m->OeffZahl / m->Brennweite / 4.84813681109536e-6 /
               m->PSFDurchm;
    }
};

} // namespace kv::test
