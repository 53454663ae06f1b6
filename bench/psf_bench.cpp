// The PSF sums (N + 1)·(R + 1) image samples over Na·Nz pupil rays: at the default grid (36
// azimuths, 13 zones, radius 40) about 0.69 million pupil-image pairs, at the largest (288
// azimuths, 193 zones, radius 100) about 1.6 billion. items_per_second counts those pairs.
#include "engine/initialize.h"
#include "engine/base/parallel.h"
#include "engine/evaluation/psf.h"
#include "engine/model/pupil_grid.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

namespace {

struct Fall {
    std::unique_ptr<kv::Model> m = std::make_unique<kv::Model>();
    std::unique_ptr<kv::SpotStrahlen> strahlen = std::make_unique<kv::SpotStrahlen>();
    std::unique_ptr<kv::PSFRaster> psf = std::make_unique<kv::PSFRaster>();

    // The default f/10 mirror with a few waves of spherical aberration, coma and astigmatism
    // and a little defocus, on the grid of `dichte` and `aufloesung`, with R = `radius`.
    Fall(int dichte, int aufloesung, int radius)
    {
        kv::Initialize(*m);
        m->PSFDurchm = radius;
        m->Fokus = m->BezugsAbstand * (1 - 1e-4);
        kv::SetzeRasterDichte(m->Raster, dichte, aufloesung);
        kv::BaueRaster(m->Raster, 0.5f, 4);
        strahlen->Raster = m->Raster;
        strahlen->SpotBerechnet = true;
        const kv::PupillenRaster& r = strahlen->Raster;
        for (int s = 0; s <= r.AnzAzimut; ++s)
            for (int z = 0; z <= r.AnzZonen; ++z) {
                const double rho = r.ZonenRadius[z], y = rho / (2 * m->OeffZahl), u = y * y / 4;
                const double phi = 2 * std::numbers::pi * s / (r.AnzAzimut + 1);
                const std::size_t i = kv::SpotStrahlen::index(s, z, 3, 2);
                strahlen->SpotN[i] = static_cast<float>(-(1 - u) / (1 + u));
                strahlen->SpotOPD[i] = 0.6 * std::pow(rho, 4) - 0.4 * std::pow(rho, 3) * std::cos(phi) +
                                       0.3 * rho * rho * std::cos(2 * phi);
            }
    }
    double paare() const
    {
        const kv::PupillenRaster& r = strahlen->Raster;
        const double na = r.AnzAzimut + 1;
        return na * (m->PSFDurchm + 1) * na * r.AnzZonen;
    }
};

// threads kThreadsByWork (the all-core cases): as many of the cores as the sums are worth.
void BM_BerechnePSF(benchmark::State& state, int dichte, int aufloesung, int radius, kv::PSFVerfahren verfahren,
                    unsigned threads)
{
    Fall fall(dichte, aufloesung, radius);
    kv::PSFAnzeige anzeige;
    for (auto _ : state) {
        const kv::PSFErgebnis e = kv::BerechnePSF(*fall.m, *fall.strahlen, *fall.psf, anzeige, threads, verfahren);
        if (e != kv::PSFErgebnis::Berechnet) state.SkipWithError("no PSF");
        benchmark::DoNotOptimize(fall.psf->PSFFeld.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(fall.paare()) * state.iterations());
    state.counters["threads"] = threads; // 0: chosen by the work
}

using kv::PSFVerfahren;

BENCHMARK_CAPTURE(BM_BerechnePSF, default_fast_one_thread, 2, 1, 40, PSFVerfahren::Schnell, 1u)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_BerechnePSF, default_fast_all_cores, 2, 1, 40, PSFVerfahren::Schnell, kv::kThreadsByWork)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_BerechnePSF, default_literal_one_thread, 2, 1, 40, PSFVerfahren::Woertlich, 1u)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_BerechnePSF, default_literal_all_cores, 2, 1, 40, PSFVerfahren::Woertlich, kv::kThreadsByWork)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_CAPTURE(BM_BerechnePSF, largest_fast_one_thread, 5, 2, 100, PSFVerfahren::Schnell, 1u)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_BerechnePSF, largest_fast_all_cores, 5, 2, 100, PSFVerfahren::Schnell, kv::kThreadsByWork)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
// The literal sum at the largest grid takes from seconds (all cores) to more than a minute: one run each.
BENCHMARK_CAPTURE(BM_BerechnePSF, largest_literal_one_thread, 5, 2, 100, PSFVerfahren::Woertlich, 1u)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_BerechnePSF, largest_literal_all_cores, 5, 2, 100, PSFVerfahren::Woertlich, kv::kThreadsByWork)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
