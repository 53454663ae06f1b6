#include "engine/base/parallel.h"
#include "engine/base/vector_units.h"
#include "engine/initialize.h"
#include "engine/trace/ray_batch.h"
#include "engine/trace/ray_tracer.h"
#include "tests/engine/test_systems.h"
#include "tests/engine/trace_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

using namespace kv;
using namespace kv::test;

namespace {

constexpr double pi = std::numbers::pi;
double radians(double degrees) { return degrees * pi / 180; }

// --- Systems that between them take every road of the tracer --------------------------------

// The aspheric doublet with a tilt in the drawing plane (its front), one across it (its cemented
// surface, of the tilt group), decentres along x and y, an axial shift and a tilt tolerance; the
// clear apertures those of the layout.
std::unique_ptr<Model> tiltedDecentredDoublet()
{
    auto m = asphericDoublet();
    addImageRow(*m, 1);
    m->Winkel[1] = 2;
    m->Winkel[2] = -1.5;
    m->Gruppe[2] = true;
    m->TolDy[1] = 0.002;
    m->TolDz[3] = -0.001;
    m->TolDx[2] = 0.0005;
    m->TolDw[3] = 0.4;
    m->HauptX = {0, 0.001, 0.012};
    m->HauptY = {0, -0.0004, 0.003};
    return m;
}

// An obstruction, a decentred stop, an ordinary surface with a limit below 1 and a paraboloid,
// whose clear aperture stops the outermost rays.
std::unique_ptr<Model> aperturesBeforeParaboloid(const char* medium3)
{
    auto m = makeSystem({air(1e12, 0), air(1e12, 0.3), air(1e12, 0.1), air(1e12, 0.05), air(1e12, 0.05),
                         {-2, -1, -1, -1, -1}});
    m->Medium[1] = "Obstr";
    m->Grenz[1] = 0.3;
    m->Medium[2] = "Blende";
    m->Grenz[2] = 0.9;
    m->TolDy[2] = 0.003;
    m->TolDz[2] = -0.002;
    m->Medium[3] = medium3;
    m->Grenz[3] = std::string(medium3) == "Luft" ? 1.2 : 0.15;
    m->Grenz[4] = 0.95;
    m->Deform[5] = -1;
    prepareForTracing(*m, 1);
    return m;
}

std::unique_ptr<Model> aperturesBeforeParaboloid() { return aperturesBeforeParaboloid("Luft"); }

// The same with a third surface that is a stop and an obstruction at once: it passes no ray.
std::unique_ptr<Model> stopThatIsAnObstruction() { return aperturesBeforeParaboloid("Blende/Schatten"); }

// A lens of two local tori, the front on a sphere, the back on a conic.
std::unique_ptr<Model> toricLens()
{
    auto m = makeSystem({air(1e12, 0), glass(0.8, 0.03, 1.5), air(-1.2, 1)});
    m->Asph4[1] = 0.3;
    m->Deform[2] = -0.5;
    m->Asph4[2] = -0.2;
    prepareForTracing(*m, 2);
    return m;
}

// A hyperboloid mirror seen from an object 50 focal lengths away, onto a small tilted image
// sphere: rays that land beyond it have no path correction.
std::unique_ptr<Model> hyperboloidOntoSmallSphere()
{
    auto m = std::make_unique<Model>();
    Initialize(*m);
    m->Deform[1] = -3;
    m->ObjWeite = -50;
    prepareForTracing(*m, 20);
    m->Radius[2] = 0.03;
    m->Winkel[2] = 1;
    m->HauptX = {0, 0.0002, 0.02};
    return m;
}

// A corrector profile on a flat base, level at the height 0.05, where the iteration meets the
// tangent plane.
std::unique_ptr<Model> correctorWithNeutralZone()
{
    auto m = makeSystem({air(1e12, 0), glass(1e12, 0.5, 1.5), air(1e12, 1)});
    m->Asph1[1] = -2 * 0.05 * 0.05;
    m->Asph2[1] = 1;
    prepareForTracing(*m, 1e6);
    return m;
}

struct Fixture {
    const char* name;
    std::unique_ptr<Model> (*system)();
    double hoehe;      // the largest start height is 1.3 times this
    double feldGrad;   // the oblique field angle
    std::set<RayStatus> muss; // what the rays must include
};

const std::vector<Fixture>& fixtures()
{
    using S = RayStatus;
    static const std::vector<Fixture> all = {
        {"tilted, decentred aspheric doublet", tiltedDecentredDoublet, 0.05, 1, {S::Passed, S::Stopped}},
        {"obstruction, stops and a paraboloid", aperturesBeforeParaboloid, 0.05, 0.5, {S::Passed, S::Stopped}},
        {"a stop that is an obstruction", stopThatIsAnObstruction, 0.05, 0.5, {S::Stopped}},
        {"toric lens", toricLens, 0.05, 1, {S::Passed}},
        {"hyperboloid onto a small image sphere", hyperboloidOntoSmallSphere, 0.05, 2, {S::Passed, S::Failed}},
        {"rays missing a steep sphere", steepLens, 0.1, 3, {S::Passed, S::Failed}},
        {"total internal reflection", hemisphere, 0.2, 2, {S::Passed, S::Failed}},
        {"axis reflected inside", tiltedExit, 0.05, 1, {S::Failed}},
        // Height 12 of 16 at 0.05, the neutral zone.
        {"corrector with a neutral zone", correctorWithNeutralZone, 0.05 * 16 / (1.3 * 12), 0.5, {S::Passed}},
        {"aspheric iteration not converging", stallingAsphere, 0.4, 0, {S::Passed, S::Failed}},
    };
    return all;
}

// A bundle with the azimuth of each of its rays, from which RechneStrahl takes the cosine and
// sine that the bundle holds.
struct Buendel {
    StrahlBuendel b;
    BuendelSpalte<double> azimut{};
};

// The rays of a fixture, in bundles of one colour and field: 17 heights by 16 azimuths, on the
// axis (field 1) and oblique (field 2), in the three colours; and a few bundles RechneStrahl
// refuses (colour 0 and 4, field 3).
std::vector<Buendel> bundlesOf(const Fixture& fx)
{
    struct Set {
        int farbe, feld;
        double winkel;
    };
    const double w = radians(fx.feldGrad), psi = 0.4;
    std::vector<Set> sets;
    for (int c = 1; c <= 3; ++c) {
        sets.push_back({c, 1, 0});
        sets.push_back({c, 2, w});
    }
    sets.push_back({0, 1, 0});
    sets.push_back({4, 2, w});
    sets.push_back({3, 3, w});
    std::vector<Buendel> bundles;
    for (const Set& set : sets) {
        Buendel bundle;
        StrahlBuendel& b = bundle.b;
        b.FarbNr = static_cast<std::uint8_t>(set.farbe);
        b.FeldNr = static_cast<std::uint8_t>(set.feld);
        b.FeldWinkel = set.winkel;
        for (int k = 0; k <= 16; ++k) {
            for (int a = 0; a < 16; ++a) {
                const int j = b.Anzahl++;
                const double azimut = 2 * pi * a / 16;
                bundle.azimut[j] = azimut;
                b.PupillenRadius[j] = 1.3 * fx.hoehe * k / 16;
                b.CosAzimut[j] = std::cos(azimut);
                b.SinAzimut[j] = std::sin(azimut);
                b.StrahlN[j] = std::cos(set.winkel);
                b.StrahlM[j] = std::sin(set.winkel) * std::cos(psi);
                b.StrahlL[j] = std::sin(set.winkel) * std::sin(psi);
                if (b.Anzahl == kBuendelStrahlen) {
                    bundles.push_back(bundle);
                    b.Anzahl = 0;
                }
            }
        }
        if (b.Anzahl > 0) bundles.push_back(bundle); // a partly filled bundle
    }
    return bundles;
}

// Ray j of a bundle as RechneStrahl's block.
StrahlBlock rayOf(const Buendel& bundle, int j)
{
    const StrahlBuendel& b = bundle.b;
    StrahlBlock s;
    s.FarbNr = b.FarbNr;
    s.FeldNr = b.FeldNr;
    s.FeldWinkel = b.FeldWinkel;
    s.PupillenRadius = b.PupillenRadius[j];
    s.Azimut = bundle.azimut[j];
    s.StrahlN = b.StrahlN[j];
    s.StrahlM = b.StrahlM[j];
    s.StrahlL = b.StrahlL[j];
    return s;
}

bool close(double batch, double reference)
{
    return batch == reference || std::fabs(batch - reference) <= 1e-12 * std::max(std::fabs(batch), std::fabs(reference));
}

} // namespace

TEST(RayBatch, EveryRayAsRechneStrahlTracesIt)
{
    // Each ray of the bundles against RechneStrahl on the same ray: status, point, direction,
    // path, path correction and every per-surface row, within 1e-12 relative.
    auto flaechen = std::make_unique<BuendelFlaechen>();
    for (const Fixture& fx : fixtures()) {
        SCOPED_TRACE(fx.name);
        auto m = fx.system();
        const TraceSetup setup(*m);
        std::set<RayStatus> seen;
        int mismatches = 0;
        for (const Buendel& bundle : bundlesOf(fx)) {
            StrahlBuendel b = bundle.b;
            RechneStrahlen(*m, setup, b, flaechen.get());
            for (int j = 0; j < b.Anzahl && mismatches < 5; ++j) {
                StrahlBlock s = rayOf(bundle, j);
                RechneStrahl(*m, setup, s);
                seen.insert(s.Status);
                const auto report = [&](const char* what, double batch, double reference) {
                    if (close(batch, reference)) return;
                    ++mismatches;
                    ADD_FAILURE() << what << ": batch " << batch << ", RechneStrahl " << reference << " (colour "
                                  << int(b.FarbNr) << ", field " << int(b.FeldNr) << ", r " << s.PupillenRadius
                                  << ", azimuth " << s.Azimut << ")";
                };
                if (b.Status[j] != s.Status) {
                    ++mismatches;
                    ADD_FAILURE() << "status " << int(b.Status[j]) << " against " << int(s.Status) << " at r "
                                  << s.PupillenRadius << ", azimuth " << s.Azimut;
                }
                report("StrahlX", b.StrahlX[j], s.StrahlX);
                report("StrahlY", b.StrahlY[j], s.StrahlY);
                report("StrahlZ", b.StrahlZ[j], s.StrahlZ);
                report("StrahlN", b.StrahlN[j], s.StrahlN);
                report("StrahlM", b.StrahlM[j], s.StrahlM);
                report("StrahlL", b.StrahlL[j], s.StrahlL);
                report("Weglaenge", b.Weglaenge[j], s.Weglaenge);
                report("OPDKorr", b.OPDKorr[j], s.OPDKorr);
                for (int i = 1; i <= m->AnzFl + 1; ++i) {
                    report("FlZ", flaechen->FlZ[i][j], s.FlZ[i]);
                    report("FlX", flaechen->FlX[i][j], s.FlX[i]);
                    report("FlCosI", flaechen->FlCosI[i][j], s.FlCosI[i]);
                    report("FlSeite", flaechen->FlSeite[i][j], s.FlSeite[i]);
                    report("FlWeg", flaechen->FlWeg[i][j], s.FlWeg[i]);
                }
            }
        }
        for (RayStatus status : fx.muss) EXPECT_TRUE(seen.count(status)) << "no ray ended " << int(status);
    }
}

TEST(RayBatch, EveryLevelOfVectorUnitsGivesTheSameRays)
{
    // The same bundles on the baseline, AVX2 and AVX-512 builds of the trace (those the machine
    // runs): identical numbers, not merely close ones.
    ASSERT_TRUE(runs(VectorUnits::Baseline));
    auto widest = std::make_unique<BuendelFlaechen>(), other = std::make_unique<BuendelFlaechen>();
    int levels = 0;
    for (VectorUnits units : {VectorUnits::Baseline, VectorUnits::Avx2, VectorUnits::Avx512}) {
        if (!runs(units) || units == widestVectorUnits()) continue;
        ++levels;
        for (const Fixture& fx : fixtures()) {
            SCOPED_TRACE(fx.name);
            auto m = fx.system();
            const TraceSetup setup(*m);
            for (const Buendel& input : bundlesOf(fx)) {
                StrahlBuendel a = input.b, b = input.b;
                RechneStrahlen(*m, setup, a, widest.get());
                RechneStrahlen(*m, setup, b, other.get(), units);
                for (int j = 0; j < a.Anzahl; ++j) {
                    ASSERT_EQ(a.Status[j], b.Status[j]) << j;
                    for (auto column : {&StrahlBuendel::StrahlX, &StrahlBuendel::StrahlY, &StrahlBuendel::StrahlZ,
                                        &StrahlBuendel::StrahlN, &StrahlBuendel::StrahlM, &StrahlBuendel::StrahlL,
                                        &StrahlBuendel::Weglaenge, &StrahlBuendel::OPDKorr})
                        ASSERT_EQ((a.*column)[j], (b.*column)[j]) << j;
                    for (int i = 1; i <= m->AnzFl + 1; ++i)
                        for (auto row : {&BuendelFlaechen::FlZ, &BuendelFlaechen::FlX, &BuendelFlaechen::FlCosI,
                                         &BuendelFlaechen::FlSeite, &BuendelFlaechen::FlWeg})
                            ASSERT_EQ(((*widest).*row)[i][j], ((*other).*row)[i][j]) << i << " " << j;
                }
            }
        }
    }
    if (levels == 0) GTEST_SKIP() << "this machine runs only the baseline";
}

TEST(RayBatch, UnusedLanesAreLeftAlone)
{
    // A bundle of three rays writes three rays: the inputs of the others stay as they were.
    auto m = asphericDoublet();
    const TraceSetup setup(*m);
    StrahlBuendel b;
    b.Anzahl = 3;
    for (int j = 0; j < kBuendelStrahlen; ++j) {
        b.PupillenRadius[j] = 0.01 * (j % 5);
        b.CosAzimut[j] = 1;
        b.StrahlN[j] = 1;
        b.StrahlX[j] = -7;
    }
    RechneStrahlen(*m, setup, b);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(b.Status[j], RayStatus::Passed);
    for (int j = 3; j < kBuendelStrahlen; ++j) {
        EXPECT_EQ(b.StrahlX[j], -7);
        EXPECT_EQ(b.StrahlN[j], 1);
    }
}

TEST(RayBatch, ManyThreadsGiveExactlyTheSingleThreadRays)
{
    // Every fixture's bundles traced in chunks on seven threads and on one: the same numbers.
    for (const Fixture& fx : fixtures()) {
        SCOPED_TRACE(fx.name);
        auto m = fx.system();
        const TraceSetup setup(*m);
        const std::vector<Buendel> input = bundlesOf(fx);
        const auto trace = [&](unsigned threads) {
            std::vector<StrahlBuendel> out(input.size());
            parallelChunks(input.size(), 2, threads, [&](std::size_t begin, std::size_t end) {
                for (std::size_t k = begin; k < end; ++k) {
                    out[k] = input[k].b;
                    RechneStrahlen(*m, setup, out[k]);
                }
            });
            return out;
        };
        const std::vector<StrahlBuendel> one = trace(1), many = trace(7);
        for (std::size_t k = 0; k < one.size(); ++k)
            for (int j = 0; j < one[k].Anzahl; ++j) {
                ASSERT_EQ(one[k].Status[j], many[k].Status[j]);
                for (auto column : {&StrahlBuendel::StrahlX, &StrahlBuendel::StrahlY, &StrahlBuendel::StrahlZ,
                                    &StrahlBuendel::StrahlN, &StrahlBuendel::StrahlM, &StrahlBuendel::StrahlL,
                                    &StrahlBuendel::Weglaenge, &StrahlBuendel::OPDKorr})
                    ASSERT_EQ((one[k].*column)[j], (many[k].*column)[j]);
            }
    }
}
