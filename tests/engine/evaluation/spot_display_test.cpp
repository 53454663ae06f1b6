// What the spot window computes before it draws: circles, image field, chief-ray mark,
// defocus, the pick in the field map, the focus step; the redraw at another focus; and the
// fingerprint of a computation's inputs.
#include "engine/evaluation/spot.h"
#include "engine/evaluation/spot_display.h"
#include "engine/evaluation/spot_inputs.h"
#include "engine/initialize.h"
#include "engine/start.h"
#include "tests/engine/test_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

using namespace kv;
using namespace kv::test;

namespace {

std::unique_ptr<Model> standard()
{
    auto m = std::make_unique<Model>();
    Initialize(*m);
    m->FRel = 1;
    m->SpotMass = 4000;
    return m;
}

double tanGrad(double grad) { return std::tan(grad * std::numbers::pi / 180); }

// --- Circles and the image field -----------------------------------------------------------

TEST(SpotAnzeige, CirclesOfTheDefaultMirrorAtTheDefaultScale)
{
    const auto m = standard();
    ASSERT_NEAR(m->OeffZahl, 10, 1e-9);
    ASSERT_EQ(m->Lambda[2], 0.546074);
    ASSERT_NEAR(m->Brennweite, 1000, 1e-9);
    const SpotAnzeige a = RechneSpotAnzeige(*m, {});

    // 1.22·λN = 6.662 µm at 4 pixels per µm.
    EXPECT_NEAR(a.AiryRadius, 26.648, 5e-4);
    EXPECT_EQ(a.AiryPixel, 27);
    // 12.5 µm of grain; one arc second at 1000 mm is 4.848 µm, 19.39 pixels.
    EXPECT_EQ(a.KornPixel, 50);
    EXPECT_EQ(a.SeeingPixel, 19);
    // A field of 2 × 1°.
    EXPECT_NEAR(a.FeldMM, 2000 * tanGrad(1), 1e-9);
    EXPECT_NEAR(a.TanW, tanGrad(1), 1e-15);
    EXPECT_NEAR(a.BildHoehe, tanGrad(1), 1e-15);
}

struct Massstab {
    double spotMass;
    int airy, korn, seeing;
};

class SpotKreise : public testing::TestWithParam<Massstab> {};

// Radii rounded half to even: grain 0.0125 mm is 2.5 pixels at 200 per mm, 7.5 at 600.
TEST_P(SpotKreise, RadiiAtTheSpotScale)
{
    auto m = standard();
    m->SpotMass = GetParam().spotMass;
    const SpotAnzeige a = RechneSpotAnzeige(*m, {});
    EXPECT_EQ(a.AiryPixel, GetParam().airy);
    EXPECT_EQ(a.KornPixel, GetParam().korn);
    EXPECT_EQ(a.SeeingPixel, GetParam().seeing);
}

INSTANTIATE_TEST_SUITE_P(Scales, SpotKreise,
                         testing::Values(Massstab{50, 0, 1, 0},        // 0.333, 0.625, 0.242
                                         Massstab{200, 1, 2, 1},       // 1.332, 2.5, 0.970
                                         Massstab{600, 4, 8, 3},       // 3.997, 7.5, 2.909
                                         Massstab{5050, 34, 63, 24})); // 33.64, 63.125, 24.48

struct Pickfall {
    SpotPick pick;
    double anteil; // of MaxWinkel
};

class SpotBildwinkel : public testing::TestWithParam<Pickfall> {};

TEST_P(SpotBildwinkel, PickedAngleIsTheRadiusInTheMapOverOneHundred)
{
    auto m = standard();
    m->MaxWinkel = 0.8;
    EXPECT_NEAR(RechneSpotAnzeige(*m, GetParam().pick).Bildwinkel, 0.8 * GetParam().anteil, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(Picks, SpotBildwinkel,
                         testing::Values(Pickfall{{375, 75}, 1}, Pickfall{{375, 175}, 0}, Pickfall{{435, 95}, 1},
                                         Pickfall{{405, 135}, 0.5}, Pickfall{{315, 255}, 1}));

TEST(SpotAnzeige, ChiefRayMarkInMapPixelsOfTheParaxialFieldHeight)
{
    auto m = standard();
    m->FRel = 2;
    // Half the full field's height along x (upwards in the map), three tenths along -y.
    m->HauptX = {0, 0, 2 * tanGrad(1) * 0.5};
    m->HauptY = {0, 0, -2 * tanGrad(1) * 0.3};
    SpotAnzeige a = RechneSpotAnzeige(*m, {});
    EXPECT_EQ(a.HauptPixY, 50);
    EXPECT_EQ(a.HauptPixX, -30);

    // Without a field the mark stays on the axis instead of dividing by a zero height.
    m->MaxWinkel = 0;
    a = RechneSpotAnzeige(*m, {});
    EXPECT_EQ(a.HauptPixX, 0);
    EXPECT_EQ(a.HauptPixY, 0);
    EXPECT_EQ(a.FeldMM, 0);
}

// --- Defocus -----------------------------------------------------------------------------

// Wavelengths of 0.6, 0.4 and 0.5 µm at f/10: 1000/(8·100·λ) waves per mm, 2.5 in green.
std::unique_ptr<Model> defokusModell(int psfFarbe)
{
    auto m = standard();
    m->Lambda = {0.6, 0.4, 0.5};
    m->PSFFarbNr = psfFarbe;
    m->BezugsAbstand = -1;
    m->Fokus = -1;
    m->FokusVersatz = -0.001; // the best focus 1 mm in front of the paraxial one
    return m;
}

TEST(SpotDefokus, AtTheBestFocus)
{
    const SpotDefokus w = RechneSpotDefokus(*defokusModell(3));
    EXPECT_DOUBLE_EQ(w.W1, 0);
    // G = FokusVersatz/d·f: 1 mm beyond the paraxial focus, seen from the best focus.
    EXPECT_NEAR(w.G, 1, 1e-9);
    EXPECT_NEAR(w.W2, 2.5, 1e-9);
    // 0.87·2/3 of the shift in waves.
    EXPECT_NEAR(w.W3, 0.58 * 2.5, 1e-9);
    EXPECT_NEAR(w.LambdaNM, 500, 1e-12);
}

TEST(SpotDefokus, ASteppedFocus)
{
    auto m = defokusModell(3);
    m->Fokus = -1.0002; // 0.2 mm further from the back plane
    const SpotDefokus w = RechneSpotDefokus(*m);
    EXPECT_NEAR(w.W1, 0.2 * 2.5, 1e-9);
    EXPECT_NEAR(w.G, 1.2, 1e-9);
    EXPECT_NEAR(w.W2, 1.2 * 2.5, 1e-9);
    EXPECT_NEAR(w.W3, 0.58 * 2.5, 1e-9);
}

TEST(SpotDefokus, InThePsfColour)
{
    const double wellen[] = {0, 1000 / 480.0, 1000 / 320.0, 2.5}; // per mm: red 0.6, blue 0.4, green 0.5 µm
    const double nm[] = {0, 600, 400, 500};
    for (int farbe = 1; farbe <= 3; ++farbe) {
        const SpotDefokus w = RechneSpotDefokus(*defokusModell(farbe));
        EXPECT_NEAR(w.W2, wellen[farbe], 1e-9) << farbe;
        EXPECT_NEAR(w.LambdaNM, nm[farbe], 1e-12) << farbe;
    }
}

// --- Pick --------------------------------------------------------------------------------

struct Klick {
    int x, y;
    bool gilt;
    int px = 0, py = 0;
};

class SpotWahl : public testing::TestWithParam<Klick> {};

TEST_P(SpotWahl, PressInTheMap)
{
    const Klick k = GetParam();
    const std::optional<SpotPick> p = WaehlePunkt(k.x, k.y);
    ASSERT_EQ(p.has_value(), k.gilt);
    if (!p) return;
    EXPECT_EQ(p->PunktX, k.px);
    EXPECT_EQ(p->PunktY, k.py);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, SpotWahl,
    testing::Values(Klick{275, 175, false},          // the map's left edge
                    Klick{276, 175, true, 276, 175}, // just inside
                    Klick{475, 175, true, 475, 175}, // the circle's right end
                    Klick{476, 175, false}, Klick{375, 74, false}, Klick{375, 75, true, 375, 75},
                    Klick{375, 275, true, 375, 275}, Klick{375, 276, false},
                    Klick{120, 100, false}, // on the axis spot
                    Klick{600, 200, false}, // on the panel
                    // Corners: onto the circle towards the centre, 100/√2 = 70.7 pixels along each axis.
                    Klick{475, 75, true, 445, 105}, Klick{276, 274, true, 305, 245},
                    // 80 right and 80 up, 113 from the centre: 70.7 each.
                    Klick{455, 95, true, 445, 105}));

TEST(SpotWahl, NoPickLiesOutsideTheCircle)
{
    for (int x = kFeldLinks + 1; x <= kFeldLinks + 200; ++x)
        for (int y = kFeldOben; y <= kFeldOben + 200; ++y) {
            const std::optional<SpotPick> p = WaehlePunkt(x, y);
            ASSERT_TRUE(p.has_value()) << x << "," << y;
            const double r = std::hypot(p->PunktX - kFeldMitteX, p->PunktY - kFeldMitteY);
            ASSERT_LE(r, 100) << x << "," << y;
            if (std::hypot(x - kFeldMitteX, y - kFeldMitteY) <= 100) {
                ASSERT_EQ(p->PunktX, x);
                ASSERT_EQ(p->PunktY, y);
            }
        }
}

TEST(SpotFokusSchritt, TenToThePositionTimesTenToTheMinusSeven)
{
    const double erwartet[] = {0, 1e-6, 1e-5, 1e-4, 1e-3};
    for (int q = 1; q <= 4; ++q) EXPECT_NEAR(FokusSchrittStufe(q), erwartet[q], erwartet[q] * 1e-14) << q;
}

// --- Redraw at another focus ---------------------------------------------------------------

struct Pixel {
    int x, y, farbe;
};
struct Sammler : SpotZeichnung {
    std::vector<Pixel> pixel;
    void spotPixel(int, std::int32_t x, std::int32_t y, int farbe) override { pixel.push_back({x, y, farbe}); }
};

TEST(SpotNeuZeichnen, ParaboloidAxisSpotIsADiscOfTheRaySlopesTimesTheDefocus)
{
    auto m = std::make_unique<Model>();
    Initialize(*m);
    m->Deform[1] = -1;
    FixedSettings settings;
    RecordingUi ui;
    Start(*m, settings, ui);
    auto strahlen = std::make_unique<SpotStrahlen>();
    SpotFiguren fig;
    SpotZeichnung still;
    UiHooks hooks;
    BerechneSpot(*m, *strahlen, fig, {}, still, hooks, 1);
    const PupillenRaster& r = strahlen->Raster;
    const double d = m->BezugsAbstand;

    // A paraboloid focuses every axis ray; the ray reflected at height h runs at the slope
    // h/(1 - h²/4) to the focus, so at ε·d beyond it the rays of a ring lie on a circle of
    // radius |ε·d|·h/(1 - h²/4), in pixels at 4000 per mm of a 1000-mm focal length.
    for (const double eps : {1.5e-4, -2e-4}) {
        Sammler s;
        ZeichneFeldSpots(*m, *strahlen, 1, d * (1 + eps), s);
        ASSERT_EQ(s.pixel.size(), std::size_t{3} * (r.AnzZonen + 1) * (r.AnzAzimut + 1));
        std::size_t k = 0;
        for (int c = 1; c <= 3; ++c)
            for (int z = 0; z <= r.AnzZonen; ++z) {
                const double h = std::fabs(m->FRel) * r.ZonenRadius[z] / 2 / m->OeffZahl;
                const double radius = std::fabs(eps * d) * h / (1 - h * h / 4) * 4000 * 1000;
                for (int a = 0; a <= r.AnzAzimut; ++a, ++k) {
                    const Pixel& p = s.pixel[k];
                    ASSERT_EQ(p.farbe, c);
                    // Each coordinate is rounded on its own.
                    ASSERT_NEAR(std::hypot(p.x - 120, p.y - 100), radius, 0.71) << "zone " << z << " azimuth " << a;
                }
            }
    }
}

// --- The inputs of a computation -----------------------------------------------------------

TEST(SpotEingaben, EveryInputChangesTheFingerprintAndNoResultDoes)
{
    const auto basis = standard();
    const SpotPick pick;
    const std::uint64_t k0 = SpotEingabenKennung(*basis, pick);
    EXPECT_EQ(SpotEingabenKennung(*std::make_unique<Model>(*basis), pick), k0);

    const std::vector<std::pair<std::string, std::function<void(Model&)>>> eingaben = {
        {"radius", [](Model& m) { m.Radius[1] *= 1.001; }},
        {"index", [](Model& m) { m.Brechz[1][2] = -1.0001; }},
        {"conic", [](Model& m) { m.Deform[1] = -1; }},
        {"tilt", [](Model& m) { m.Winkel[1] = 0.1; }},
        {"limit", [](Model& m) { m.Grenz[1] = 0.9; }},
        {"asphere", [](Model& m) { m.Asph2[1] = 1e-3; }},
        {"corrector", [](Model& m) { m.Koef3[1] = 1e-3; }},
        {"medium", [](Model& m) { m.Medium[1] = "Schott BK7"; }},
        {"tolerance", [](Model& m) { m.TolDy[1] = 1e-4; }},
        {"f-number", [](Model& m) { m.OeffZahl0 = 8; }},
        {"focal length", [](Model& m) { m.Brennweite0 = 500; }},
        {"field", [](Model& m) { m.MaxWinkel = 0.5; }},
        {"wavelength", [](Model& m) { m.Lambda[1] = 0.48; }},
        {"vanes", [](Model& m) { m.AnzStreben = 3; }},
        {"apodisation", [](Model& m) { m.Apodisation = 0.5f; }},
        {"image surface", [](Model& m) { m.ZielEbene = true; }},
        {"perpendicular", [](Model& m) { m.ZielSenkrecht = true; }},
        {"grid", [](Model& m) { ++m.Raster.Generation; }},
    };
    for (const auto& [name, aendere] : eingaben) {
        auto m = std::make_unique<Model>(*basis);
        aendere(*m);
        EXPECT_NE(SpotEingabenKennung(*m, pick), k0) << name;
    }
    // A distance between two surfaces.
    auto zwei = std::make_unique<Model>(*basis);
    zwei->AnzFl = 2;
    const std::uint64_t k2 = SpotEingabenKennung(*zwei, pick);
    EXPECT_NE(k2, k0);
    zwei->Abstand[1] *= 1.001;
    EXPECT_NE(SpotEingabenKennung(*zwei, pick), k2);
    EXPECT_NE(SpotEingabenKennung(*basis, {376, 75}), k0);
    EXPECT_NE(SpotEingabenKennung(*basis, {375, 76}), k0);

    // What the computation itself writes, and its results, are no inputs.
    const std::vector<std::pair<std::string, std::function<void(Model&)>>> ergebnisse = {
        {"last distance", [](Model& m) { m.Abstand[m.AnzFl] += 0.01; }},
        {"entrance distance", [](Model& m) { m.Abstand[0] = 0.5; }},
        {"image row", [](Model& m) { m.Radius[m.AnzFl + 1] = 0.9; m.Winkel[m.AnzFl + 1] = 1; }},
        {"focus", [](Model& m) { m.Fokus = 0.3; m.Fokus0 = 0.2; m.FokusVersatz = 0.1; }},
        {"chief rays", [](Model& m) { m.HauptX[2] = 0.02; }},
        {"paraxial", [](Model& m) { m.HRel[1] = 3; m.BezugsAbstand = 2; m.Brennweite = 999; m.OeffZahl = 9.9; }},
        {"flags", [](Model& m) { m.SystemGeaendert = !m.SystemGeaendert; m.TasteGedrueckt = true; }},
        {"scale", [](Model& m) { m.SpotMass = 50; }},
    };
    for (const auto& [name, aendere] : ergebnisse) {
        auto m = std::make_unique<Model>(*basis);
        aendere(*m);
        EXPECT_EQ(SpotEingabenKennung(*m, pick), k0) << name;
    }
}

} // namespace
