#include "engine/base/errors.h"
#include "engine/model/pupil_grid.h"
#include "engine/evaluation/spot.h"
#include "engine/start.h"
#include "tests/engine/test_settings.h"
#include "tests/engine/test_systems.h"
#include "tests/engine/trace_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace kv;
using namespace kv::test;

namespace {

// Records what the computation draws, in order.
struct Aufzeichnung : SpotZeichnung {
    struct Pixel {
        int feld, x, y, farbe;
        bool operator==(const Pixel&) const = default;
    };
    int karten = 0;
    bool karteNachPixel = false;
    double feldGrad = 0, feldMM = 0;
    std::vector<Pixel> pixel;

    void feldKarte(double grad, double mm) override
    {
        ++karten;
        karteNachPixel = karteNachPixel || !pixel.empty();
        feldGrad = grad;
        feldMM = mm;
    }
    void spotPixel(int feld, std::int32_t x, std::int32_t y, int farbe) override { pixel.push_back({feld, x, y, farbe}); }
    int anzahl(int feld, int farbe) const
    {
        int n = 0;
        for (const Pixel& p : pixel) n += p.feld == feld && p.farbe == farbe;
        return n;
    }
};

struct EndUi : UiHooks {
    int beeps = 0, invalidated = 0;
    void beep() override { ++beeps; }
    void invalidateMainWindow() override { ++invalidated; }
};

// One spot computation on a model, with everything it reports.
struct Lauf {
    std::unique_ptr<Model> m;
    std::unique_ptr<SpotStrahlen> strahlen = std::make_unique<SpotStrahlen>();
    SpotFiguren fig;
    SpotPick pick;
    Aufzeichnung zeichnung;
    EndUi ui;

    explicit Lauf(std::unique_ptr<Model> model) : m(std::move(model)) {}
    void rechne(unsigned threads = hardwareThreads())
    {
        BerechneSpot(*m, *strahlen, fig, pick, zeichnung, ui, threads);
    }
    std::size_t at(int a, int z, int c, int f) const { return SpotStrahlen::index(a, z, c, f); }
    // Entrance-pupil height of zone z.
    double hoehe(int z) const
    {
        return std::fabs(m->FRel) * strahlen->Raster.ZonenRadius[z] / 2 / m->OeffZahl;
    }
};

std::unique_ptr<Model> gestartet(std::unique_ptr<Model> m, FixedSettings settings = {})
{
    RecordingUi ui;
    Start(*m, settings, ui);
    return m;
}

// The default system: a spherical concave mirror of radius 2 (f = 1, f/10, field 1°), stop at
// the mirror unless epf moves the entrance pupil.
std::unique_ptr<Model> spiegel(double deform = 0, double epf = 0)
{
    auto m = std::make_unique<Model>();
    Initialize(*m);
    m->Deform[1] = deform;
    m->EPf = epf;
    return m;
}

// A model traced without the layout geometry: wide clear apertures and the default grid.
std::unique_ptr<Model> vorbereitet(std::unique_ptr<Model> m)
{
    prepareForTracing(*m, 10);
    SetzeRasterDichte(m->Raster, 2, 1);
    BaueRaster(m->Raster, 0, 0);
    m->SpotMass = 4000;
    return m;
}

// A thin lens of radii ±2 (focal length 2 in green, index 1.48 red, 1.52 blue, 1.50 green) and
// one unit behind it a flat surface with the medium `medium` whose limit radius is `limit`.
// Behind the lens the red marginal ray is highest and the blue one lowest: at the stop their
// heights are 0.52, 0.50 and 0.48 times the entrance height.
std::unique_ptr<Model> linseMitBlende(const std::string& medium, double limit)
{
    auto m = vorbereitet(makeSystem({air(1e12, 0), {2, 0, 1.48, 1.52, 1.50}, air(-2, 1),
                                     {1e12, 1, 1, 1, 1, 0, 0, medium}}));
    // The limit radius of a stop or obstruction: Grenz·HRel·|FRel|/2/OeffZahl.
    m->Grenz[3] = limit * 2 * m->OeffZahl / m->HRel[3] / std::fabs(m->FRel);
    return m;
}

// The spherical mirror of radius r: where the ray reflected at height h crosses the axis, and
// the axial position of its reflection point, both from the vertex.
double kreuzung(double h, double r) { return r - r / (2 * std::sqrt(1 - h * h / (r * r))); }
double pfeil(double h, double r) { return r - std::sqrt(r * r - h * h); }

// The paraxial focus of the default mirror lies 1 from the vertex; the focus of the ring of
// height h lies closer by its longitudinal spherical aberration.
double laengsAberration(double h) { return 1 - kreuzung(h, 2); }

} // namespace

// --- Focus and spots against closed forms --------------------------------------------------

TEST(SpotFocus, ParaboloidImagesEveryAxisRayIntoTheFocusWithoutWavefrontError)
{
    Lauf lauf(gestartet(spiegel(-1)));
    lauf.rechne();

    EXPECT_NEAR(lauf.m->FokusVersatz, 0, 1e-12);
    const PupillenRaster& r = lauf.strahlen->Raster;
    for (int c = 1; c <= 3; ++c)
        for (int z = 0; z <= r.AnzZonen; ++z)
            for (int a = 0; a <= r.AnzAzimut; ++a) {
                const std::size_t i = lauf.at(a, z, c, 1);
                EXPECT_NEAR(lauf.strahlen->SpotX[i], 0, 1e-12);
                EXPECT_NEAR(lauf.strahlen->SpotY[i], 0, 1e-12);
                EXPECT_NEAR(lauf.strahlen->SpotOPD[i], 0, 1e-6);
                ASSERT_EQ(lauf.strahlen->Status[i], RayStatus::Passed);
            }
    // Every axis pixel on the spot centre.
    for (const Aufzeichnung::Pixel& p : lauf.zeichnung.pixel)
        if (p.feld == 1) {
            ASSERT_EQ(std::make_pair(p.x, p.y), std::make_pair(120, 100));
        }
    EXPECT_EQ(lauf.zeichnung.anzahl(1, 3), 14 * 36);
}

TEST(SpotFocus, SphereFocusShiftIsTheLongitudinalAberrationOfTheFitRing)
{
    Lauf lauf(gestartet(spiegel()));
    lauf.rechne();

    // The fit ring is zone 12 of the default grid; third order: h²/(4R) for a mirror of radius R.
    const double h = lauf.hoehe(12);
    EXPECT_NEAR(lauf.m->FokusVersatz, h * h / 8, 1e-3 * h * h / 8);
    // Exact up to the tracer's series form of the mirror's intersection (about 1e-11 at the rim).
    EXPECT_NEAR(lauf.m->FokusVersatz, laengsAberration(h), 5e-11);
    // The image row moves towards the mirror by that much; the focus lies on it.
    EXPECT_DOUBLE_EQ(lauf.m->Abstand[1], lauf.m->SchnittweiteParax + lauf.m->FokusVersatz);
    EXPECT_NEAR(lauf.fig.SchnittweiteMM, (-1 + lauf.m->FokusVersatz) * 1000, 1e-8);
    EXPECT_EQ(lauf.m->Fokus, lauf.m->BezugsAbstand);
    EXPECT_EQ(lauf.m->Fokus0, lauf.m->BezugsAbstand);
}

TEST(SpotFocus, SphereSpotRadiiFollowTheRingFociOnAFlatImagePlane)
{
    Lauf lauf(gestartet(spiegel()));
    lauf.m->ZielEbene = lauf.m->ZielSenkrecht = true;
    lauf.rechne();

    // Each ray runs from its point on the mirror through its crossing with the axis; the image
    // plane lies at the fitted focus.
    const double ebene = -lauf.m->Abstand[1];
    const PupillenRaster& r = lauf.strahlen->Raster;
    for (int z = 1; z <= r.AnzZonen; ++z) {
        const double h = lauf.hoehe(z), c = kreuzung(h, 2);
        const double erwartet = h * std::fabs(c - ebene) / (c - pfeil(h, 2));
        for (int a = 0; a <= r.AnzAzimut; ++a) {
            const std::size_t i = lauf.at(a, z, 3, 1);
            EXPECT_NEAR(std::hypot(lauf.strahlen->SpotX[i], lauf.strahlen->SpotY[i]), erwartet, 1e-12)
                << "zone " << z << " azimuth " << a;
        }
    }
    // The fit ring itself meets in one point.
    EXPECT_LT(std::hypot(lauf.strahlen->SpotX[lauf.at(7, 12, 3, 1)], lauf.strahlen->SpotY[lauf.at(7, 12, 3, 1)]),
              1e-14);
}

TEST(SpotFocus, SphereWavefrontErrorIsThirdOrderSphericalAboutTheFitRingFocus)
{
    Lauf lauf(gestartet(spiegel()));
    lauf.m->ZielEbene = lauf.m->ZielSenkrecht = true;
    lauf.rechne();

    // W = h⁴/(4R³) against the paraxial focus; refocused to the ring of height h12, whose rays
    // meet the reference point, W = (h⁴ - 2·h12²·h²)/(4R³); in waves of green.
    const double h12 = lauf.hoehe(12);
    const double wellen = 1000 / (lauf.m->Lambda[2] / 1000);
    const PupillenRaster& r = lauf.strahlen->Raster;
    const auto w = [&](int z) {
        const double h = lauf.hoehe(z);
        return (std::pow(h, 4) - 2 * h12 * h12 * h * h) / 32 * wellen;
    };
    // The sign is the path convention's; the shape and size are the aberration's.
    const double vorzeichen = std::copysign(1.0, lauf.strahlen->SpotOPD[lauf.at(0, 13, 3, 1)] * w(13));
    for (int z = 1; z <= r.AnzZonen; ++z) {
        for (int a = 0; a <= r.AnzAzimut; a += 5)
            EXPECT_NEAR(lauf.strahlen->SpotOPD[lauf.at(a, z, 3, 1)] / w(z), vorzeichen, 2e-3) << "zone " << z;
    }
    EXPECT_NEAR(std::fabs(lauf.strahlen->SpotOPD[lauf.at(0, 13, 3, 1)]), 0.2777, 2e-3); // hand value at h13
    EXPECT_EQ(lauf.strahlen->SpotOPD[lauf.at(0, 0, 3, 1)], 0);
}

// A single mirror's best image surface off the axis: with the stop at the mirror the medial
// surface of radius f bends towards the mirror (tangential 2/f, sagittal flat); with the stop at
// the centre of curvature the image is concentric with the mirror, radius f the other way. A
// pick at the map centre fits no curvature and takes the third-order surface, which must bend
// the same way.
struct BildflaechenFall {
    double epf, radius, toleranz;
};
class SpotImageSurface : public testing::TestWithParam<BildflaechenFall> {};

TEST_P(SpotImageSurface, RadiusOfTheFittedSphereIsTheFocalLength)
{
    const BildflaechenFall fall = GetParam();
    Lauf lauf(gestartet(spiegel(0, fall.epf)));
    lauf.rechne();
    EXPECT_NEAR(lauf.fig.BildRadius, fall.radius, fall.toleranz);
    EXPECT_EQ(lauf.m->Radius[2], lauf.fig.BildRadius);
    EXPECT_EQ(lauf.fig.BildNeigung, 0); // a centred system's surface is untilted
    EXPECT_EQ(lauf.fig.BildPosition, 0);

    lauf.pick = {375, 175};
    lauf.rechne();
    EXPECT_NEAR(lauf.fig.BildRadius, fall.radius, 0.02);
}

INSTANTIATE_TEST_SUITE_P(StopPositions, SpotImageSurface,
                         testing::Values(BildflaechenFall{0, 1, 0.02}, BildflaechenFall{-2, -1, 1e-3}));

// A paraboloid with the entrance pupil half-way to its focus has no third-order field curvature
// (2·astigmatism + Petzval = 0): the fit off the axis finds a nearly flat surface, and a pick at
// the map centre, which fits no curvature, a flat one.
TEST(SpotImageSurfaceFlat, ParaboloidWithThePupilHalfWayToTheFocus)
{
    Lauf lauf(gestartet(spiegel(-1, -0.5)));
    ASSERT_EQ(lauf.m->SeidelKruemm, 0);
    lauf.rechne();
    EXPECT_GT(std::fabs(lauf.fig.BildRadius), 100);

    lauf.pick = {375, 175};
    lauf.rechne();
    EXPECT_EQ(lauf.fig.BildRadius, 1e12);
    EXPECT_EQ(lauf.m->Radius[2], 1e12);
}

// Distortion compares the chief ray's height with the paraxial height of the field tangent the
// rays were traced with. The chief ray reflects at the vertex of the mirror and meets the flat
// image plane, 1 - FokusVersatz from it, at that distance times its tangent.
struct VerzeichnungsFall {
    SpotPick pick;
    double fx0, fy0; // pick offsets in map pixels
};
class SpotDistortion : public testing::TestWithParam<VerzeichnungsFall> {};

TEST_P(SpotDistortion, ChiefRayHeightAgainstTheTracedFieldTangent)
{
    const VerzeichnungsFall fall = GetParam();
    Lauf lauf(gestartet(spiegel()));
    lauf.m->ZielEbene = lauf.m->ZielSenkrecht = true;
    lauf.pick = fall.pick;
    lauf.rechne();

    const double tanProPixel = std::tan(std::numbers::pi / 180) / 100;
    const double abstand = -lauf.m->Abstand[1];
    EXPECT_NEAR(lauf.m->HauptX[2], abstand * fall.fx0 * tanProPixel, 1e-16);
    EXPECT_NEAR(lauf.m->HauptY[2], abstand * fall.fy0 * tanProPixel, 1e-16);
    EXPECT_NEAR(lauf.fig.Verzeichnung, -lauf.m->FokusVersatz * 100, 1e-9);
    EXPECT_DOUBLE_EQ(lauf.fig.Bildwinkel, std::hypot(fall.fx0, fall.fy0) / 100);
}

INSTANTIATE_TEST_SUITE_P(Picks, SpotDistortion,
                         testing::Values(VerzeichnungsFall{{375, 75}, 100, 0}, VerzeichnungsFall{{375, 125}, 50, 0},
                                         VerzeichnungsFall{{325, 175}, 0, 50},
                                         VerzeichnungsFall{{345, 135}, 40, 30}));

// The fit ring is the zone nearest the radius 0.9405 at every density, never one beyond the grid;
// so the focus shift stays within the spread of that ring's radius.
struct DichteFall {
    int dichte, aufloesung, zonen, fitZone;
};
class SpotFitDensity : public testing::TestWithParam<DichteFall> {};

TEST_P(SpotFitDensity, FocusShiftComesFromTheRingNearestTheDefaultFitRadius)
{
    const DichteFall fall = GetParam();
    auto m = spiegel();
    m->Aufloesung = fall.aufloesung;
    FixedSettings settings;
    settings.spotDens = fall.dichte;
    Lauf lauf(gestartet(std::move(m), settings));
    lauf.rechne(4);

    ASSERT_EQ(lauf.strahlen->Raster.AnzZonen, fall.zonen);
    EXPECT_NEAR(lauf.m->FokusVersatz, laengsAberration(lauf.hoehe(fall.fitZone)), 5e-11);
    EXPECT_NEAR(lauf.m->FokusVersatz, laengsAberration(0.9405 / 20), 0.05 * laengsAberration(0.9405 / 20));
}

INSTANTIATE_TEST_SUITE_P(Grids, SpotFitDensity,
                         testing::Values(DichteFall{1, 1, 7, 7}, DichteFall{2, 1, 13, 12}, DichteFall{3, 1, 25, 23},
                                         DichteFall{4, 1, 49, 44}, DichteFall{5, 1, 97, 86},
                                         DichteFall{5, 2, 193, 171}));

// --- Weights, stops and light sums -----------------------------------------------------------

TEST(SpotLight, PupilCentreCountsOnceInTheLightSum)
{
    Lauf lauf(gestartet(spiegel()));
    lauf.rechne();
    // 3 colours × 13 rings × 36 azimuths, and the centre once.
    EXPECT_EQ(lauf.fig.LichtSumme[1], 1405);
    EXPECT_EQ(lauf.fig.LichtSumme[2], 1405);
    EXPECT_EQ(lauf.fig.Abschattung[1], 0);
    EXPECT_EQ(lauf.fig.Vignette[2], 0.0);
    EXPECT_EQ(*lauf.fig.EffBlende[2], lauf.m->OeffZahl);
    // Every grid position is drawn, the centre once per azimuth and colour.
    EXPECT_EQ(lauf.zeichnung.pixel.size(), 2u * 3 * 14 * 36);

    // Apodisation 2.0: the rings weigh exp(-4ρ²), the centre keeps 1.
    FixedSettings apodisiert;
    apodisiert.apod = 20;
    Lauf gauss(gestartet(spiegel(), apodisiert));
    gauss.rechne();
    double summe = 1;
    for (int z = 1; z <= 13; ++z) {
        const double rho = gauss.strahlen->Raster.ZonenRadius[z];
        summe += 3 * 36 * static_cast<double>(static_cast<float>(std::exp(-4 * rho * rho)));
    }
    EXPECT_NEAR(gauss.fig.LichtSumme[1], summe, 1e-9);
    EXPECT_NEAR(gauss.fig.Abschattung[1], (1 - summe / 1405) * 100, 1e-9);
}

TEST(SpotLight, FourVanesDarkenAzimuths0_9_18_27InEveryZone)
{
    Lauf lauf(gestartet(spiegel()));
    lauf.m->AnzStreben = 4; // set by the spot window's activation, after the last Start
    lauf.rechne();

    const std::set<int> dunkel{0, 9, 18, 27};
    const PupillenRaster& r = lauf.strahlen->Raster;
    for (int a = 0; a <= 35; ++a)
        for (int z = 0; z <= 13; ++z)
            for (int k = 0; k <= 2; ++k)
                EXPECT_EQ(r.StrahlGewicht[a][z][k], dunkel.count(a) ? 0.0f : 1.0f) << a << " " << z << " " << k;
    // The centre lies on vane 0, so it adds nothing.
    EXPECT_EQ(lauf.fig.LichtSumme[1], 3 * 13 * 32);
    EXPECT_EQ(lauf.fig.LichtSumme[2], 3 * 13 * 32);
    EXPECT_NEAR(lauf.fig.Abschattung[1], (1 - 1248.0 / 1405) * 100, 1e-12);
    EXPECT_EQ(lauf.fig.Vignette[2], 0.0);
    for (int f = 1; f <= 2; ++f)
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(lauf.zeichnung.anzahl(f, c), 14 * 32);
}

// A ray stopped at a pupil position removes that position for its own colour and for the colours
// traced after it (red, blue, green), in the weights, the drawing and the light sum.
struct BlendenFall {
    std::string name, medium;
    double limit;
    std::set<std::pair<int, int>> gestoppt; // (zone, colour) stopped at every azimuth
    int rot, blau, gruen;                   // axis pixels per colour
    double lichtSumme;
};
class SpotStops : public testing::TestWithParam<BlendenFall> {};

TEST_P(SpotStops, StoppedRayDarkensItsPositionFromItsColourOn)
{
    const BlendenFall& fall = GetParam();
    Lauf lauf(linseMitBlende(fall.medium, fall.limit));
    lauf.rechne();

    const PupillenRaster& r = lauf.strahlen->Raster;
    std::set<int> dunkleZonen;
    for (const auto& [z, c] : fall.gestoppt) dunkleZonen.insert(z);
    for (int z = 0; z <= 13; ++z) {
        for (int c = 1; c <= 3; ++c)
            for (int a = 0; a <= 35; ++a)
                ASSERT_EQ(lauf.strahlen->Status[lauf.at(a, z, c, 1)],
                          fall.gestoppt.count({z, c}) ? RayStatus::Stopped : RayStatus::Passed)
                    << "zone " << z << " colour " << c << " azimuth " << a;
        for (int a = 0; a <= 35; ++a) EXPECT_EQ(r.StrahlGewicht[a][z][1], dunkleZonen.count(z) ? 0.0f : 1.0f);
    }
    EXPECT_EQ(lauf.zeichnung.anzahl(1, 1), fall.rot);
    EXPECT_EQ(lauf.zeichnung.anzahl(1, 2), fall.blau);
    EXPECT_EQ(lauf.zeichnung.anzahl(1, 3), fall.gruen);
    EXPECT_EQ(lauf.fig.LichtSumme[1], fall.lichtSumme);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, SpotStops,
    testing::Values(
        // The outer ring's red ray (0.0255) passes beyond the stop's 0.025; green (0.0245) and
        // blue pass, but are neither drawn nor counted.
        BlendenFall{"RedOnlyAtTheRim", "Blende", 0.025, {{13, 1}}, 13 * 36, 13 * 36, 13 * 36, 3 * 12 * 36 + 1},
        // The inner ring's blue ray (0.00444) falls inside the obstruction's 0.00453, red and green
        // (0.00462) pass it: red is drawn and counted, green not; the centre is dark in every colour.
        BlendenFall{"BlueOnlyInside", "Obstr", 0.00453, {{0, 1}, {0, 2}, {0, 3}, {1, 2}}, 13 * 36, 12 * 36, 12 * 36,
                    36 + 3 * 12 * 36}),
    [](const testing::TestParamInfo<BlendenFall>& info) { return info.param.name; });

// --- Failures ------------------------------------------------------------------------------

TEST(SpotFailures, FailedRaysCountAsStoppedAndCarryNoWavefrontError)
{
    // A strong oblate ellipsoid: the outer ring (height 0.0490) lies beyond its edge at 0.0480.
    auto m = vorbereitet(spiegel(1735));
    m->ZielEbene = m->ZielSenkrecht = true;
    Lauf lauf(std::move(m));
    lauf.rechne();

    ASSERT_TRUE(lauf.strahlen->SpotBerechnet);
    for (int f = 1; f <= 2; ++f)
        for (int c = 1; c <= 3; ++c)
            for (int a = 0; a <= 35; ++a) {
                EXPECT_EQ(lauf.strahlen->Status[lauf.at(a, 13, c, f)], RayStatus::Failed);
                EXPECT_EQ(lauf.strahlen->SpotOPD[lauf.at(a, 13, c, f)], 0);
                EXPECT_EQ(lauf.strahlen->Raster.StrahlGewicht[a][13][f], 0);
                EXPECT_EQ(lauf.strahlen->Status[lauf.at(a, 12, c, f)], RayStatus::Passed);
            }
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(lauf.zeichnung.anzahl(1, c), 13 * 36);
    EXPECT_EQ(lauf.fig.LichtSumme[1], 3 * 12 * 36 + 1);
}

TEST(SpotFailures, FailedChiefRayRestoresTheImageRowAndMarksNothingComputed)
{
    // Entrance pupil 3 beyond the centre of curvature: the chief ray of 60° passes the centre at
    // 3·sin 60° = 2.6, outside the mirror's sphere of radius 2.
    auto m = vorbereitet(spiegel(0, -5));
    m->MaxWinkel = 60;
    m->Abstand[1] = -0.9;
    m->Radius[2] = -3;
    m->Winkel[2] = 0.5;
    m->FokusVersatz = 0.1;
    m->Fokus = m->Fokus0 = -0.7;
    m->HauptX = {0, 0.01, 0.02};
    m->HauptY = {0, 0.03, 0.04};
    m->SystemGeaendert = true;
    const auto vorher = std::make_unique<Model>(*m);
    Lauf lauf(std::move(m));
    lauf.strahlen->SpotBerechnet = true;

    EXPECT_THROW(lauf.rechne(), MathError);
    EXPECT_EQ(lauf.m->Abstand[1], vorher->Abstand[1]);
    EXPECT_EQ(lauf.m->Radius[2], vorher->Radius[2]);
    EXPECT_EQ(lauf.m->Winkel[2], vorher->Winkel[2]);
    EXPECT_EQ(lauf.m->FokusVersatz, vorher->FokusVersatz);
    EXPECT_EQ(lauf.m->Fokus, vorher->Fokus);
    EXPECT_EQ(lauf.m->Fokus0, vorher->Fokus0);
    EXPECT_EQ(lauf.m->HauptX, vorher->HauptX);
    EXPECT_EQ(lauf.m->HauptY, vorher->HauptY);
    EXPECT_FALSE(lauf.strahlen->SpotBerechnet);
    EXPECT_FALSE(lauf.m->PSFNeu);
    EXPECT_TRUE(lauf.m->SystemGeaendert);
    EXPECT_EQ(lauf.ui.beeps, 0);
    EXPECT_EQ(lauf.ui.invalidated, 0);
    EXPECT_TRUE(lauf.zeichnung.pixel.empty());
}

TEST(SpotFailures, ZeroFieldAngleTracesTheAxisTwice)
{
    auto m = spiegel();
    m->MaxWinkel = 0;
    Lauf lauf(gestartet(std::move(m)));
    lauf.rechne();

    EXPECT_EQ(lauf.fig.Bildwinkel, 0);
    EXPECT_EQ(lauf.fig.Verzeichnung, 0);
    EXPECT_EQ(lauf.zeichnung.feldMM, 0);
    // Three coinciding fit points: the third-order surface of the mirror, radius f towards it.
    EXPECT_NEAR(lauf.fig.BildRadius, 1, 1e-6);
    EXPECT_EQ(lauf.fig.BildNeigung, 0);
    const SpotStrahlen& s = *lauf.strahlen;
    for (int c = 1; c <= 3; ++c)
        for (int z = 0; z <= 13; ++z)
            for (int a = 0; a <= 35; ++a) {
                ASSERT_EQ(s.SpotX[lauf.at(a, z, c, 2)], s.SpotX[lauf.at(a, z, c, 1)]);
                ASSERT_EQ(s.SpotOPD[lauf.at(a, z, c, 2)], s.SpotOPD[lauf.at(a, z, c, 1)]);
            }
}

TEST(SpotFailures, FullLightLossLeavesNoFiguresOfTheEarlierComputation)
{
    Lauf lauf(gestartet(spiegel()));
    lauf.rechne();
    ASSERT_TRUE(lauf.fig.Vignette[2].has_value());
    ASSERT_TRUE(lauf.fig.EffBlende[2].has_value());

    // 255 vanes on 36 azimuths cover every azimuth.
    lauf.m->AnzStreben = 255;
    lauf.zeichnung.pixel.clear();
    lauf.rechne();
    EXPECT_TRUE(lauf.strahlen->SpotBerechnet);
    for (int f = 1; f <= 2; ++f) {
        EXPECT_EQ(lauf.fig.LichtSumme[f], 0);
        EXPECT_EQ(lauf.fig.Abschattung[f], 100);
        EXPECT_FALSE(lauf.fig.Vignette[f].has_value());
        EXPECT_FALSE(lauf.fig.EffBlende[f].has_value());
    }
    EXPECT_TRUE(lauf.zeichnung.pixel.empty());
    // No fit ring counts: every fit point stays on the paraxial image plane.
    EXPECT_EQ(lauf.m->FokusVersatz, 0);
    EXPECT_NEAR(lauf.fig.BildRadius, 1, 1e-6);
}

// --- Stored rays and their grid ------------------------------------------------------------

TEST(SpotSnapshot, RebuiltGridMakesTheRaysStaleAndTheyKeepTheirOwnGrid)
{
    Lauf lauf(linseMitBlende("Obstr", 0.00453));
    lauf.m->SystemGeaendert = lauf.m->ZielGeaendert = true;
    EXPECT_TRUE(SpotVeraltet(*lauf.m, *lauf.strahlen));
    lauf.rechne();
    EXPECT_TRUE(lauf.strahlen->aktuell(*lauf.m));
    EXPECT_FALSE(SpotVeraltet(*lauf.m, *lauf.strahlen));

    // The settings move the density and the apodisation: a denser grid with every weight back.
    SetzeRasterDichte(lauf.m->Raster, 3, 1);
    BaueRaster(lauf.m->Raster, 0.5f, 0);
    EXPECT_FALSE(lauf.strahlen->aktuell(*lauf.m));
    EXPECT_TRUE(SpotVeraltet(*lauf.m, *lauf.strahlen));

    const PupillenRaster& r = lauf.strahlen->Raster;
    EXPECT_EQ(r.AnzZonen, 13);
    EXPECT_EQ(r.AnzAzimut, 35);
    EXPECT_EQ(r.StrahlGewicht[5][1][1], 0); // the stopped ray stays dark
    EXPECT_EQ(r.StrahlGewicht[5][2][1], 1);
    // A redraw reads the traced grid only: on the axis rings 2..13 in every colour.
    Aufzeichnung neu;
    ZeichneSpots(*lauf.m, *lauf.strahlen, lauf.m->Fokus, neu);
    EXPECT_EQ(neu.anzahl(1, 1), 12 * 36);
    EXPECT_EQ(neu.anzahl(1, 3), 12 * 36);
}

TEST(SpotSnapshot, StartMarksTheRaysStale)
{
    Lauf lauf(gestartet(spiegel()));
    lauf.rechne();
    ASSERT_TRUE(lauf.strahlen->aktuell(*lauf.m));
    FixedSettings settings;
    RecordingUi ui;
    Start(*lauf.m, settings, ui);
    EXPECT_FALSE(lauf.strahlen->aktuell(*lauf.m));
}

TEST(SpotSnapshot, CoarserGridAfterADenserOneRedrawsOnlyItsOwnRays)
{
    FixedSettings dicht;
    dicht.spotDens = 3;
    Lauf lauf(gestartet(spiegel(), dicht));
    lauf.rechne();
    ASSERT_EQ(lauf.zeichnung.pixel.size(), 2u * 3 * 26 * 72);

    RecordingUi ui;
    FixedSettings grob;
    Start(*lauf.m, grob, ui);
    lauf.zeichnung.pixel.clear();
    lauf.rechne();
    Aufzeichnung neu;
    ZeichneSpots(*lauf.m, *lauf.strahlen, lauf.m->Fokus, neu);
    EXPECT_EQ(neu.pixel.size(), 2u * 3 * 14 * 36);
    // At the fitted focus the redraw repeats the computation's own drawing.
    EXPECT_EQ(neu.pixel, lauf.zeichnung.pixel);
}

TEST(SpotPixel, FocusPointAroundTheChiefRayWithXUpAndYLeft)
{
    auto model = std::make_unique<Model>();
    Model& m = *model;
    m.SpotMass = 4000; // pixels per mm
    m.Brennweite = 1000;
    m.FRel = 1;
    m.HauptX = {0, 0, 1e-5};
    auto s = std::make_unique<SpotStrahlen>();
    const std::size_t i = SpotStrahlen::index(0, 0, 1, 2);
    s->SpotXRueck[i] = 2e-5;
    s->SpotYRueck[i] = -1e-5;
    s->SpotN[i] = 1;
    s->SpotM[i] = 0.01f;

    // On the back plane: 1e-5 (0.01 mm, 40 pixels) above the chief ray and 1e-5 to its right.
    auto p = spotPixel(m, *s, 0, 0, 1, 2, 0);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->x, 120 + 40);
    EXPECT_EQ(p->y, 240 - 40);
    // Going back 1e-3 along the ray brings it level with the chief ray.
    p = spotPixel(m, *s, 0, 0, 1, 2, -1e-3);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->y, 240);
    // Far off any canvas: nothing to draw.
    EXPECT_FALSE(spotPixel(m, *s, 0, 0, 1, 2, 1e3).has_value());
    s->SpotN[i] = 0;
    EXPECT_FALSE(spotPixel(m, *s, 0, 0, 1, 2, 0).has_value());
}

// --- Threads, order and effects ----------------------------------------------------------------

struct ThreadFall {
    std::string name;
    std::unique_ptr<Model> (*system)();
};
class SpotThreads : public testing::TestWithParam<ThreadFall> {};

TEST_P(SpotThreads, OneThreadAndManyGiveIdenticalResults)
{
    Lauf eins(GetParam().system()), viele(GetParam().system());
    eins.pick = viele.pick = {410, 120};
    eins.rechne(1);
    viele.rechne(7);

    const SpotStrahlen &a = *eins.strahlen, &b = *viele.strahlen;
    EXPECT_EQ(a.SpotX, b.SpotX);
    EXPECT_EQ(a.SpotY, b.SpotY);
    EXPECT_EQ(a.SpotXRueck, b.SpotXRueck);
    EXPECT_EQ(a.SpotYRueck, b.SpotYRueck);
    EXPECT_EQ(a.SpotN, b.SpotN);
    EXPECT_EQ(a.SpotM, b.SpotM);
    EXPECT_EQ(a.SpotL, b.SpotL);
    EXPECT_EQ(a.SpotWeg, b.SpotWeg);
    EXPECT_EQ(a.SpotOPD, b.SpotOPD);
    EXPECT_EQ(a.Status, b.Status);
    EXPECT_EQ(std::memcmp(&a.Raster.StrahlGewicht, &b.Raster.StrahlGewicht, sizeof a.Raster.StrahlGewicht), 0);
    EXPECT_EQ(eins.zeichnung.pixel, viele.zeichnung.pixel);

    const SpotFiguren &f = eins.fig, &g = viele.fig;
    EXPECT_EQ(f.BildRadius, g.BildRadius);
    EXPECT_EQ(f.BildNeigung, g.BildNeigung);
    EXPECT_EQ(f.BildPosition, g.BildPosition);
    EXPECT_EQ(f.SchnittweiteMM, g.SchnittweiteMM);
    EXPECT_EQ(f.Verzeichnung, g.Verzeichnung);
    EXPECT_EQ(f.LichtSumme, g.LichtSumme);
    EXPECT_EQ(f.Abschattung, g.Abschattung);
    EXPECT_EQ(f.Vignette, g.Vignette);
    EXPECT_EQ(f.EffBlende, g.EffBlende);
    EXPECT_EQ(eins.m->FokusVersatz, viele.m->FokusVersatz);
    EXPECT_EQ(eins.m->Radius, viele.m->Radius);
    EXPECT_EQ(eins.m->Abstand, viele.m->Abstand);
    EXPECT_EQ(eins.m->HauptX, viele.m->HauptX);
    EXPECT_EQ(eins.m->HauptY, viele.m->HauptY);
}

INSTANTIATE_TEST_SUITE_P(
    Systems, SpotThreads,
    testing::Values(ThreadFall{"MirrorWithVanesAndApodisation",
                               [] {
                                   auto m = spiegel();
                                   m->AnzStreben = 3;
                                   FixedSettings settings;
                                   settings.apod = 15;
                                   settings.spotDens = 3;
                                   return gestartet(std::move(m), settings);
                               }},
                    ThreadFall{"LensWithObstruction", [] { return linseMitBlende("Obstr", 0.00453); }},
                    ThreadFall{"EllipsoidWithFailedRays", [] { return vorbereitet(spiegel(1735)); }}),
    [](const testing::TestParamInfo<ThreadFall>& info) { return info.param.name; });

TEST(SpotEffects, FieldMapFirstThenPixelsThenTheEndEffects)
{
    Lauf lauf(gestartet(spiegel()));
    lauf.m->SystemGeaendert = lauf.m->ZielGeaendert = true;
    lauf.m->PSFNeu = false;
    lauf.rechne();

    EXPECT_EQ(lauf.zeichnung.karten, 1);
    EXPECT_FALSE(lauf.zeichnung.karteNachPixel);
    EXPECT_EQ(lauf.zeichnung.feldGrad, 2);
    EXPECT_NEAR(lauf.zeichnung.feldMM, 2 * std::tan(std::numbers::pi / 180) * 1000, 1e-9);
    // Axis first, colours red, blue, green.
    ASSERT_EQ(lauf.zeichnung.pixel.size(), 3024u);
    EXPECT_EQ(lauf.zeichnung.pixel.front().feld, 1);
    EXPECT_EQ(lauf.zeichnung.pixel.front().farbe, 1);
    EXPECT_EQ(lauf.zeichnung.pixel[504].farbe, 2);
    EXPECT_EQ(lauf.zeichnung.pixel[1512].feld, 2);
    EXPECT_EQ(lauf.zeichnung.pixel.back().farbe, 3);
    EXPECT_TRUE(lauf.strahlen->SpotBerechnet);
    EXPECT_TRUE(lauf.m->PSFNeu);
    EXPECT_FALSE(lauf.m->SystemGeaendert);
    EXPECT_FALSE(lauf.m->ZielGeaendert);
    EXPECT_EQ(lauf.ui.beeps, 1);
    EXPECT_EQ(lauf.ui.invalidated, 1);

    // While an arrow key is held only the spot pixels are drawn.
    lauf.m->TasteGedrueckt = true;
    lauf.rechne();
    EXPECT_EQ(lauf.zeichnung.karten, 1);
    EXPECT_EQ(lauf.zeichnung.pixel.size(), 2 * 3024u);
}

TEST(SpotEffects, ImageSurfaceChoiceSetsTiltAndRadiusEachByItsOwnFlag)
{
    Lauf lauf(gestartet(spiegel()));
    lauf.pick = {400, 100}; // off both map axes
    struct Wahl {
        bool ebene, senkrecht;
    };
    for (const Wahl w : {Wahl{false, false}, Wahl{true, false}, Wahl{true, true}}) {
        lauf.m->ZielEbene = w.ebene;
        lauf.m->ZielSenkrecht = w.senkrecht;
        lauf.rechne();
        EXPECT_EQ(lauf.m->Radius[2], w.ebene ? 1e12 : lauf.fig.BildRadius);
        EXPECT_EQ(lauf.m->Winkel[2], w.senkrecht ? 0 : -lauf.fig.BildNeigung);
        EXPECT_NEAR(lauf.fig.BildRadius, 1, 0.02); // computed whatever the choice
    }
}
