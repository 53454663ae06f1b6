// The spot computation traces every ray of the pupil grid for two field points in three colours:
// from 864 spot rays at density 1 over 3,024 on the default grid (density 2) to 169,344 at
// density 5, and 335,232 on the densest grid (density 5, fine resolution).
#include "bench/bench_systems.h"
#include "engine/base/parallel.h"
#include "engine/evaluation/spot.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

namespace {

// Args: system (0 the default mirror, 1 ten surfaces), density 1..5, resolution (1 normal,
// 2 fine), threads (0 one, 1 all cores: as many of them as the rays are worth).
void BerechneSpotBench(benchmark::State& state)
{
    const auto m = kv::bench::gestartet(state.range(0) == 1, static_cast<int>(state.range(1)),
                                        static_cast<int>(state.range(2)));
    kv::UiHooks ui;
    const unsigned threads = state.range(3) == 1 ? kv::kThreadsByWork : 1;

    auto strahlen = std::make_unique<kv::SpotStrahlen>();
    kv::SpotFiguren figuren;
    kv::SpotZeichnung zeichnung;
    const kv::SpotPick pick;
    for (auto _ : state) {
        kv::BerechneSpot(*m, *strahlen, figuren, pick, zeichnung, ui, threads);
        benchmark::DoNotOptimize(figuren.LichtSumme);
    }
    // Spot rays, the fit rays of the fit ring (two passes, three points) and the two chief rays.
    const double na = m->Raster.AnzAzimut + 1;
    const double strahlenJeLauf = 6 * (m->Raster.AnzZonen + 1) * na + 6 * na + 2;
    state.counters["rays/s"] =
        benchmark::Counter(strahlenJeLauf * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["threads"] = threads; // 0: chosen by the work
    state.counters["zones"] = m->Raster.AnzZonen;
    state.counters["azimuths"] = na;
}
// One thread and all cores side by side for each grid.
void SpotGrids(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"system", "density", "resolution", "allCores"});
    for (int system : {0, 1})
        for (const auto& [density, resolution] : {std::pair{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {5, 2}})
            for (int allCores : {0, 1}) b->Args({system, density, resolution, allCores});
}
BENCHMARK(BerechneSpotBench)->Apply(SpotGrids)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
