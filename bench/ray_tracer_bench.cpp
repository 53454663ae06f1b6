// The spot computation traces every ray of its pupil grid in three colours for two field points;
// on a grid of 97 zones and 288 azimuths that is 167,616 rays per system. Each system is traced
// ray by ray (RechneStrahl) and in bundles (RechneStrahlen), on one thread and on all cores;
// intersections/s counts ray-surface intersections, the image surface included.
#include "engine/initialize.h"
#include "engine/base/parallel.h"
#include "engine/optics/paraxial.h"
#include "engine/trace/ray_batch.h"
#include "engine/trace/ray_tracer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

namespace {

struct Row {
    double r, d, nr, nb, ng;
};

// A system of the given rows (row 0 the entrance) with the image at its paraxial focus, the
// image row as the full recomputation writes it and clear apertures twice the layout's.
std::unique_ptr<kv::Model> systemOf(std::initializer_list<Row> rows)
{
    auto m = std::make_unique<kv::Model>();
    kv::Initialize(*m);
    int i = 0;
    for (const Row& row : rows) {
        m->Radius[i] = row.r;
        m->Abstand[i] = row.d;
        m->Brechz[i] = {0, row.nr, row.nb, row.ng};
        m->Richtung[i] = row.ng < 0 ? -1 : 1;
        m->Deform[i] = m->Winkel[i] = 0;
        m->Grenz[i] = 1.05;
        m->Medium[i] = "";
        m->HoehenFaktor[i] = 2;
        ++i;
    }
    m->AnzFl = i - 1;
    return m;
}

void finish(kv::Model& m)
{
    kv::RechneParaxial(m);
    const int n = m.AnzFl;
    m.Abstand[n] = m.SchnittweiteParax;
    m.Radius[n + 1] = 1e12;
    m.Abstand[n + 1] = m.Abstand[n];
    m.Brechz[n + 1] = m.Brechz[n];
    m.Richtung[n + 1] = 1;
    m.Deform[n + 1] = m.Winkel[n + 1] = 0;
    m.Asph1[n + 1] = m.Asph2[n + 1] = m.Asph3[n + 1] = m.Asph4[n + 1] = 0;
    m.Medium[n + 1] = "";
}

std::unique_ptr<kv::Model> defaultMirror()
{
    auto m = std::make_unique<kv::Model>();
    kv::Initialize(*m);
    return m;
}

std::unique_ptr<kv::Model> cementedDoublet()
{
    auto m = systemOf({{1e12, 0, 1, 1, 1},
                       {0.62, 0.02, 1.514, 1.526, 1.519},
                       {-0.45, 0.01, 1.612, 1.635, 1.620},
                       {-1.9, 1, 1, 1, 1}});
    finish(*m);
    return m;
}

// Two cemented doublets, a field flattener and a filter plate: ten surfaces, the first aspheric,
// the sixth tilted by 0.1°.
std::unique_ptr<kv::Model> tenSurfaces()
{
    constexpr double c1 = 1.514, c2 = 1.526, c3 = 1.519, f1 = 1.612, f2 = 1.635, f3 = 1.620;
    auto m = systemOf({{1e12, 0, 1, 1, 1},
                       {0.8, 0.02, c1, c2, c3},
                       {-0.6, 0.01, f1, f2, f3},
                       {-2.5, 0.3, 1, 1, 1},
                       {0.5, 0.015, c1, c2, c3},
                       {-0.8, 0.01, f1, f2, f3},
                       {3.0, 0.25, 1, 1, 1},
                       {-0.4, 0.008, c1, c2, c3},
                       {1e12, 0.03, 1, 1, 1},
                       {1e12, 0.005, 1.5, 1.5, 1.5},
                       {1e12, 0.1, 1, 1, 1}});
    m->Asph1[1] = 0.01;
    m->Asph2[1] = -0.02;
    m->Winkel[6] = 0.1;
    finish(*m);
    return m;
}

// The inputs of one ray; azimuth index a of the grid.
struct RayInput {
    std::uint8_t farbNr, feldNr;
    double pupillenRadius, azimut, feldWinkel, n, m, l;
    int a;
};

constexpr int kZones = 97, kAzimuths = 288;

// The rays of the densest spot grid: zone, azimuth, colour and field point (axis, and the full
// field in the drawing plane) by the spot computation's direction rule.
std::vector<RayInput> spotRays(const kv::Model& m)
{
    constexpr int zones = kZones, azimuths = kAzimuths;
    const double pupil = std::fabs(m.FRel) / 2 / m.OeffZahl;
    const double fieldAngle = m.MaxWinkel * std::numbers::pi / 180;
    const double d = 100 / std::tan(fieldAngle);
    std::vector<RayInput> rays;
    rays.reserve(2 * 3 * zones * azimuths);
    for (int f = 1; f <= 2; ++f) {
        const double fx = (f - 1) * 100.0, norm = std::sqrt(fx * fx + d * d);
        for (int c = 1; c <= 3; ++c) {
            for (int z = 0; z < zones; ++z) {
                for (int a = 0; a < azimuths; ++a) {
                    rays.push_back({static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(f),
                                    pupil * std::sqrt(z / (zones - 1.0)), 2 * std::numbers::pi * a / azimuths,
                                    (f - 1) * fieldAngle, d / norm, fx / norm, 0, a});
                }
            }
        }
    }
    return rays;
}

struct Tally {
    double sum = 0;
    std::size_t failed = 0, stopped = 0;
};

// Traces rays [begin, end) with one block; the inputs are copied in ray by ray, as the spot
// computation sets them.
Tally traceRays(const kv::Model& m, const kv::TraceSetup& setup, const std::vector<RayInput>& rays,
                std::size_t begin, std::size_t end)
{
    kv::StrahlBlock s;
    Tally t;
    for (std::size_t k = begin; k < end; ++k) {
        const RayInput& in = rays[k];
        s.FarbNr = in.farbNr;
        s.FeldNr = in.feldNr;
        s.PupillenRadius = in.pupillenRadius;
        s.Azimut = in.azimut;
        s.FeldWinkel = in.feldWinkel;
        s.StrahlN = in.n;
        s.StrahlM = in.m;
        s.StrahlL = in.l;
        s.Blockiert = false;
        kv::RechneStrahl(m, setup, s);
        t.sum += s.StrahlX + s.OPDKorr;
        t.failed += s.Status == kv::RayStatus::Failed;
        t.stopped += s.Status == kv::RayStatus::Stopped;
    }
    return t;
}

// The same rays in bundles of consecutive rays of one colour and field point, with the cosine and
// sine of each azimuth from a table, as a pupil grid has them.
Tally traceBundles(const kv::Model& m, const kv::TraceSetup& setup, const std::vector<RayInput>& rays,
                   const std::vector<double>& cosAz, const std::vector<double>& sinAz, std::size_t begin,
                   std::size_t end)
{
    kv::StrahlBuendel b;
    Tally t;
    for (std::size_t k = begin; k < end;) {
        b.FarbNr = rays[k].farbNr;
        b.FeldNr = rays[k].feldNr;
        b.FeldWinkel = rays[k].feldWinkel;
        b.Anzahl = 0;
        for (; k < end && b.Anzahl < kv::kBuendelStrahlen && rays[k].farbNr == b.FarbNr && rays[k].feldNr == b.FeldNr;
             ++k) {
            const RayInput& in = rays[k];
            const int j = b.Anzahl++;
            b.PupillenRadius[j] = in.pupillenRadius;
            b.CosAzimut[j] = cosAz[in.a];
            b.SinAzimut[j] = sinAz[in.a];
            b.StrahlN[j] = in.n;
            b.StrahlM[j] = in.m;
            b.StrahlL[j] = in.l;
        }
        kv::RechneStrahlen(m, setup, b);
        for (int j = 0; j < b.Anzahl; ++j) {
            t.sum += b.StrahlX[j] + b.OPDKorr[j];
            t.failed += b.Status[j] == kv::RayStatus::Failed;
            t.stopped += b.Status[j] == kv::RayStatus::Stopped;
        }
    }
    return t;
}

// Traces the grid in chunks of 256 rays (4 bundles) from a shared counter.
void traceSpotGrid(benchmark::State& state, std::unique_ptr<kv::Model> (*system)(), unsigned threads, bool bundles)
{
    const auto m = system();
    const kv::TraceSetup setup(*m);
    const std::vector<RayInput> rays = spotRays(*m);
    std::vector<double> cosAz(kAzimuths), sinAz(kAzimuths);
    for (int a = 0; a < kAzimuths; ++a) {
        cosAz[a] = std::cos(2 * std::numbers::pi * a / kAzimuths);
        sinAz[a] = std::sin(2 * std::numbers::pi * a / kAzimuths);
    }
    constexpr std::size_t chunk = 4 * kv::kBuendelStrahlen;
    std::vector<Tally> tallies((rays.size() + chunk - 1) / chunk);
    for (auto _ : state) {
        kv::parallelChunks(rays.size(), chunk, threads, [&](std::size_t begin, std::size_t end) {
            tallies[begin / chunk] = bundles ? traceBundles(*m, setup, rays, cosAz, sinAz, begin, end)
                                             : traceRays(*m, setup, rays, begin, end);
        });
        benchmark::DoNotOptimize(tallies.data());
    }
    Tally all;
    for (const Tally& t : tallies) {
        all.failed += t.failed;
        all.stopped += t.stopped;
    }
    const double perPass = static_cast<double>(rays.size()) * (m->AnzFl + 1);
    state.counters["intersections/s"] =
        benchmark::Counter(perPass * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["rays"] = static_cast<double>(rays.size());
    state.counters["failed"] = static_cast<double>(all.failed);
    state.counters["stopped"] = static_cast<double>(all.stopped);
    state.counters["threads"] = threads;
}

// threads 0: all cores.
void BM_Trace(benchmark::State& state, std::unique_ptr<kv::Model> (*system)(), bool bundles, unsigned threads)
{
    traceSpotGrid(state, system, threads == 0 ? kv::hardwareThreads() : threads, bundles);
}

BENCHMARK_CAPTURE(BM_Trace, DefaultMirror_rays_one_thread, defaultMirror, false, 1u)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Trace, DefaultMirror_rays_all_cores, defaultMirror, false, 0u)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Trace, DefaultMirror_bundles_one_thread, defaultMirror, true, 1u)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Trace, DefaultMirror_bundles_all_cores, defaultMirror, true, 0u)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Trace, CementedDoublet_rays_one_thread, cementedDoublet, false, 1u)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Trace, CementedDoublet_rays_all_cores, cementedDoublet, false, 0u)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Trace, CementedDoublet_bundles_one_thread, cementedDoublet, true, 1u)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Trace, CementedDoublet_bundles_all_cores, cementedDoublet, true, 0u)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Trace, TenSurfaces_rays_one_thread, tenSurfaces, false, 1u)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Trace, TenSurfaces_rays_all_cores, tenSurfaces, false, 0u)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Trace, TenSurfaces_bundles_one_thread, tenSurfaces, true, 1u)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Trace, TenSurfaces_bundles_all_cores, tenSurfaces, true, 0u)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
