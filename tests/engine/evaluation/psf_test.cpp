#include "engine/base/errors.h"
#include "engine/initialize.h"
#include "engine/evaluation/psf.h"
#include "engine/model/pupil_grid.h"
#include "engine/evaluation/spot.h"
#include "engine/start.h"
#include "tests/engine/test_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace kv;

namespace {

constexpr double kPi = std::numbers::pi;
// First zero of J1: the first dark ring of the Airy pattern lies at v = π·x/(λ·N) = 3.8317.
constexpr double kAiryNull = 3.8317059702075123;

// Records the window's side of the computation in order.
struct Protokoll : PSFAnzeige {
    std::vector<std::string> aufrufe;
    std::vector<int> positionen;
    int wirfNach = -1; // the progress report after which the window fails, -1 never

    void sperren() override { aufrufe.push_back("sperren"); }
    void freigeben() override { aufrufe.push_back("freigeben"); }
    void fortschritt(int position) override
    {
        if (positionen.empty() || aufrufe.back() != "fortschritt") aufrufe.push_back("fortschritt");
        positionen.push_back(position);
        if (static_cast<int>(positionen.size()) == wirfNach) throw MathError(MathError::Kind::Overflow);
    }
    void neuZeichnen() override { aufrufe.push_back("neuZeichnen"); }
};

// Wavefront error in waves at relative pupil radius rho, pupil azimuth phi, colour c.
using Wellenfront = std::function<double(double rho, double phi, int c)>;

// The default mirror as a perfect paraboloid (f = 1000 mm, f/10) with the rays of the picked
// field point stored from closed forms: the ray from pupil height y (units of f) reflects at
// sag y²/4 and runs to the focus at distance 1 + y²/4, so its axial direction cosine is
// -(1 - u)/(1 + u) with u = y²/4. The wavefront error is `w` (none by default).
struct PSFLauf {
    std::unique_ptr<Model> m = std::make_unique<Model>();
    std::unique_ptr<SpotStrahlen> strahlen = std::make_unique<SpotStrahlen>();
    std::unique_ptr<PSFRaster> psf = std::make_unique<PSFRaster>();
    Protokoll anzeige;

    explicit PSFLauf(int dichte, float apodisation = 0, int streben = 0, const Wellenfront& w = {})
    {
        Initialize(*m);
        m->Fokus = m->BezugsAbstand;
        SetzeRasterDichte(m->Raster, dichte, 1);
        BaueRaster(m->Raster, apodisation, streben);
        strahlen->Raster = m->Raster;
        strahlen->SpotBerechnet = true;
        const PupillenRaster& r = strahlen->Raster;
        for (int s = 0; s <= r.AnzAzimut; ++s)
            for (int z = 0; z <= r.AnzZonen; ++z) {
                const double y = r.ZonenRadius[z] / (2 * m->OeffZahl), u = y * y / 4;
                const double phi = 2 * kPi * s / (r.AnzAzimut + 1);
                for (int c = 1; c <= 3; ++c) {
                    const std::size_t i = SpotStrahlen::index(s, z, c, 2);
                    strahlen->SpotN[i] = static_cast<float>(-(1 - u) / (1 + u));
                    strahlen->SpotOPD[i] = w ? w(r.ZonenRadius[z], phi, c) : 0;
                }
            }
    }
    PupillenRaster& raster() { return strahlen->Raster; }
    int N() const { return strahlen->Raster.AnzAzimut; }
    PSFErgebnis rechne(unsigned threads = hardwareThreads(), PSFVerfahren v = PSFVerfahren::Schnell,
                       VectorUnits units = widestVectorUnits())
    {
        return BerechnePSF(*m, *strahlen, *psf, anzeige, threads, v, units);
    }
    double wert(int r, int j, int art) const { return psf->PSFFeld[PSFRaster::index(r, j, art)]; }
    // The first radius, walking outward on column j of layer `art`, that is a local minimum.
    int ersterDunklerRing(int art, int j = 0)
    {
        psf->PSFArt = art;
        psf->SuchRichtung = 1;
        int r = 1;
        while (!psf->Minimum(r, j)) ++r;
        return r;
    }
};

// The radius in grid steps of image distance v·λc·N/π, the grid radius being D·2·λg·N.
double rasterRadius(double v, const PSFLauf& lauf)
{
    const Model& m = *lauf.m;
    return v / (2 * kPi) * m.PSFDurchm / m.PSFOrdnung * m.Lambda[m.PSFFarbNr - 1] / m.Lambda[2];
}

// A few waves of spherical aberration, coma and astigmatism, different in each colour.
double aberriert(double rho, double phi, int c)
{
    const double k = 1 + 0.1 * c;
    return k * (0.6 * std::pow(rho, 4) - 0.4 * std::pow(rho, 3) * std::cos(phi) +
                0.3 * rho * rho * std::cos(2 * phi) + 0.05 * rho * std::sin(phi));
}

} // namespace

// --- Grid accessors ----------------------------------------------------------------------------

struct Nachbar {
    const char* name;
    int art, d, i, j;
    int r, jErwartet; // the sample that must be read
};
void PrintTo(const Nachbar& n, std::ostream* os)
{
    *os << "GetI" << n.name << "(" << n.i << ", " << n.j << ") layer " << n.art << " direction " << n.d;
}
class PSFAccessors : public testing::TestWithParam<Nachbar> {};

TEST_P(PSFAccessors, ReadTheNeighbourTheirRuleNames)
{
    // R = 20 radii, N + 1 = 36 columns, so the opposite azimuth is 18 columns away. Every sample
    // holds its own coordinates.
    PSFRaster psf;
    psf.PSFDurchm = 20;
    psf.AnzAzimutPSF = 35;
    const auto kode = [](int r, int j, int art) { return 1e6 * art + 1000.0 * r + j; };
    for (int r = 0; r < PSFRaster::kRadien; ++r)
        for (int j = 0; j < PSFRaster::kAzimute; ++j)
            for (int art = 0; art <= 1; ++art) psf.PSFFeld[PSFRaster::index(r, j, art)] = kode(r, j, art);

    const Nachbar n = GetParam();
    psf.PSFArt = n.art;
    psf.SuchRichtung = n.d;
    const std::string name = n.name;
    const double gelesen = name == "Vori"    ? psf.GetIVori(n.i, n.j)
                           : name == "Nachi" ? psf.GetINachi(n.i, n.j)
                           : name == "Vorj"  ? psf.GetIVorj(n.i, n.j)
                                             : psf.GetINachj(n.i, n.j);
    EXPECT_EQ(gelesen, kode(n.r, n.jErwartet, n.art));
}

INSTANTIATE_TEST_SUITE_P(
    WrapAndReflection, PSFAccessors,
    testing::Values(
        // Azimuthal neighbours, wrapping between N and 0.
        Nachbar{"Vorj", 1, 1, 5, 10, 5, 11}, Nachbar{"Nachj", 1, 1, 5, 10, 5, 9},
        Nachbar{"Vorj", 1, 1, 5, 35, 5, 0}, Nachbar{"Nachj", 1, 1, 5, 0, 5, 35},
        Nachbar{"Vorj", 0, 1, 2, 1, 2, 2}, Nachbar{"Nachj", 0, -1, 2, 1, 2, 0},
        // Radial neighbours off the centre follow the search direction.
        Nachbar{"Vori", 1, 1, 5, 3, 4, 3}, Nachbar{"Nachi", 1, 1, 5, 3, 6, 3},
        Nachbar{"Vori", 1, -1, 5, 3, 6, 3}, Nachbar{"Nachi", 1, -1, 5, 3, 4, 3},
        Nachbar{"Vori", 0, 1, 7, 1, 6, 1},
        // Through the centre onto the opposite azimuth, j + 18 below 18 and j - 18 from 18 on.
        Nachbar{"Vori", 1, 1, 0, 3, 1, 21}, Nachbar{"Vori", 1, 1, 0, 18, 1, 0},
        Nachbar{"Vori", 1, 1, 0, 35, 1, 17}, Nachbar{"Nachi", 1, -1, 0, 3, 1, 21},
        Nachbar{"Nachi", 1, -1, 0, 20, 1, 2},
        // At the centre the other direction is no reflection.
        Nachbar{"Vori", 1, -1, 0, 3, 1, 3}, Nachbar{"Nachi", 1, 1, 0, 3, 1, 3}));

TEST(PSFAccessors, ReadOutsideTheGridBlockThrows)
{
    PSFRaster psf;
    psf.PSFDurchm = 100;
    psf.AnzAzimutPSF = 287;
    psf.SuchRichtung = -1;
    EXPECT_THROW(psf.GetIVori(kPSFMaxRadius, 0), std::out_of_range);
    EXPECT_THROW(psf.wert(0, kPSFMaxAzimut + 1), std::out_of_range);
    EXPECT_NO_THROW(psf.GetIVori(kPSFMaxRadius - 1, kPSFMaxAzimut));
}

struct MinimumFall {
    const char* wie;
    int i, j, d;
    std::vector<std::array<double, 3>> setze; // (r, j, value) on a grid of ones
    bool minimum;
};
void PrintTo(const MinimumFall& f, std::ostream* os) { *os << f.wie; }
class PSFMinimum : public testing::TestWithParam<MinimumFall> {};

TEST_P(PSFMinimum, IsAStrictDipOfOnePercentRadiallyOrAzimuthally)
{
    PSFRaster psf;
    psf.PSFDurchm = 20;
    psf.AnzAzimutPSF = 35;
    psf.PSFArt = 1;
    const MinimumFall f = GetParam();
    psf.SuchRichtung = f.d;
    for (int r = 0; r < PSFRaster::kRadien; ++r)
        for (int j = 0; j < PSFRaster::kAzimute; ++j) psf.PSFFeld[PSFRaster::index(r, j, 1)] = 1;
    for (const auto& [r, j, v] : f.setze) psf.PSFFeld[PSFRaster::index(int(r), int(j), 1)] = v;
    EXPECT_EQ(psf.Minimum(f.i, f.j), f.minimum) << f.wie;
}

INSTANTIATE_TEST_SUITE_P(
    Neighbourhoods, PSFMinimum,
    testing::Values(MinimumFall{"radial dip", 5, 10, 1, {{4, 10, 2}, {6, 10, 2}}, true},
                    MinimumFall{"radial dip, inward search", 5, 10, -1, {{4, 10, 2}, {6, 10, 2}}, true},
                    MinimumFall{"azimuthal dip", 5, 10, 1, {{5, 9, 2}, {5, 11, 2}}, true},
                    MinimumFall{"azimuthal dip across the wrap", 5, 0, 1, {{5, 35, 2}, {5, 1, 2}}, true},
                    MinimumFall{"one radial side only", 5, 10, 1, {{4, 10, 2}, {6, 10, 0.5}}, false},
                    MinimumFall{"one radial and one azimuthal side", 5, 10, 1, {{4, 10, 2}, {5, 11, 2}}, false},
                    MinimumFall{"flat within 1 %", 5, 10, 1,
                                {{4, 10, 1.009}, {6, 10, 1.009}, {5, 9, 1.009}, {5, 11, 1.009}}, false},
                    MinimumFall{"neighbours exactly 1.01 times", 5, 10, 1,
                                {{4, 10, 1.01}, {6, 10, 1.01}, {5, 9, 1.01}, {5, 11, 1.01}}, false},
                    MinimumFall{"centre, across to the opposite azimuth", 0, 3, 1, {{1, 21, 2}, {1, 3, 2}}, true},
                    MinimumFall{"centre, the opposite side not darker", 0, 3, 1, {{1, 3, 2}}, false},
                    MinimumFall{"at R whatever the samples", 20, 10, 1, {}, true},
                    MinimumFall{"beyond R", 21, 10, -1, {{21, 10, 0}}, true}));

// --- The clear and the aberration-free pupil ----------------------------------------------------

struct AiryFall {
    int dichte, farbNr, R, D;
};
void PrintTo(const AiryFall& f, std::ostream* os)
{
    *os << "density " << f.dichte << " colour " << f.farbNr << " R " << f.R << " D " << f.D;
}
class PSFParaboloid : public testing::TestWithParam<AiryFall> {};

TEST_P(PSFParaboloid, ActualEqualsReferenceWithTheAiryRingAndStrehlOne)
{
    const AiryFall f = GetParam();
    PSFLauf lauf(f.dichte);
    lauf.m->PSFFarbNr = f.farbNr;
    lauf.m->PSFDurchm = f.R;
    lauf.m->PSFOrdnung = f.D;
    ASSERT_EQ(lauf.rechne(), PSFErgebnis::Berechnet);

    const PSFRaster& psf = *lauf.psf;
    EXPECT_TRUE(psf.Gueltig);
    EXPECT_EQ(psf.PSFArt, 1);
    EXPECT_EQ(psf.Defokus, 0); // Fokus = BezugsAbstand
    EXPECT_EQ(psf.Transmission, 1.0f);
    EXPECT_EQ(lauf.wert(0, 0, 0), 1);
    for (int j = 0; j <= lauf.N(); ++j) {
        EXPECT_EQ(lauf.wert(0, j, 1), 1) << "column " << j;
        for (int r = 0; r <= f.R; ++r) {
            ASSERT_NEAR(lauf.wert(r, j, 1), lauf.wert(r, 1, 0), 1e-12) << "r " << r << " column " << j;
            ASSERT_EQ(lauf.wert(r, j, 0), lauf.wert(r, 1, 0));
        }
    }
    // The first dark ring at 1.22·λc·N, in grid steps of D·2·λg·N / R.
    EXPECT_NEAR(lauf.ersterDunklerRing(0, 1), rasterRadius(kAiryNull, lauf), 1.0);
    EXPECT_EQ(lauf.ersterDunklerRing(1, 7), lauf.ersterDunklerRing(0, 1));
}

INSTANTIATE_TEST_SUITE_P(ColoursAndScales, PSFParaboloid,
                         testing::Values(AiryFall{2, 3, 40, 3}, AiryFall{2, 1, 40, 3}, AiryFall{2, 2, 40, 3},
                                         AiryFall{3, 3, 100, 1}, AiryFall{3, 1, 100, 2}));

TEST(PSFParaboloid, UnequalWeightsStillGiveExactlyOneAtTheCentre)
{
    // Apodisation, vanes and an irregular pattern of weights: without aberration every phase is
    // 0, so the pupil sum at the centre is the amplitude sum.
    struct Fall {
        float apodisation;
        int streben;
        bool unregelmaessig;
    };
    for (const Fall f : {Fall{1.5f, 0, false}, Fall{0.7f, 3, false}, Fall{0, 4, true}, Fall{2.2f, 5, true}}) {
        SCOPED_TRACE(testing::Message() << "apodisation " << f.apodisation << " vanes " << f.streben);
        PSFLauf lauf(2, f.apodisation, f.streben);
        PupillenRaster& r = lauf.raster();
        std::uint32_t x = 12345;
        if (f.unregelmaessig)
            for (int s = 0; s <= r.AnzAzimut; ++s)
                for (int z = 1; z <= r.AnzZonen; ++z) {
                    x = x * 1664525u + 1013904223u;
                    r.StrahlGewicht[s][z][2] *= static_cast<float>((x >> 8) % 1000) / 999.0f;
                }
        double summe = 0;
        for (int s = 0; s <= r.AnzAzimut; ++s)
            for (int z = 1; z <= r.AnzZonen; ++z) summe += r.StrahlGewicht[s][z][2];

        ASSERT_EQ(lauf.rechne(), PSFErgebnis::Berechnet);
        for (int j = 0; j <= lauf.N(); ++j) EXPECT_EQ(lauf.wert(0, j, 1), 1) << "column " << j;
        EXPECT_NEAR(lauf.psf->Transmission, summe / (r.AnzAzimut + 1) / r.AnzZonen, 1e-6);
        // An apodised pupil has a wider core: more light than the clear pupil at its dark ring.
        const int ring = lauf.ersterDunklerRing(0, 1);
        if (f.apodisation > 1) {
            EXPECT_GT(lauf.wert(ring, 0, 1), lauf.wert(ring, 1, 0) + 1e-3);
        }
        for (int rr = 0; rr <= lauf.m->PSFDurchm; ++rr)
            for (int j = 0; j <= lauf.N(); ++j) ASSERT_LE(lauf.wert(rr, j, 1), 1);
    }
}

// --- Defocus and obstruction against diffraction theory -----------------------------------------

class PSFDefocus : public testing::TestWithParam<double> {};

TEST_P(PSFDefocus, QuarterWaveGivesTheTextbookStrehlRatio)
{
    // The defocus term Defokus·1000/λ·(1/N00 - 1/N) is Defokus·1000/λ·2u/(1 - u) here, nearly
    // W·ρ² with W = 1/4 at the rim. The centre of a pupil with phase W·ρ² has intensity
    // |∫0..1 exp(2πi·W·t) dt|² = (sin(πW)/(πW))² = 0.8106.
    const double vorzeichen = GetParam();
    PSFLauf lauf(3);
    Model& m = *lauf.m;
    const double W = 0.25, uRand = std::pow(1 / (2 * m.OeffZahl), 2) / 4;
    const double defokus = vorzeichen * W * (1 - uRand) / (2 * uRand) * m.Lambda[2] / 1000;
    m.Fokus = m.BezugsAbstand * (1 - defokus / m.Brennweite);
    ASSERT_EQ(lauf.rechne(), PSFErgebnis::Berechnet);

    EXPECT_NEAR(lauf.psf->Defokus, defokus, 1e-12);
    const double strehl = std::pow(std::sin(kPi * W) / (kPi * W), 2);
    EXPECT_NEAR(strehl, 0.8106, 1e-4);
    EXPECT_NEAR(lauf.wert(0, 0, 1), strehl, 0.01 * strehl);
    // Pure defocus keeps the PSF round; the reference stays unaberrated.
    for (int j = 0; j <= lauf.N(); ++j) EXPECT_NEAR(lauf.wert(0, j, 1), lauf.wert(0, 0, 1), 1e-12);
    EXPECT_EQ(lauf.wert(0, 1, 0), 1);
}

INSTANTIATE_TEST_SUITE_P(BothSides, PSFDefocus, testing::Values(1.0, -1.0));

class PSFObstruction : public testing::TestWithParam<int> {};

TEST_P(PSFObstruction, MovesTheFirstDarkRingInwardAsTheAnnularApertureDoes)
{
    // Zones 1..m of the 97 equal-area zones dark: an annulus of inner radius ε = √(m/97). Its
    // amplitude is proportional to 2J1(v)/v - ε²·2J1(εv)/(εv), whose first zero solves
    // J1(v) = ε·J1(εv), inside the Airy zero.
    const int dunkel = GetParam();
    PSFLauf lauf(5);
    lauf.m->PSFDurchm = 100;
    lauf.m->PSFOrdnung = 1;
    PupillenRaster& r = lauf.raster();
    for (int s = 0; s <= r.AnzAzimut; ++s)
        for (int z = 1; z <= dunkel; ++z) r.StrahlGewicht[s][z][2] = 0;
    const double eps = std::sqrt(static_cast<double>(dunkel) / r.AnzZonen);
    const auto g = [eps](double v) { return std::cyl_bessel_j(1.0, v) - eps * std::cyl_bessel_j(1.0, eps * v); };
    double lo = 1e-3, hi = kAiryNull;
    for (int k = 0; k < 60; ++k) (g((lo + hi) / 2) > 0 ? lo : hi) = (lo + hi) / 2;

    ASSERT_EQ(lauf.rechne(), PSFErgebnis::Berechnet);
    const int referenz = lauf.ersterDunklerRing(0, 1);
    EXPECT_NEAR(referenz, rasterRadius(kAiryNull, lauf), 1.0);
    for (int j : {0, 50, 144, 287}) {
        const int ring = lauf.ersterDunklerRing(1, j);
        EXPECT_NEAR(ring, rasterRadius(lo, lauf), 1.0) << "column " << j << " eps " << eps;
        if (dunkel > 0) {
            EXPECT_LT(ring, referenz - 5);
        }
    }
    EXPECT_EQ(lauf.wert(0, 0, 1), 1);
}

INSTANTIATE_TEST_SUITE_P(InnerRadii, PSFObstruction, testing::Values(0, 24, 48));

// --- The two forms of the sum --------------------------------------------------------------------

struct FormFall {
    int dichte, farbNr, R, D, streben;
    float apodisation;
    double defokusWellen; // rim defocus in waves
};
void PrintTo(const FormFall& f, std::ostream* os)
{
    *os << "density " << f.dichte << " colour " << f.farbNr << " R " << f.R << " D " << f.D << " vanes " << f.streben
        << " apodisation " << f.apodisation << " defocus " << f.defokusWellen;
}
class PSFForms : public testing::TestWithParam<FormFall> {};

TEST_P(PSFForms, FastSumEqualsTheLiteralOneOnAnAberratedPupil)
{
    // The fast sum within 1e-12 of the literal one; on any number of threads and on every level of
    // vector units the machine runs, exactly the same samples.
    const FormFall f = GetParam();
    const auto lauf = [&](unsigned threads, PSFVerfahren v, VectorUnits units = widestVectorUnits()) {
        auto l = std::make_unique<PSFLauf>(f.dichte, f.apodisation, f.streben, aberriert);
        Model& m = *l->m;
        m.PSFFarbNr = f.farbNr;
        m.PSFDurchm = f.R;
        m.PSFOrdnung = f.D;
        m.Fokus = m.BezugsAbstand * (1 - f.defokusWellen * 800 * m.Lambda[f.farbNr - 1] / 1000 / m.Brennweite);
        // A few rays vignetted.
        PupillenRaster& r = l->raster();
        for (int s = 0; s <= r.AnzAzimut; s += 5) r.StrahlGewicht[s][r.AnzZonen - s % 3][2] = 0;
        EXPECT_EQ(l->rechne(threads, v, units), PSFErgebnis::Berechnet);
        return l;
    };
    const auto woertlich = lauf(1, PSFVerfahren::Woertlich);
    const auto schnell = lauf(1, PSFVerfahren::Schnell);
    const auto parallel = lauf(7, PSFVerfahren::Schnell);
    std::vector<std::unique_ptr<PSFLauf>> schmaler; // on the narrower vector units
    for (VectorUnits units : {VectorUnits::Baseline, VectorUnits::Avx2})
        if (runs(units) && units != widestVectorUnits()) schmaler.push_back(lauf(3, PSFVerfahren::Schnell, units));

    for (int art = 0; art <= 1; ++art)
        for (int r = 0; r <= f.R; ++r)
            for (int j = 0; j <= woertlich->N(); ++j) {
                ASSERT_NEAR(schnell->wert(r, j, art), woertlich->wert(r, j, art), 1e-12)
                    << "layer " << art << " r " << r << " column " << j;
                ASSERT_EQ(parallel->wert(r, j, art), schnell->wert(r, j, art));
                for (const auto& l : schmaler) ASSERT_EQ(l->wert(r, j, art), schnell->wert(r, j, art));
            }
    EXPECT_LT(schnell->wert(0, 0, 1), 0.5); // the fixture is far from diffraction-limited
    EXPECT_EQ(schnell->psf->Transmission, woertlich->psf->Transmission);
    EXPECT_EQ(schnell->psf->Defokus, woertlich->psf->Defokus);
}

INSTANTIATE_TEST_SUITE_P(Grids, PSFForms,
                         testing::Values(FormFall{2, 1, 40, 3, 3, 0.8f, 0.5}, FormFall{1, 2, 20, 2, 4, 0, -1.0},
                                         FormFall{2, 3, 30, 5, 0, 1.2f, 0}, FormFall{4, 1, 10, 2, 3, 0.4f, 0.7}));

// --- Unavailable, failing and reporting -----------------------------------------------------------

struct OhneFall {
    const char* wie;
    std::function<void(PSFLauf&)> mache;
    PSFErgebnis ergebnis;
};
void PrintTo(const OhneFall& f, std::ostream* os) { *os << f.wie; }
class PSFUnavailable : public testing::TestWithParam<OhneFall> {};

TEST_P(PSFUnavailable, LeavesTheGridAloneAndInvalid)
{
    const OhneFall f = GetParam();
    PSFLauf lauf(2);
    ASSERT_EQ(lauf.rechne(), PSFErgebnis::Berechnet);
    const std::vector<double> vorher = lauf.psf->PSFFeld;
    f.mache(lauf);
    lauf.anzeige = {};

    EXPECT_EQ(lauf.rechne(), f.ergebnis) << f.wie;
    EXPECT_FALSE(lauf.psf->Gueltig);
    EXPECT_EQ(lauf.psf->PSFFeld, vorher);
    EXPECT_EQ(lauf.anzeige.aufrufe, (std::vector<std::string>{"sperren", "freigeben", "neuZeichnen"}));
    if (f.ergebnis == PSFErgebnis::DunklePupille) {
        EXPECT_EQ(lauf.psf->Transmission, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PSFUnavailable,
    testing::Values(OhneFall{"fully vignetted field",
                             [](PSFLauf& l) {
                                 for (auto& azimut : l.raster().StrahlGewicht)
                                     for (auto& zone : azimut) zone[2] = 0;
                             },
                             PSFErgebnis::DunklePupille},
                    OhneFall{"a vane on every azimuth",
                             [](PSFLauf& l) {
                                 BaueRaster(l.raster(), 0, l.raster().AnzAzimut + 1);
                                 l.raster().Generation = l.m->Raster.Generation;
                             },
                             PSFErgebnis::DunklePupille},
                    OhneFall{"no spot computation", [](PSFLauf& l) { l.strahlen->SpotBerechnet = false; },
                             PSFErgebnis::KeineStrahlen},
                    OhneFall{"rays of an earlier grid", [](PSFLauf& l) { ++l.m->Raster.Generation; },
                             PSFErgebnis::KeineStrahlen}));

struct FehlerFall {
    const char* wie;
    std::function<void(PSFLauf&)> mache;
};
void PrintTo(const FehlerFall& f, std::ostream* os) { *os << f.wie; }
class PSFFailure : public testing::TestWithParam<FehlerFall> {};

TEST_P(PSFFailure, ReleasesTheWindowAndClearsTheValidFlag)
{
    const FehlerFall f = GetParam();
    PSFLauf lauf(2);
    ASSERT_EQ(lauf.rechne(), PSFErgebnis::Berechnet);
    ASSERT_TRUE(lauf.psf->Gueltig);
    f.mache(lauf);
    lauf.anzeige.aufrufe.clear();
    lauf.anzeige.positionen.clear();

    EXPECT_THROW(lauf.rechne(), MathError) << f.wie;
    EXPECT_FALSE(lauf.psf->Gueltig);
    ASSERT_FALSE(lauf.anzeige.aufrufe.empty());
    EXPECT_EQ(lauf.anzeige.aufrufe.front(), "sperren");
    EXPECT_EQ(lauf.anzeige.aufrufe.back(), "freigeben"); // and the window is not invalidated
    EXPECT_EQ(std::count(lauf.anzeige.aufrufe.begin(), lauf.anzeige.aufrufe.end(), "freigeben"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, PSFFailure,
    testing::Values(FehlerFall{"window fails at a progress report", [](PSFLauf& l) { l.anzeige.wirfNach = 1; }},
                    FehlerFall{"no colour", [](PSFLauf& l) { l.m->PSFFarbNr = 0; }},
                    FehlerFall{"no radius", [](PSFLauf& l) { l.m->PSFDurchm = 0; }},
                    FehlerFall{"more radii than the grid holds", [](PSFLauf& l) { l.m->PSFDurchm = 109; }},
                    FehlerFall{"no reference image distance", [](PSFLauf& l) { l.m->BezugsAbstand = 0; }},
                    FehlerFall{"a lit ray without axial direction",
                               [](PSFLauf& l) { l.strahlen->SpotN[SpotStrahlen::index(4, 5, 3, 2)] = 0; }}));

TEST(PSFProgress, ReportsEachColumnBetweenLockAndRelease)
{
    // One thread: after column j the position (j + 1)/N·100, the last a little above 100.
    PSFLauf eins(2);
    ASSERT_EQ(eins.rechne(1), PSFErgebnis::Berechnet);
    const int N = eins.N();
    std::vector<int> erwartet;
    for (int j = 0; j <= N; ++j) erwartet.push_back(static_cast<int>(std::nearbyint((j + 1) * 100.0 / N)));
    EXPECT_EQ(eins.anzeige.positionen, erwartet);
    EXPECT_EQ(eins.anzeige.positionen.back(), 103); // 36/35 of the bar
    EXPECT_EQ(eins.anzeige.aufrufe,
              (std::vector<std::string>{"sperren", "fortschritt", "freigeben", "neuZeichnen"}));

    // All cores: the calling thread reports, rising, up to the same last position.
    PSFLauf alle(2);
    ASSERT_EQ(alle.rechne(8), PSFErgebnis::Berechnet);
    const std::vector<int>& p = alle.anzeige.positionen;
    ASSERT_FALSE(p.empty());
    EXPECT_TRUE(std::is_sorted(p.begin(), p.end()));
    EXPECT_EQ(p.back(), 103);
    EXPECT_EQ(alle.anzeige.aufrufe, eins.anzeige.aufrufe);
}

// --- Through the spot computation --------------------------------------------------------------

TEST(PSFEndToEnd, ParaboloidOnAxisFromTracedRaysIsDiffractionLimited)
{
    auto m = std::make_unique<Model>();
    Initialize(*m);
    m->Deform[1] = -1;
    test::FixedSettings settings;
    test::RecordingUi start;
    Start(*m, settings, start);
    auto strahlen = std::make_unique<SpotStrahlen>();
    SpotFiguren figuren;
    SpotZeichnung zeichnung;
    UiHooks ui;
    BerechneSpot(*m, *strahlen, figuren, SpotPick{375, 175}, zeichnung, ui); // the map centre: the axis

    PSFRaster psf;
    Protokoll anzeige;
    ASSERT_EQ(BerechnePSF(*m, *strahlen, psf, anzeige), PSFErgebnis::Berechnet);
    EXPECT_EQ(psf.Defokus, 0);
    EXPECT_EQ(psf.Transmission, 1.0f);
    EXPECT_NEAR(psf.PSFFeld[PSFRaster::index(0, 0, 1)], 1, 1e-12);
    for (int r = 0; r <= m->PSFDurchm; ++r)
        for (int j = 0; j <= psf.AnzAzimutPSF; ++j)
            ASSERT_NEAR(psf.PSFFeld[PSFRaster::index(r, j, 1)], psf.PSFFeld[PSFRaster::index(r, 1, 0)], 1e-9);
    // The first dark ring of the traced PSF where the Airy pattern puts it.
    psf.PSFArt = 1;
    psf.SuchRichtung = 1;
    int ring = 1;
    while (!psf.Minimum(ring, 0)) ++ring;
    EXPECT_NEAR(ring, kAiryNull / (2 * kPi) * m->PSFDurchm / m->PSFOrdnung, 1.0);
}
